/*
 * Carries the view's camera and light into an element's own frame, so that the scene object there
 * can stay where it is. The conversions rest on one rotation, one offset and the factor from
 * IdentityScale, and both the camera and the light code go through them. FinalizeView_Transform
 * rebuilds the camera stack from the current view position. FinalizeLightsIncludingChilds picks
 * and aims the light, then CalculateLightOcclusionIntensity sets its strength and announces
 * changes. Those two light steps share lightSource and the proxyLightDirection flags, so the
 * aiming step has to run first in a frame.
 */
#include "engine/ProxyElement.h"

#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/ViewGroup.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/Light.h"
#include "platform/xr/XRDisplay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Caelix {

namespace {

void SetActiveIfDifferent(Plat::SceneObject& object, bool active)
{
    // Tests the object's own flag, not whether its parents are active, and leaves an object alone
    // that already has the wanted state.
    if (object.activeSelf() != active) object.SetActive(active);
}

using CameraHandler = Plat::Event<Plat::Camera&>::Handler;

}  // namespace

ProxyElement::ProxyElement() = default;

ProxyElement::~ProxyElement()
{
    // The cameras may outlive this component; their events must not call it.
    for (const auto& ref : proxyCameras) {
        // A camera destroyed earlier reads as null here and has no events left to detach from.
        if (Plat::Camera* cam = ref.get()) {
            if (auto* events = cam->sceneObject().GetComponent<ViewGroupCameraEvents>()) {
                events->onPreRender.RemoveOwner(this);
                events->onPostRender.RemoveOwner(this);
            }
        }
    }
}

// ---- Conversions ------------------------------------------------------------------

float ProxyElement::IdentityScale() const { return _radius.GetSize(proxySpace) / originalTransformRadius; }

Plat::Quaternion ProxyElement::ConvertViewRotationToIdentitySpace(const Plat::Quaternion& viewRotation) const
{
    return Plat::Quaternion::Inverse(_viewRotation) * viewRotation;
}

// The order v minus p, written as a negated difference, treats view positions as running from an
// object to the camera. A view position of zero is therefore the camera itself and lands at the
// unrotated v divided by k. With no rotation, v = (0, 0, 50), k = 5 and p = (0, 0, 10), the result
// is (0, 0, 8).
Plat::Vector3 ProxyElement::ConvertViewPositionToIdentitySpace(const Plat::Vector3& viewPosition) const
{
    const Plat::Vector3 v = _viewPosition.GetVector(proxySpace);
    return -(Plat::Quaternion::Inverse(_viewRotation) * (viewPosition - v)) / IdentityScale();
}

Plat::Vector3 ProxyElement::ConvertViewPositionToIdentitySpace(const MSpace& viewPosition) const
{
    return ConvertViewPositionToIdentitySpace(viewPosition.GetVector(proxySpace));
}

// A length needs neither rotation nor offset, only the division by k: with a radius of 500 at
// proxySpace and an originalTransformRadius of 100, k is 5 and a distance of 20 becomes 4.
float ProxyElement::ConvertViewPositionToIdentitySpace(const MDist& distance) const
{
    return distance.GetSize(proxySpace) / IdentityScale();
}

// Exact counterpart of the position conversion above, so a sign or order changed in one must be
// changed in the other. With no rotation, v = (0, 0, 50) and k = 5, the point (0, 0, 8) gives 50 -
// 40 = 10 on z again.
Plat::Vector3 ProxyElement::ConvertIdentitySpaceToViewPosition(const Plat::Vector3& identityPoint) const
{
    const Plat::Vector3 v = _viewPosition.GetVector(proxySpace);
    return v - _viewRotation * (identityPoint * IdentityScale());
}

