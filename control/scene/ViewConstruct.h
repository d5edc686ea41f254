#pragma once
// CaelixControl::ViewConstruct: the base of the Control front end's views
// (heliocentric, night sky, planet system, planet structure, planet list,
// near stars). The views share one scene held by the hub; exactly one is
// current at a time (Current). Enabling a view makes it current, the view
// that was current then disables itself (its Disable listens to Current's
// change while it is current, and only then), and the shared scene is put
// back into one neutral state (ResetDefaults) before the new view
// configures it. Disabling the current view directly leaves none current.
//
// Parts of the shared scene that other libraries build (the selection hub,
// the belts, the sun flare, the body selection and labels, the star field)
// are reset through the hooks of ResetHooks(), which those libraries fill;
// an empty hook resets nothing. Main thread only.

#include <functional>
#include <optional>
#include <string>

#include "control/widgets/observable/ObjectValue.h"
#include "platform/core/Behaviour.h"

namespace CaelixControl {

class CameraOrbitMotion;

// An empty component type that scene objects may carry.
class ViewControl : public Plat::Behaviour {};

class ViewConstruct : public Plat::Behaviour {
public:
    // The current view, or none. Setting another view fires `change`.
    static ViewValue Current;

    ViewConstruct() = default;
    explicit ViewConstruct(const std::string& viewId)
    {
        if (!viewId.empty()) id = viewId;
    }
    ~ViewConstruct() override;

    std::string id;

    // Enables the component and activates its object; the on-enable step
    // then makes the view current (nothing happens for the current view).
    virtual void Enable();
    // Disables the component (its on-disable step runs at once) and
    // deactivates its object unless the current view lives on it.
    virtual void Disable();

    // The shared scene's neutral state (every view's additions undone).
    static void ResetDefaults();

    // What ResetDefaults cannot reach itself: each hook resets one part of
    // the scene that another library builds, in the order of the reset.
    struct ResetHookSet {
        std::function<void()> clearOverAndSel;  // the selection hub's hover and selection
        std::function<void()> belts;            // asteroid and Kuiper belts off
        std::function<void()> sunFlare;         // sun flare to its defaults, its object on
        std::function<void()> bodySelection;    // body picker: solar-system camera, cleared
        std::function<void()> bodyLabels;       // body labels: hidden, types off, colours reset
        std::function<void()> stars;            // constellation lines, star labels, star selection, Sun particle
    };
    static ResetHookSet& ResetHooks();
    // The scene's ambient light intensity (0..1, a grey of that value).
    static void SetAmbientIntensity(float intensity);
    static float AmbientIntensity();

    // ---- what the front end's screen machine hands a view ----
    // The defaults do nothing: a plain view has no camera moves or body.
    // Sets the planet view's body by object name (empty: none); returns
    // the view's bodyUpdated flag afterwards.
    virtual bool SetBodyByName(const std::string& /*name*/) { return false; }
    virtual std::string BodyName() const { return {}; }
    // The heliocentric or night-sky camera action and motion (their enum
    // values as numbers).
    virtual void SetCameraAction(int /*action*/, int /*motion*/) {}
    // The planet views' camera actions.
    struct PlanetCameraAction {
        int zoom = 0;
        int zoomMotion = 0;
        bool rotate = false;
        bool rotateMotion = false;
        bool raiseBodyUpdated = false;
    };
    virtual void SetPlanetCameraAction(const PlanetCameraAction& /*action*/) {}
    // The view's orbit camera, or null.
    virtual CameraOrbitMotion* OrbitCamera() const { return nullptr; }
    // The zooms below which a heliocentric camera action starts from the
    // inner or outer side; none for other views.
    struct ZoomLimits {
        float fromOuter = 0.0f;
        float fromInner = 0.0f;
    };
    virtual std::optional<ZoomLimits> HandOverZoomLimits() const { return std::nullopt; }
    // The planet list opened for a body (by object name) and its choice.
    virtual void SetListFromBodyName(const std::string& /*name*/) {}

protected:
    // Every view runs the base step first (on enable) and last (on disable).
    void OnEnable() override;
    void OnDisable() override;

private:
    void DisableOnChange() { Disable(); }
};

}  // namespace CaelixControl
