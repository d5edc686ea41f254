#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "control/frontend/UIScreen.h"
#include "control/widgets/observable/ObjectValue.h"
#include "platform/core/Ref.h"

namespace CaelixControl {

class ControlUI;
class ViewConstruct;

// The six views of the Control front end, in the order the hub registers
// them: heliocentric, night sky, planet system, planet structure, planet
// list, near stars.
struct ControlViews {
    Plat::Ref<ViewConstruct> heliocentric;
    Plat::Ref<ViewConstruct> nightsky;
    Plat::Ref<ViewConstruct> planetSystem;
    Plat::Ref<ViewConstruct> planetStructure;
    Plat::Ref<ViewConstruct> planetList;
    Plat::Ref<ViewConstruct> starsNear;
};

// The camera moves a view carries out when it is enabled, as the screen
// state machine prepares them.
struct PlanetCameraPrep {
    enum class Zoom { None, Near, Far };
    enum class ZoomMotion { None, Short };
    Zoom cameraActionZoom = Zoom::None;
    ZoomMotion cameraActionZoomMotion = ZoomMotion::None;
    bool cameraActionRotate = false;
    bool cameraActionRotateMotion = false;
    // Raise the view's bodyUpdated flag (the view comes from another view).
    bool raiseBodyUpdated = false;
    friend bool operator==(const PlanetCameraPrep&, const PlanetCameraPrep&) = default;
};
struct HeliocentricCameraPrep {
    enum class Action { None, InnerPlanets, OuterPlanets, Current };
    enum class Motion { None, FromAct, FromInner, FromOuter };
    Action cameraAction = Action::None;
    Motion cameraActionMotion = Motion::None;
    friend bool operator==(const HeliocentricCameraPrep&, const HeliocentricCameraPrep&) = default;
};
struct NightskyCameraPrep {
    enum class Action { None, DefFOV };
    enum class Motion { None, FromInner, FromOuter };
    Action cameraAction = Action::None;
    Motion cameraActionMotion = Motion::None;
    friend bool operator==(const NightskyCameraPrep&, const NightskyCameraPrep&) = default;
};

// The planet menu's three faces.
enum class PlanetMenuType { Default, Structure, Encyclopedia };

// What the front end's shell (the screen state machine and the application
// controller) asks of the scene's views, bodies, screens and services. The
// base gives a working stand-in for plain views (enabling one disables the
// current one and makes it current) and does nothing for the parts of the
// scene that are not there; the Control main scene supplies a link that
// reaches the real views, screens and services. Main thread only.
class ControlShellLink {
public:
    ControlShellLink() = default;
    // A copy is a link of its own, with its own token.
    ControlShellLink(const ControlShellLink&) {}
    ControlShellLink& operator=(const ControlShellLink&) { return *this; }
    virtual ~ControlShellLink() = default;

    // Expires with this link: holders that keep a link across frames hold a
    // `LinkRef`, which reads null once the link is gone (a scene torn down
    // destroys its link before the components that used it).
    std::weak_ptr<const int> Token() const { return token_; }

    // ---- views ----
    // The current view (the view base's Current), or null.
    virtual ViewConstruct* CurrentView();
    // Enables a view, which makes it current; the previous one is disabled.
    virtual void EnableView(ViewConstruct& view);
    // Whether a view's component is active and enabled.
    virtual bool IsViewActiveAndEnabled(ViewConstruct& view);

    // The planet-system or planet-structure view's body set by name (empty:
    // none); returns the view's bodyUpdated flag afterwards (raised when the
    // body changed).
    virtual bool SetPlanetViewBody(ViewConstruct& view, const std::string& bodyName);
    // The planet-system view's body name, or empty.
    virtual std::string PlanetViewBody(ViewConstruct& view);
    virtual void ApplyPlanetCamera(ViewConstruct& view, const PlanetCameraPrep& prep);
    virtual void ApplyHeliocentricCamera(ViewConstruct& view, const HeliocentricCameraPrep& prep);
    virtual void ApplyNightskyCamera(ViewConstruct& view, const NightskyCameraPrep& prep);
    // The heliocentric view's orbit camera zoom (0..1) and its two hand-over
    // limits; nullopt without a camera.
    struct HeliocentricZoom {
        float zoom = 0.0f;
        float fromOuterLimit = 0.0f;  // SOLARCAMERA_ZOOM_INNER_FROMOUTER
        float fromInnerLimit = 0.0f;  // SOLARCAMERA_ZOOM_INNER_FROMINNER
    };
    virtual std::optional<HeliocentricZoom> GetHeliocentricZoom(ViewConstruct& view);
    // The view's orbit camera ZoomFinal.
    virtual void SetOrbitZoomFinal(ViewConstruct& view, float zoomFinal);
    // The planet list from a body (its planet's moons or the dwarf planets).
    virtual void SetPlanetListFromBody(const std::string& bodyName);
    // The planet list's chosen body and the menu face it asks for.
    struct PlanetListChoice {
        std::string bodyName;
        PlanetMenuType type = PlanetMenuType::Default;
    };
    virtual PlanetListChoice PlanetListBody();