void ProxyElement::ConvertIdentitySpaceToViewPosition(const Plat::Vector3& identityPoint, MSpace& viewPosition) const
{
    const Plat::Vector3 p = ConvertIdentitySpaceToViewPosition(identityPoint);
    viewPosition.Clear();
    // The components are counted in units of 10^proxySpace metres, so the result must carry that
    // space along with them.
    viewPosition.space(proxySpace);
    viewPosition.SetVector(p.x, p.y, p.z);
}

// ---- Finalize steps ------------------------------------------------------------------

void ProxyElement::FinalizeView_Layer()
{
    ViewGroup* group = viewGroup.get();
    if (!group) return;
    if (!dontChangeLayer) SetLayerRecursive(sceneObject(), group->layer, 0);
    // The custom lights get the layer the object really ends up on, so they light it whether or
    // not the group's layer was applied.
    const int layer = dontChangeLayer ? sceneObject().layer() : group->layer;
    for (const auto& ref : customLights) {
        if (Plat::Light* l = ref.get()) l->cullingMask = Plat::Layers::Bit(layer);
    }
}

void ProxyElement::FinalizeView_Transform() { UpdateProxyCameras(); }

void ProxyElement::FinalizeActiveStatusIncludingChilds() { SetActiveIfDifferent(sceneObject(), view.get() != nullptr); }

void ProxyElement::FinalizeLightsIncludingChilds()
{
    if (view.get() != nullptr) UpdateProxyLight();
    Element::FinalizeLightsIncludingChilds();
}

// ---- Proxy cameras ----------------------------------------------------------------------

int ProxyElement::ProxyCameraCount(float& nearDistance, float& farDistance)
{
    // Written so that NaN, zero and negative values leave here; an infinite far distance passes
    // and is clamped below. Both arguments are also outputs, and the caller uses the corrected
    // values for its clip planes.
    if (std::isnan(farDistance) || !(farDistance > 0.0f)) return 0;
    const float maxReach = std::pow(1000.0f, static_cast<float>(kMaxProxyCameras));
    // The near distance is repaired before the far one because the clamp of an infinite far
    // distance multiplies it. With both unusable, near becomes 1 and far 1000^8 = 1e24.
    if (!(nearDistance > 0.0f) || !std::isfinite(nearDistance)) {
        nearDistance = std::isfinite(farDistance) ? farDistance * kNearFractionOfFar : 1.0f;
    }
    if (!std::isfinite(farDistance)) {
        const float reach = nearDistance * maxReach;
        // A large near distance can push the product beyond the float range, in which case the
        // largest float stands in for it.
        farDistance = std::isfinite(reach) ? reach : std::numeric_limits<float>::max();
    }
    // Subtracting logarithms in double avoids the quotient far / near, which could overflow a
    // float. Near 0.5 and far 20000 give about 4.6 decades, hence two cameras.
    const double decades = std::log10(static_cast<double>(farDistance)) - std::log10(static_cast<double>(nearDistance));
    // A hair under a whole count of three decades (float rounding of the
    // range) does not add a camera.
    const double cameras = std::ceil(decades / 3.0 - 1e-4);
    // Also catches a far distance at or below the near one, where the count comes out zero or
    // negative. The cap is tested before the cast, so the integer conversion stays in range.
    if (!(cameras >= 1.0)) return 1;
    if (cameras >= static_cast<double>(kMaxProxyCameras)) return kMaxProxyCameras;
    return static_cast<int>(cameras);
}

Plat::Camera* ProxyElement::MakeProxyCamera(int index, Plat::Transform& parent)
{
    Plat::SceneObject* object = Plat::SceneObject::Create("CameraLevel" + std::to_string(index), &parent.sceneObject());
    object->SetAsLastSibling();
    Plat::Camera* cam = object->AddComponent<Plat::Camera>();
    // Clearing depth only keeps the colours already drawn by cameras of lower depth, which lets
    // the stack compose one picture.
    cam->clearFlags = Plat::CameraClearFlags::Depth;
    cam->useOcclusionCulling = false;
    object->AddComponent<ViewGroupCameraEvents>();
    // Appends at the end of the list; when the camera is meant for an earlier slot,
    // UpdateProxyCameras moves it there.
    proxyCameras.emplace_back(cam);
    return cam;
}

