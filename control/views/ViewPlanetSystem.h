#pragma once
// CaelixControl::ViewPlanetSystem: one body close up (a planet with its
// moons, a moon or a dwarf planet in its planet's system, or a comet). The
// orbit camera zooms between a near end where the body covers 1.4 screen
// heights (a comet 0.4) and a far end where the planet covers 0.1 of the
// screen or the widest moon orbit fits; the view places the planet-system,
// body and solar-system cameras, moves the body to the close-body camera
// and layer while the camera is within a radius of its surface, fades the
// grid, moon orbits and labels with the distance and lights the system from
// the Sun. The sizes are checked every frame (a field-of-view change or a
// resize reframes at once). The cameras are placed when the view is
// switched on, so the frame of the switch already shows the view. The
// planet-structure view derives from it.
// Main thread only.

#include <string>
#include <vector>

#include "control/scene/ViewConstruct.h"
#include "control/views/ViewScene.h"
#include "control/widgets/observable/ObjectValue.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Light.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "ui/base/SimpleTweenValue.h"

namespace CaelixControl {

class CameraOrbitMotion;
class CameraOrbitMotionFinder;
class ControlUI_Zoombar;

class ViewPlanetSystem : public ViewConstruct {
public:
    static constexpr const char* ID = "planetSystem";
    enum class CameraActionZoom : int { None = 0, Near = 1, Far = 2 };
    enum class CameraActionZoomMotion : int { None = 0, Short = 1 };
    // A body of the planet system by object reference.
    using BodyValue = ObjectValue<Plat::Ref<CalcOrbital>>;

    ViewPlanetSystem() : ViewPlanetSystem(ID) {}
    explicit ViewPlanetSystem(const std::string& viewId);
    ~ViewPlanetSystem() override;

    ViewOptions options;
    Plat::Ref<Plat::Light> light;
    BodyValue body;
    BodyValue planet;
    Plat::Ref<CameraOrbitMotion> orbitMotion;
    Plat::Ref<CameraOrbitMotionFinder> orbitMotionFinder;
    Plat::Ref<ControlUI_Zoombar> zoombar;
    Plat::Ref<Plat::SceneObject> groundGrid;
    SimpleTweenValue moonSizesLarge;
    bool bodyUpdated = true;
    CameraActionZoom cameraActionZoom = CameraActionZoom::None;
    CameraActionZoomMotion cameraActionZoomMotion = CameraActionZoomMotion::None;
    bool cameraActionRotate = false;
    bool cameraActionRotateMotion = false;
    float widthPercent = 1.0f;
    float fov = 0.0f;
    bool updatePending = true;
    bool updatePendingSizes = true;
    float screenRatioNear = 1.4f;
    float screenRatioFar = 0.1f;
    float planetDistNear = 0.0f, planetDistFar = 0.0f;
    float bodyDistNear = 0.0f, bodyDistFar = 0.0f;
    Plat::Vector3 bodyScale = Plat::Vector3::one;
    float cameraDistFar = 0.0f, cameraDistNear = 0.0f;
    Plat::Vector3 sceneMinY = Plat::Vector3::zero;
    // What the last step set: the camera distances and the fades.
    float cameraDistance = 0.0f;
    float bodyCameraDistance = 0.0f;
    bool bodyCameraActive = false;
    float groundGridOpacity = 1.0f;
    float systemOpacity = 1.0f;
    // The layer names of the zoom bar's two ends.
    std::string zoombarTopicNear, zoombarTopicFar;

    virtual void SetOrbitMotionRotatePreset(CameraActionZoom preset, bool tween);
    virtual void SetOrbitMotionZoomPreset(CameraActionZoom preset, CameraActionZoomMotion motion);
    void UpdateSizes();
    void FindObject(CalcOrbital& target);
    void FindPoint(const Plat::Vector3& direction);
    static float GetSchemSize(const CalcOrbital& calc);
    Plat::Vector3 OverrideMoonScale(CalcOrbital& calc) const;
    // The distance of a zoom between the near and far ends.
    float DistanceFromZoom(float zoom) const;
    // The share of the screen width the body is framed in (the view's
    // width, less what covers it), and how far the body stands from the
    // centre of the cameras' projection, in its x units (-1 to 1 across
    // the screen).
    virtual float FrameWidthShare() const { return widthPercent; }
    virtual float FrameCentreShift() const { return 0.0f; }

    // ---- the front end's hand-over ----
    bool SetBodyByName(const std::string& name) override;
    std::string BodyName() const override;
    void SetPlanetCameraAction(const PlanetCameraAction& action) override;
    CameraOrbitMotion* OrbitCamera() const override { return orbitMotion.get(); }

    void OnBodyChange();
    void OnDateChange() { updatePending = true; }
    void OnOrbitMotion() { updatePending = true; }
    void OnSizesLarge() { updatePendingSizes = true; }
    void OnZoombarDragChange();
    void OnZoombarValueChange();

    // The after-updates work (public for tests that step it).
    virtual void UpdateView();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { moonSizesLarge.Frame(); }
    void LateUpdate() override { UpdateView(); }
    // The planet-system step (the structure view runs it inside its own).
    void UpdatePlanetSystem();
    // The on-enable work of the planet-system view; false without a body.
    bool EnablePlanetSystem();
    // Runs the after-updates step at once, so that the cameras are placed
    // in the frame of the switch, and keeps its camera requests for the
    // step after the updates.
    void PlaceCamerasAtSwitch();

private:
    void FindObjectBase();
    std::vector<CalcOrbital*> moons_;
};

}  // namespace CaelixControl
