#pragma once
// CaelixControl::ViewStarsNear: the heliocentric view continued outward.
// Its orbit camera turns around the Sun from 3000 AU to 200 parsecs on a
// logarithmic scale among the neighbouring stars; below 1 pc the Sun is a
// body drawn by the solar-system camera (camera space Solar), beyond it one
// of the star particles (Stars), and the Sun's hover and selection move
// between the body and its star record. Zooming in past the near end hands
// the camera back to the heliocentric view. Main thread only.

#include <string>
#include <vector>

#include "control/scene/ViewConstruct.h"
#include "control/views/ViewScene.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Material.h"
#include "platform/math/Color.h"

namespace CaelixControl {

class CameraOrbitMotion;
class CameraOrbitMotionFinder;
class ControlUI_Zoombar;

class ViewStarsNear : public ViewConstruct {
public:
    static constexpr const char* ID = "starsNear";
    enum class CameraSpace : int { Pending = 0, Solar = 1, Stars = 2 };

    static const float STARSCAMERA_DIST_MIN;
    static constexpr float STARSCAMERA_DIST_MAX = 200.0f;
    static constexpr float SOLARCAMERA_DIST = 100.0f;

    ViewStarsNear() : ViewStarsNear(ID) {}
    explicit ViewStarsNear(const std::string& viewId);
    ~ViewStarsNear() override;

    ViewOptions options;
    Plat::Ref<CameraOrbitMotion> orbitMotion;
    Plat::Ref<CameraOrbitMotionFinder> orbitMotionFinder;
    Plat::MaterialRef materialSkybox;
    Plat::Ref<ControlUI_Zoombar> zoombar;
    ViewScreenTopics screenTopics;
    Plat::Ref<Plat::SceneObject> groundGrid;
    // The keys of the stars the star-position lines label.
    std::vector<int> starKeysTopic;
    bool updatePending = true;
    bool showConstellationLinesGlobal = false;
    bool showConstellationLinesLocal = false;
    CameraSpace cameraSpace = CameraSpace::Pending;
    float constellationLinesOpacity = 0.0f;
    float groundGridScale = 0.0f;

    // The stars camera's distance (parsecs) of a zoom.
    static float DistanceFromZoom(float zoom);
    static float ZoomStep();
    // The caption's sub line for a distance in parsecs.
    static std::string GetDistTopic(double parsecs);
    // The lines' opacity for the two switches at a zoom.
    static float LinesOpacity(bool global, bool local, float zoom);

    float skyboxOpacity() const;
    void skyboxOpacity(float opacity);

    void ShowConstellationLinesOverride(bool global, bool local);
    void UpdateOrbitMotionZoomStepDistance();
    void GotoHeliocentric();
    void FindPoint(const Plat::Vector3& direction);
    void UpdateView();

    CameraOrbitMotion* OrbitCamera() const override { return orbitMotion.get(); }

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
    void LateUpdate() override;

private:
    void SubscribeZoombar(bool on);
    void ReadSkyboxColor() const;
    mutable Plat::Color skyboxColorOriginal_{1.0f, 1.0f, 1.0f, 1.0f};
    mutable bool skyboxColorOriginalFound_ = false;
    float skyboxOpacity_ = 1.0f;
};

}  // namespace CaelixControl