void ProxyElement::UpdateProxyCameras()
{
    ViewGroup* group = viewGroup.get();
    View* v = view.get();
    // Reset first, so that the early returns below report no active camera.
    _activeProxyCamerasCount = 0;

    // 1. The view camera in identity space.
    _cameraPosition = ConvertViewPositionToIdentitySpace(Plat::Vector3::zero);
    _cameraRotation = ConvertViewRotationToIdentitySpace(Plat::Quaternion::identity);

    // 2. Manual holder and cameras.
    if (Plat::Transform* manual = manualCameraHolder.get()) {
        manual->position(_cameraPosition);
        manual->rotation(_cameraRotation);
    }
    if (!dontChangeLayer && group) {
        for (const auto& ref : manualCameras) {
            if (Plat::Camera* cam = ref.get()) cam->cullingMask = Plat::Layers::Bit(group->layer);
        }
    }

    // 3. Every proxy camera off until it is needed.
    for (const auto& ref : proxyCameras) {
        if (Plat::Camera* cam = ref.get()) SetActiveIfDifferent(cam->sceneObject(), false);
    }

    // 4. Nothing to draw, or the camera far away (NaN counts as far).
    if (!createProxyCameras || !group || !v) return;
    const float k = IdentityScale();
    // The distance test alone would not do: an infinite k divides the camera position down to
    // zero, which looks like a camera close by.
    if (!std::isfinite(k) || k == 0.0f) return;
    if (!(_cameraPosition.magnitude() <= kMaxCameraDistance)) return;

    // 5. The holder.
    Plat::Transform* holder = proxyCameraHolder.get();
    if (!holder) {
        Plat::SceneObject* object = Plat::SceneObject::Create("ProxyCameras", &sceneObject());
        object->SetAsFirstSibling();
        holder = &object->transform();
        proxyCameraHolder = holder;
    }
    // The proxy cameras hang below this holder, so one pose places the whole stack.
    holder->position(_cameraPosition);
    holder->rotation(_cameraRotation);

    // 6. Stereo display.
    const bool stereo = Plat::XRDisplay::enabled();
    Plat::Transform* vrInv = proxyCameraHolderVRInv.get();
    if (stereo) {
        if (!vrInv) {
            Plat::SceneObject* object = Plat::SceneObject::Create("HolderVRInv", &holder->sceneObject());
            object->SetAsFirstSibling();
            vrInv = &object->transform();
            vrInv->localPosition(Plat::Vector3::zero);
            proxyCameraHolderVRInv = vrInv;
        }
        // Sits between the holder and the cameras to cancel the centre eye's rotation, since the
        // holder already has the view camera's rotation.
        vrInv->localRotation(Plat::Quaternion::Inverse(Plat::XRDisplay::centerEyeRotation()));
    } else if (vrInv) {
        vrInv->localRotation(Plat::Quaternion::identity);
    }

    // 7. The depth range in identity units.
    float nearDistance = ConvertViewPositionToIdentitySpace(viewNear);
    float farDistance = ConvertViewPositionToIdentitySpace(viewFar);
    const int count = ProxyCameraCount(nearDistance, farDistance);
    if (count == 0) return;
    _activeProxyCamerasCount = count;

    // 8. The cameras in use.
    const Plat::Camera* groupCamera = group->camera.get();
    const float fov = v->camera().fov;
    Plat::Transform& parent = stereo && vrInv ? *vrInv : *holder;
    float nearClip = nearDistance;
    for (int i = 0; i < count; ++i) {
        // The list can be shorter than the count, or hold a reference to a destroyed camera; both
        // cases lead to a new camera.
        Plat::Camera* cam = i < static_cast<int>(proxyCameras.size()) ? proxyCameras[i].get() : nullptr;
        if (!cam) {
            cam = MakeProxyCamera(i, parent);
            // A destroyed camera is replaced in its slot.
            if (i < static_cast<int>(proxyCameras.size()) - 1) {
                // The new camera was appended last, so moving it into slot i and dropping the tail
                // keeps index and depth range matched without growing the list.
                proxyCameras[i] = proxyCameras.back();
                proxyCameras.pop_back();
            }
        }
        SetActiveIfDifferent(cam->sceneObject(), true);
        if (groupCamera) {
            cam->cullingMask = groupCamera->cullingMask;
            // The nearest range gets the highest depth, +0.99, and index 7 still +0.92. Nearer
            // cameras thus draw over farther ones, and the offsets stay between the group camera's
            // depth and the next whole number.
            cam->depth(groupCamera->depth() + 0.99f - 0.01f * static_cast<float>(i));
        }
        if (!stereo) cam->fieldOfView(fov);
        // For a near distance of 0.5 and two cameras the ranges are 0.5 to 500 and 500 to 500000;
        // the last may reach past the far distance. Only a full stack has its last plane
        // stretched.
        float farClip = nearClip * 1000.0f;
        if (i == count - 1 && count == kMaxProxyCameras && farDistance > farClip) farClip = farDistance;
        cam->nearClipPlane(nearClip);
        cam->farClipPlane(farClip);
        // The next range starts exactly where this one ends, leaving no gap in depth.
        nearClip = farClip;
        // The wanted parent changes when the stereo display is switched on or off, so existing
        // cameras move between the two holders here.
        if (cam->transform().parent() != &parent) {
            cam->sceneObject().SetParent(&parent.sceneObject(), false);
            cam->sceneObject().SetAsLastSibling();
        }
    }

    // 9. Render callbacks and projection of every camera made so far.
    for (const auto& ref : proxyCameras) {
        Plat::Camera* cam = ref.get();
        if (!cam) continue;
        if (auto* events = cam->sceneObject().GetComponent<ViewGroupCameraEvents>()) {
            const CameraHandler pre(this, &Element::OnPreRenderCamera);
            const CameraHandler post(this, &Element::OnPostRenderCamera);
            // Removing before adding keeps a single subscription per event, although this runs
            // again on each update.
            events->onPreRender -= pre;
            events->onPreRender += pre;
            events->onPostRender -= post;
            events->onPostRender += post;
        }
        cam->ResetProjectionMatrix();
        if (!stereo) cam->fieldOfView(fov);
        View::ApplyCameraCenterPointProjectionMatrix(*cam, v->camera().centerPoint);
    }
}

