#pragma once
// Caelix::ProxyElement: an element whose scene object (a landscape, a
// detailed model) stays in its own frame at native scale, the identity
// space, while the element brings cameras and a light to it: a stack of
// proxy cameras placed where the view's camera stands in identity space,
// each covering three decades of depth, and one directional proxy light
// aimed as the group's strongest light shines. A proxy element fills a view
// group of its own; it is the base of the surface terrains.
//
// Identity space: origin at the element's centre, axes turned by its view
// rotation, unit such that the element's radius measures
// originalTransformRadius. View units are 10^proxySpace metres; the factor
// between them is k = radius at proxySpace / originalTransformRadius.
//
// Camera count: one per three decades between the element's near and far
// distances (in identity units), at least one and at most kMaxProxyCameras;
// the last camera of a capped stack reaches the far distance. A near
// distance of zero, negative or not finite is taken as kNearFractionOfFar of
// the far distance; an infinite far distance is clamped to the capped
// stack's reach. A far distance that is NaN or not positive, a factor k that
// is zero or not finite, or a camera farther than kMaxCameraDistance
// identity units leaves every proxy camera off.
//
// Light: the proxy light's intensity is the source's intensity in the group
// times proxyLightMultiplier; a change of its direction, intensity or on
// state is announced through OnProxyLightDirectionChange at most once every
// 0.1 s (platform time); a change within that interval is announced once it
// has passed.
//
// Holders, cameras and the light are made on first need and then only
// reconfigured. Main thread only.

#include "engine/Element.h"
#include "engine/ViewGroup.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace Plat {
class Camera;
class FieldList;
class Light;
class Transform;
}  // namespace Plat

namespace Caelix {

class ProxyElement : public Element {
public:
    static constexpr int kMaxProxyCameras = 8;
    static constexpr float kNearFractionOfFar = 1.0e-6f;
    static constexpr float kMaxCameraDistance = 200000.0f;
    static constexpr float kLightAnnounceInterval = 0.1f;

    ProxyElement();
    ~ProxyElement() override;

    // ---- Fields, in declaration order ------------------------------------
    int proxySpace = 0;
    bool createProxyCameras = true;
    bool createProxyLight = true;
    // Keep the scene object's own render layer instead of the view group's.
    bool dontChangeLayer = false;
    float proxyLightMultiplier = 1.0f;
    Plat::Ref<Plat::Transform> proxyCameraHolder;
    Plat::Ref<Plat::Transform> proxyCameraHolderVRInv;
    std::vector<Plat::Ref<Plat::Camera>> proxyCameras;
    // Set in the scene: a holder of further cameras and further cameras.
    Plat::Ref<Plat::Transform> manualCameraHolder;
    std::vector<Plat::Ref<Plat::Camera>> manualCameras;
    int _activeProxyCamerasCount = 0;
    // The group's light source the proxy light follows (null: none). Points
    // into the group's pool; checked against the group's list before use.
    ViewGroup::LightSource* lightSource = nullptr;
    Plat::Ref<Plat::Light> light;
    // Set in the scene: further lights whose culling follows the layer.
    std::vector<Plat::Ref<Plat::Light>> customLights;
    Plat::Quaternion _lightRotation = Plat::Quaternion::identity;
    Plat::Vector3 _cameraPosition;
    Plat::Quaternion _cameraRotation = Plat::Quaternion::identity;
    bool proxyLightDirectionChanged = false;
    bool proxyLightDirectionPending = false;
    float proxyLightDirectionUpdateTime = -1.0f;

    // ---- Properties --------------------------------------------------------
    int activeProxyCamerasCount() const { return _activeProxyCamerasCount; }
    const Plat::Quaternion& lightRotation() const { return _lightRotation; }
    const Plat::Vector3& cameraPosition() const { return _cameraPosition; }
    const Plat::Quaternion& cameraRotation() const { return _cameraRotation; }

    // ---- Element overrides, in slot order ----------------------------------
    ProxyElement* proxy() override { return this; }
    // Per-frame step of the proxy light; always 0 (never hides a light).
    float CalculateLightOcclusionIntensity(const MSpace& lightViewPositon) override;
    void FinalizeView_Layer() override;
    // Only UpdateProxyCameras: the scene object is not moved.
    void FinalizeView_Transform() override;
    // The scene object is on exactly while the element has a view; the
    // children are not visited.
    void FinalizeActiveStatusIncludingChilds() override;
    void FinalizeLightsIncludingChilds() override;

    // ---- Own virtual operations ---------------------------------------------
    virtual void UpdateProxyLight();
    virtual void OnProxyLightDirectionChange();

    // ---- Conversions ---------------------------------------------------------
    // The inverse of the view rotation times `viewRotation`.
    Plat::Quaternion ConvertViewRotationToIdentitySpace(const Plat::Quaternion& viewRotation) const;
    // An object's view position (at proxySpace) to its identity-space point.
    Plat::Vector3 ConvertViewPositionToIdentitySpace(const Plat::Vector3& viewPosition) const;
    Plat::Vector3 ConvertViewPositionToIdentitySpace(const MSpace& viewPosition) const;
    // A distance in identity units.
    float ConvertViewPositionToIdentitySpace(const MDist& distance) const;
    // An identity-space point to the view position (at proxySpace).
    Plat::Vector3 ConvertIdentitySpaceToViewPosition(const Plat::Vector3& identityPoint) const;
    void ConvertIdentitySpaceToViewPosition(const Plat::Vector3& identityPoint, MSpace& viewPosition) const;
    // k: identity units per view unit's inverse (see above); may be 0 or not finite.
    float IdentityScale() const;

    // Places and configures the proxy cameras for this frame.
    void UpdateProxyCameras();

    // The number of cameras for a depth range in identity units (0: none);
    // `far` is the far distance after clamping.
    static int ProxyCameraCount(float& nearDistance, float& farDistance);

    // Scene-file fields: the element's, then proxySpace, createProxyCameras,
    // createProxyLight, dontChangeLayer, proxyLightMultiplier,
    // manualCameraHolder, manualCameras, customLights.
    static void Describe(Plat::FieldList& fields);

private:
    ViewGroup::LightSource* CurrentLightSource() const;
    Plat::Camera* MakeProxyCamera(int index, Plat::Transform& parent);
};

}  // namespace Caelix