    // ---- bodies ----
    // Whether the solar-system scene has a body of that object name.
    virtual bool HasBody(const std::string& bodyName);
    // The object name of the body's planet (itself for a planet), or empty.
    virtual std::string PlanetOfBody(const std::string& bodyName);
    // Whether the interior scene has an interior for the body.
    virtual bool HasInterior(const std::string& bodyName);
    // The selected body of the solar-system selection, if any.
    struct SelectedBody {
        std::string name;
        bool isComet = false;
    };
    virtual std::optional<SelectedBody> GetSelectedBody();

    // ---- screens ----
    // Screen-change bookkeeping of the scene: the selection's change time,
    // the sun flare's forced occlusion cleared.
    virtual void OnScreenChangeRecorded() {}
    virtual void ForceFlareOccludedByUI() {}
    virtual void ShowPlanetMenu(PlanetMenuType) {}
    virtual void SetOptionsContentType(UIScreen) {}
    virtual void SetViewSelect(UIScreen, const std::string& /*bodyName*/) {}
    virtual void SetSearchView(const std::string& /*viewId*/, const std::string& /*bodyName*/) {}
    // Rebuilds the interface canvases' layout at once.
    virtual void ForceCanvasRebuild() {}
    // The interface scaler's scale from the screen.
    virtual void UpdateCanvasScale() {}
    // Clears the queued sound effects and plays the window-open sound.
    virtual void PlayWindowOpen(const void* /*caller*/) {}
    // Ties the screens' close, back and trigger actions to the machine's
    // handlers (the screens that exist).
    virtual void WireScreens(ControlUI&) {}
    // The exit question (the popup preset ExitApp).
    virtual void ShowExitQuestion(ControlUI&) {}

    // ---- the application controller ----
    // Fonts of the current language, audio content loaded and switched on.
    virtual void StartServices() {}
    // The base cameras' objects off, the interface camera's on.
    virtual void DeactivateBaseCameras() {}
    virtual void ActivateUICamera() {}
    // The interface scaler published on the hub (or cleared).
    virtual void PublishCanvasScaler(bool /*publish*/) {}
    // Every view's switches back to their defaults.
    virtual void ResetViewOptions() {}
    // Starts the intro with its end action; false when there is no intro
    // (the caller then ends it at once).
    virtual bool RunIntro(std::function<void()> /*onEnd*/) { return false; }
    // Ends a running intro (which runs its end action).
    virtual void FinishIntro() {}
    // Loads the start-up scene in place of the current one (at the end of
    // the frame).
    virtual void LoadStartScene();

    // What "find" acts on: a body (by object name), a constellation or a star
    // record (by identity).
    struct FindTarget {
        enum class Kind { Body, Constellation, Star };
        Kind kind = Kind::Body;
        std::string bodyName;
        const void* record = nullptr;
    };
    // The hub selection's find action installed (or removed, when it is
    // still this controller's).
    virtual void SetFindAction(std::function<void(const FindTarget&)> /*action*/, const void* /*owner*/) {}
    virtual void ClearFindAction(const void* /*owner*/) {}
    // The orbit camera of a view (rotation x, y in degrees and zoom 0..1),
    // nullopt for a view without one; set at once, motion stopped.
    struct OrbitCameraState {
        float rotationX = 0.0f;
        float rotationY = 0.0f;
        float zoom = 0.0f;
    };
    virtual std::optional<OrbitCameraState> GetOrbitCamera(ViewConstruct& view);
    virtual void SetOrbitCamera(ViewConstruct& view, const OrbitCameraState& state);
    // The interface scaler's manual scale, nullopt without a scaler.
    virtual std::optional<float> GetUIManualScale() { return std::nullopt; }
    virtual void SetUIManualScale(float) {}

    // The hub selection's selected body, constellation and star, if any.
    virtual std::optional<FindTarget> SelectedBodyTarget() { return std::nullopt; }
    virtual std::optional<FindTarget> SelectedConstellationTarget() { return std::nullopt; }
    virtual std::optional<FindTarget> SelectedStarTarget() { return std::nullopt; }
    // Selects the target (the body, constellation or star selection).
    virtual void Select(const FindTarget&) {}
    // The night-sky view follows it; another view turns its finder to it.
    virtual void FollowInNightsky(ViewConstruct&, const FindTarget&) {}
    virtual void FindInView(ViewConstruct&, const FindTarget&) {}

private:
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

// A link held across frames: null once the link it names is destroyed.
class LinkRef {
public:
    LinkRef() = default;
    LinkRef(ControlShellLink* l) { *this = l; }  // NOLINT: set from a plain pointer
    LinkRef& operator=(ControlShellLink* l)
    {
        link_ = l;
        token_ = l ? l->Token() : std::weak_ptr<const int>();
        return *this;
    }
    ControlShellLink* get() const { return token_.expired() ? nullptr : link_; }
    explicit operator bool() const { return get() != nullptr; }
    ControlShellLink& operator*() const { return *get(); }
    ControlShellLink* operator->() const { return get(); }

private:
    ControlShellLink* link_ = nullptr;
    std::weak_ptr<const int> token_;
};

}  // namespace CaelixControl