// ---- Proxy light ------------------------------------------------------------------------

ViewGroup::LightSource* ProxyElement::CurrentLightSource() const
{
    const ViewGroup* group = viewGroup.get();
    if (!lightSource || !group) return nullptr;
    for (ViewGroup::LightSource* s : group->lightSources) {
        // The stored pointer is only compared, and is followed just when the group's list still
        // holds it, because the source may have left the group since it was chosen.
        if (s == lightSource) return s->element ? s : nullptr;
    }
    return nullptr;
}

void ProxyElement::UpdateProxyLight()
{
    proxyLightDirectionChanged = false;
    ViewGroup* group = viewGroup.get();
    lightSource = nullptr;
    if (createProxyLight && group) {
        for (ViewGroup::LightSource* s : group->lightSources) {
            // The first source in list order with an element and a positive intensity is taken;
            // intensities are not compared with one another.
            if (s && s->element && s->intensityInGroup > 0.0f) {
                lightSource = s;
                break;
            }
        }
    }
    if (!lightSource) {
        if (Plat::Light* l = light.get()) SetActiveIfDifferent(l->sceneObject(), false);
        return;
    }

    const Plat::Vector3 direction = lightSource->element->viewPosition().vector().normalized();
    // A zero vector has no direction to look along, so a source at view position zero gives the
    // identity rotation.
    const Plat::Quaternion look =
        direction.sqrMagnitude() > 0.0f ? Plat::Quaternion::LookRotation(direction) : Plat::Quaternion::identity;
    _lightRotation = ConvertViewRotationToIdentitySpace(look);

    Plat::Light* l = light.get();
    if (!l) {
        Plat::SceneObject* object = Plat::SceneObject::Create("ProxyLight", &sceneObject());
        object->SetAsFirstSibling();
        l = object->AddComponent<Plat::Light>();
        l->type = Plat::LightType::Directional;
        light = l;
        proxyLightDirectionChanged = true;
    }
    l->shadows = static_cast<Plat::LightShadows>(lightShadows());
    Plat::Transform& t = l->transform();
    if (t.rotation() != _lightRotation) {
        t.rotation(_lightRotation);
        // One unit back along its own axis; for a directional light only the rotation affects the
        // lighting.
        t.position(_lightRotation * Plat::Vector3::back);
        proxyLightDirectionChanged = true;
    }
    if (dontChangeLayer) {
        l->cullingMask = Plat::Layers::Bit(sceneObject().layer());
    } else if (const Plat::Camera* cam = group->camera.get()) {
        l->cullingMask = cam->cullingMask;
    }
}

