#pragma once
// CaelixControl::ViewNightsky: the sky from the surface of a body (the Earth
// unless another is set) at the observer's place and the clock's date. The
// camera turns freely at the eye point (or follows the device, or a found
// object) and zooms by field of view from 10 to 70 degrees; planets, moons
// and comets are drawn at their true sizes, with the sky grids, the ground
// grid and the lights placed in the observer's frame. Its after-updates
// step runs every frame and rebuilds the observer's frame from the body's
// rotation, the place and the date. Main thread only.

#include <string>

#include "control/render/sky/NightskyGrid.h"
#include "control/scene/ViewConstruct.h"
#include "control/views/ViewScene.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/Material.h"

namespace CaelixControl {

class CameraDeviceOrientation;
class CameraOrbitMotion;
class CameraOrbitMotionFinder;
class ControlUI_PopupScreen;
class ControlUI_Zoombar;

class ViewNightsky : public ViewConstruct {
public:
    static constexpr const char* ID = "nightsky";
    enum class SkyboxType : int { None = 0, Atmosphere = 1, DefaultStars = 2 };
    enum class CameraAction : int { None = 0, DefFOV = 1 };
    enum class CameraActionMotion : int { None = 0, FromInner = 1, FromOuter = 2 };
    enum class CameraType : int { Interactive = 0, FollowObject = 1, MobileLook = 2 };
    enum class OrbitMotionPreset : int { DefFOV = 0, DefFOVFromOuter = 1, DefFOVFromInner = 2 };

    ViewNightsky() : ViewNightsky(ID) {}
    explicit ViewNightsky(const std::string& viewId);
    ~ViewNightsky() override;

    ViewOptions options;
    Plat::Ref<Plat::Transform> observerGeo;
    Plat::Ref<Plat::Transform> observerTopoRotation;
    Plat::Ref<Plat::Transform> observerTopoRotationAndOffset;
    Plat::Ref<CameraOrbitMotion> orbitMotion;
    Plat::Ref<CameraOrbitMotionFinder> orbitMotionFinder;
    Plat::Ref<CameraDeviceOrientation> deviceOrientation;
    Plat::Ref<CalcOrbital> body;
    Plat::Ref<ControlUI_Zoombar> zoombar;
    ViewScreenTopics screenTopics;
    Plat::Ref<Plat::SceneObject> groundGrid;
    Plat::Ref<Plat::SceneObject> skyboxBlackOverlay;
    Plat::MaterialRef materialSkyboxAtmosphere;
    Plat::MaterialRef materialSkyboxDefaultStars;
    Plat::Ref<Plat::Light> skyboxLight;
    Plat::Ref<Plat::Light> directionalLight;
    Plat::Ref<NightskyGrid> gridEcliptic;
    Plat::Ref<NightskyGrid> gridEquatorial;
    Plat::Ref<NightskyGrid> gridAzimutal;
    Plat::Ref<ControlUI_PopupScreen> Popup;
    float ZoomFOV0 = 10.0f;
    float ZoomFOV1 = 70.0f;
    SkyboxType skyboxType = SkyboxType::None;
    bool updatePending = true;
    CameraAction cameraAction = CameraAction::None;
    CameraActionMotion cameraActionMotion = CameraActionMotion::None;
    Plat::Event<> OnCameraType;
    CameraType cameraType = CameraType::Interactive;
    // What the last step set: the sun flare's size and the ground grid's
    // opacity.
    float sunFlareSize = 600.0f;
    float groundGridOpacity = 0.0f;

    // The zoom of a field of view and back.
    float ZoomFromFOV(float fov) const { return (fov - ZoomFOV0) / (ZoomFOV1 - ZoomFOV0); }
    float FOVFromZoom(float zoom) const { return ZoomFOV0 + (ZoomFOV1 - ZoomFOV0) * zoom; }
    // The zoom-bar topics: "10°" .. "70°".
    std::string ZoomTopic(int i) const;
    // One coordinate as the subtitle writes it: whole degrees (two digits at
    // least), "°", whole minutes (two digits), "'"; minutes that round to 60
    // carry into the degrees.
    static std::string FormatCoordinate(float degrees);
    // The subtitle of the place: the look-up's city when the place is its
    // result, else both coordinates with their direction words.
    static std::string PlaceTopic(float lat, float lon, const std::string& lookupCity, float lookupLat,
                                  float lookupLon);

    void SetSkyboxType(SkyboxType type);
    void SetCameraType(CameraType type);
    void SetOrbitMotionPreset(OrbitMotionPreset preset, bool tween);
    void FollowObject(CalcOrbital& target);
    void FollowPoint(const Plat::Vector3& direction);
    void UpdateScreenTopic();
    void UpdateMaxPlaySpeed();
    void DisableOptionsDeviceOrientation();
    void UpdateView();

    static Plat::Vector3 OverrideBodyScale(CalcOrbital& calc);
    Plat::Vector3 OverrideMoonScale(CalcOrbital& calc) const;
    static Plat::Vector3 OverrideCometScale(CalcOrbital& calc);

    void SetCameraAction(int action, int motion) override;
    CameraOrbitMotion* OrbitCamera() const override { return orbitMotion.get(); }

    void OnUserTriggerRotation();
    void OnGeoChange() { updatePending = true; }
    void OnDateChange() { updatePending = true; }
    void OnOrbitMotion() { updatePending = true; }
    void OnZoombarDragChange();
    void OnZoombarValueChange();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { UpdateView(); }

private:
    bool DeviceOrientationOn() const;
    void FollowObjectBase();
    void SubscribeShared(bool on);
};

}  // namespace CaelixControl
