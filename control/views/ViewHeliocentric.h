#pragma once
// CaelixControl::ViewHeliocentric: the whole solar system from outside. An
// orbit camera turns around the Sun from 1 AU to 3000 AU on a logarithmic
// zoom scale (10 scene units per AU), the planets stand at their true
// positions with schematic or true sizes, labels and orbit lines fade with
// each orbit's size on screen, and zooming out past the far end hands the
// camera to the near-stars view, keeping yaw, pitch and the surplus zoom.
// The work runs after each frame's updates, only when something changed
// (updatePending). Main thread only.

#include <string>
#include <vector>

#include "control/scene/ViewConstruct.h"
#include "control/views/ViewScene.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Material.h"
#include "platform/math/Vector3.h"
#include "ui/base/SimpleTweenValue.h"

namespace CaelixControl {

class CameraOrbitMotion;
class CameraOrbitMotionFinder;
class ControlUI_Zoombar;

class ViewHeliocentric : public ViewConstruct {
public:
    static constexpr const char* ID = "heliocentric";
    enum class CameraAction : int { None = 0, InnerPlanets = 1, OuterPlanets = 2, Current = 3 };
    enum class CameraActionMotion : int { None = 0, FromAct = 1, FromInner = 2, FromOuter = 3 };
    enum class OrbitMotionPreset : int {
        InnerPlanets = 0,
        InnerPlanetsFromOuter = 1,
        InnerPlanetsFromInner = 2,
        OuterPlanets = 3,
        OuterPlanetsFromOuter = 4,
        OuterPlanetsFromInner = 5
    };

    static constexpr float AU_SIZE = 10.0f;
    static constexpr float SOLARCAMERA_DIST_MIN = AU_SIZE;
    static constexpr float SOLARCAMERA_DIST_MAX = AU_SIZE * 3000.0f;
    static constexpr float SOLARCAMERA_DIST_INNER = AU_SIZE * 2.0f;
    static constexpr float SOLARCAMERA_DIST_OUTER = AU_SIZE * 200.0f;
    static const float SOLARCAMERA_ZOOM_INNER;
    static const float SOLARCAMERA_ZOOM_OUTER;
    static const float SOLARCAMERA_ZOOM_INNER_FROMOUTER;
    static constexpr float SOLARCAMERA_ZOOM_INNER_FROMINNER = 0.02f;

    ViewHeliocentric() : ViewHeliocentric(ID) {}
    explicit ViewHeliocentric(const std::string& viewId);
    ~ViewHeliocentric() override;

    ViewOptions options;
    Plat::Ref<CameraOrbitMotion> orbitMotion;
    Plat::Ref<CameraOrbitMotionFinder> orbitMotionFinder;
    Plat::MaterialRef materialSkybox;
    Plat::Ref<ControlUI_Zoombar> zoombar;
    ViewScreenTopics screenTopics;
    Plat::Ref<Plat::SceneObject> groundGrid;
    SimpleTweenValue bodySizesLarge;
    float saveSolarCameraClipNear = -1.0f;
    float saveSolarCameraClipFar = -1.0f;
    CameraAction cameraAction = CameraAction::None;
    CameraActionMotion cameraActionMotion = CameraActionMotion::None;
    bool updatePending = true;
    // The last opacity each body took (by its index among the hub's
    // bodies), and the Kuiper belt's.
    std::vector<float> bodyOpacity;
    std::vector<float> bodyQuadHidePercent;
    float kuiperOpacity = 1.0f;

    // The camera distance (scene units) of a zoom.
    static float DistanceFromZoom(float zoom);
    static float ZoomStep();

    // Overrides handed to the orbit calculations.
    static Plat::Vector3 OverridePlanetPosition(const Plat::Vector3& position, CalcOrbital& calc);
    static Plat::Vector3 OverrideMoonPosition(const Plat::Vector3& position, CalcOrbital& calc);
    static Plat::Vector3 OverrideBodyScaleRealistic(CalcOrbital& calc);
    static Plat::Vector3 OverrideBodyScaleSchematic(CalcOrbital& calc);
    static Plat::Vector3 OverrideCometScale(CalcOrbital& calc);
    Plat::Vector3 OverrideBodyScale(CalcOrbital& calc) const;
    static float GetSchemSize(const CalcOrbital& calc);
    // The opacity of a label and orbit whose orbit covers q screen heights.
    static float FadeOpacity(float q);

    void SetOrbitMotionPreset(OrbitMotionPreset preset, bool updateRotation, bool tween);
    void UpdateOrbitMotionZoomStepDistance();
    void GotoStarsNear();
    void CheckCometCollisions();
    void FindObject(CalcOrbital& body);
    void FindPoint(const Plat::Vector3& direction);
    // The caption's sub line for a distance in AU.
    static std::string GetDistTopic(double au);

    // The after-updates work (public for tests that step it).
    void UpdateView();

    // ---- the front end's hand-over ----
    void SetCameraAction(int action, int motion) override;
    CameraOrbitMotion* OrbitCamera() const override { return orbitMotion.get(); }
    std::optional<ZoomLimits> HandOverZoomLimits() const override
    {
        return ZoomLimits{SOLARCAMERA_ZOOM_INNER_FROMOUTER, SOLARCAMERA_ZOOM_INNER_FROMINNER};
    }

    // Handlers.
    void OnBodySizesLarge();
    void OnOrbitMotion() { updatePending = true; }
    void OnOrbitMotionTriggerZoom();
    void OnOrbitMotionZoomOvershoot();
    void OnZoombarDragChange();
    void OnZoombarValueChange();
    void OnZoombarButton0();
    void OnZoombarButton1();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { bodySizesLarge.Frame(); }
    void LateUpdate() override;

private:
    void FindObjectBase();
    void SubscribeZoombar(bool on);
};

}  // namespace CaelixControl