// Applies the intensity, then decides whether to announce. A change sets the pending flag, which
// outlives the frame until the interval has passed. After an announcement at 10.00 s, changes at
// 10.04 s and 10.07 s lead to one further call, at the first step later than 10.10 s.
float ProxyElement::CalculateLightOcclusionIntensity(const MSpace& lightViewPositon)
{
    (void)lightViewPositon;
    const ViewGroup::LightSource* source = CurrentLightSource();
    float a = source ? source->intensityInGroup * proxyLightMultiplier : 0.0f;
    if (!std::isfinite(a)) a = 0.0f;
    if (Plat::Light* l = light.get()) {
        const bool on = a > 0.0f;
        // This also catches the loss of the source: UpdateProxyLight has already switched the
        // object off, but the intensity still differs from 0, so the change is announced.
        if (a != l->intensity || l->sceneObject().activeSelf() != on) {
            l->intensity = a;
            SetActiveIfDifferent(l->sceneObject(), on);
            proxyLightDirectionChanged = true;
        }
    }
    if (proxyLightDirectionChanged) {
        proxyLightDirectionPending = true;
    } else if (!proxyLightDirectionPending) {
        return 0.0f;
    }
    const float now = Plat::Time::time();
    if (now > proxyLightDirectionUpdateTime + kLightAnnounceInterval) {
        // Cleared before the call, so that the hook runs with the announcement already booked. The
        // start value of -1 for the update time lets the first change through at once.
        proxyLightDirectionPending = false;
        proxyLightDirectionUpdateTime = now;
        OnProxyLightDirectionChange();
    }
    return 0.0f;
}

// Empty by default; a derived class overrides it to react to a new light direction, intensity or
// on state.
void ProxyElement::OnProxyLightDirectionChange() {}

// ---- Scene files -----------------------------------------------------------------------------

void ProxyElement::Describe(Plat::FieldList& f)
{
    // The holders, proxy cameras and light created at run time are not registered, since they are
    // made again on first need.
    Element::Describe(f);
    f.Add("proxySpace", &ProxyElement::proxySpace);
    f.Add("createProxyCameras", &ProxyElement::createProxyCameras);
    f.Add("createProxyLight", &ProxyElement::createProxyLight);
    f.Add("dontChangeLayer", &ProxyElement::dontChangeLayer);
    f.Add("proxyLightMultiplier", &ProxyElement::proxyLightMultiplier);
    f.Add("manualCameraHolder", &ProxyElement::manualCameraHolder);
    f.Add("manualCameras", &ProxyElement::manualCameras);
    f.Add("customLights", &ProxyElement::customLights);
}

}  // namespace Caelix
