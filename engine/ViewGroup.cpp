/*
 * Builds and drives one depth layer: a camera under a holder, the elements it draws, their clip
 * range and the lights that shine on them. Elements join through AddElement after a clear, and
 * FinalizeNearFar then turns the gathered range into clip planes and settles the unit that point
 * lights are placed in. InitLights unmarks the light sources, the two Process passes carry them
 * between groups and mark those in use through checkActive, and FinalizeLights retires the
 * unmarked ones and gives the rest platform lights. Sources and lights outlive an update and
 * return to the group's pools when no longer needed.
 */
#include "engine/ViewGroup.h"
#include "engine/ViewGroupTake.h"

#include "engine/Element.h"
#include "engine/Engine.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/ViewPrefetch.h"
#include "platform/core/Compiler.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/Light.h"
#include "platform/math/Mathf.h"
#include "platform/xr/XRDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace Caelix {

// Holds a result only until the next Distance call into it: the second test in PlaceLight
// overwrites what the first one left.
MDist ViewGroup::lightReceiverDistanceToLight;

namespace {

// The element's own answers; an element of the base type answers them
// without the virtual call.
using ViewGroupDetail::ProxyOf;
bool UsesLight(Element& e) { return e.IsPlainElement() ? e._useLight : e.useLight(); }
bool EmitsLight(Element& e) { return !e.IsPlainElement() && e.isLightSource(); }

// Renames only when the name differs, so a steady frame does not allocate.
void Rename(Plat::SceneObject& object, std::string_view prefix, std::string_view suffix)
{
    const std::string& name = object.name;
    // The length test comes first so that the two partial compares together cover the whole name;
    // without it a longer name with the same beginning could pass.
    if (name.size() == prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
        name.compare(prefix.size(), suffix.size(), suffix) == 0) {
        return;
    }
    object.name.assign(prefix);
    object.name.append(suffix);
}

void SetActiveIfDifferent(Plat::SceneObject& object, bool active)
{
    if (object.activeSelf() != active) object.SetActive(active);
}

}  // namespace

// ---- Camera events ------------------------------------------------------------

Plat::Camera* ViewGroupCameraEvents::OwnCamera() const { return sceneObject().GetComponent<Plat::Camera>(); }

void ViewGroupCameraEvents::OnPreCull()
{
    // Raised from the pre-cull callback, so subscribers to onPreRender run before this camera
    // culls.
    if (Plat::Camera* own = OwnCamera()) onPreRender(*own);
}

void ViewGroupCameraEvents::OnPostRender()
{
    if (Plat::Camera* own = OwnCamera()) onPostRender(*own);
}

// ---- Group --------------------------------------------------------------------

ViewGroup::ViewGroup() = default;
ViewGroup::~ViewGroup() = default;

bool ViewGroup::isProxy() const { return IsProxyGroup(); }

void ViewGroup::Init(View& owner, int layerIndex, float cameraDepth)
{
    // A repeated call returns before it reads its arguments, so a reused group gets a new layer or
    // depth through SetLayerAndCameraDepth instead.
    if (initDone) return;
    view = &owner;
    initDone = true;
    // The camera hangs under a holder of its own so that the stereo rotation and the VR scale can
    // be put on the holder while the camera's own transform stays untouched.
    Plat::SceneObject* holder = Plat::SceneObject::Create("CameraHolder", &sceneObject());
    cameraHolder = &holder->transform();
    Plat::SceneObject* cameraObject = Plat::SceneObject::Create("Camera", holder);
    Plat::Camera* cam = cameraObject->AddComponent<Plat::Camera>();
    cam->clearFlags = Plat::CameraClearFlags::Depth;
    cam->useOcclusionCulling = false;
    camera = cam;
    ViewGroupCameraEvents* events = cameraObject->AddComponent<ViewGroupCameraEvents>();
    events->onPreRender += {this, &ViewGroup::OnPreRenderCamera};
    events->onPostRender += {this, &ViewGroup::OnPostRenderCamera};
    // Has to follow the assignment of `camera`, since the mask and depth are written through that
    // reference and are skipped while it is null.
    SetLayerAndCameraDepth(layerIndex, cameraDepth);
}

void ViewGroup::SetLayerAndCameraDepth(int layerIndex, float cameraDepth)
{
    layer = layerIndex;
    if (Plat::Camera* cam = camera.get()) {
        // A missing layer (-1) selects bit 31, which no scene layer uses.
        cam->cullingMask = Plat::Layers::Bit(layerIndex);
        cam->depth(cameraDepth);
    }
}

void ViewGroup::Clear()
{
    ClearForReuse();
    SettleObjects(false);
}

// Leaves lightSources and their platform lights in place: they carry over to the next update,
// where FinalizeLights returns the ones that no pass marked. The holder goes back to the identity
// placement, so a VR scale has to be set again after each clear.
void ViewGroup::ClearForReuse()
{
    elements.clear();
    lightSourceElements_.clear();
    nearDist.Clear();
    farDist.Clear();
    holderTaken_ = false;
    if (Plat::Transform* holder = cameraHolder.get()) {
        // Exact tests: the platform's equality is approximate.
        const Plat::Vector3& p = holder->localPosition();
        if (p.x != 0.0f || p.y != 0.0f || p.z != 0.0f) holder->localPosition(Plat::Vector3::zero);
        const Plat::Quaternion& q = holder->localRotation();
        if (q.x != 0.0f || q.y != 0.0f || q.z != 0.0f || q.w != 1.0f) holder->localRotation(Plat::Quaternion::identity);
        const Plat::Vector3& k = holder->localScale();
        if (k.x != 1.0f || k.y != 1.0f || k.z != 1.0f) holder->localScale(Plat::Vector3::one);
    }
}

void ViewGroup::SettleObjects(bool inUse)
{
    if (Plat::Transform* holder = cameraHolder.get()) {
        SetActiveIfDifferent(holder->sceneObject(), inUse && holderTaken_);
    }
    // In a group in use, FinalizeLights decides which lights are on. In an idle group only the
    // lights still lent to a source are visited, because those in lightsPool were switched off
    // when they entered it.
    if (inUse) return;
    for (LightSource* source : lightSources) {
        if (Plat::Light* light = source->light.get()) SetActiveIfDifferent(light->sceneObject(), false);
    }
}

// TakeRange tests with isfinite, so a NaN far distance ends up here too; the element is then
// refused.
void ViewGroup::LogInfiniteFar() { Plat::Log::Error("error: element far is infinity"); }

void ViewGroup::PlaceHolderOnTake()
{
    if (!holderTaken_) {
        holderTaken_ = true;
        if (Plat::Transform* holder = cameraHolder.get()) SetActiveIfDifferent(holder->sceneObject(), true);
    }
    // Under stereo this runs for each element taken by range, not just the first. The holder gets
    // the inverse of the centre eye's rotation: with the eye turned 30 degrees one way, the holder
    // turns 30 degrees the other way.
    if (Plat::XRDisplay::enabled()) {
        if (Plat::Transform* holder = cameraHolder.get()) {
            holder->localRotation(Plat::Quaternion::Inverse(Plat::XRDisplay::centerEyeRotation()));
        }
    }
}

bool ViewGroup::AddElement(Element* element)
{
    if (!element) return false;
    ElementBounds bounds;
    bounds.nearSize = element->viewNear.size();
    bounds.nearSpace = element->viewNear.space();
    bounds.farSize = element->viewFar.size();
    bounds.farSpace = element->viewFar.space();
    bounds.before = element->viewGroup.get();
    // Read apart from get(), so that a refused element whose reference is assigned but yields null
    // still has that reference cleared.
    bounds.beforeAssigned = element->viewGroup.isAssigned();
    bounds.proxy = ProxyOf(*element) != nullptr;
    return AddElement(*element, bounds);
}

// Derives the clip planes from the range AddElement gathered. Both distances are first brought to
// one exponent, so that from there on their mantissas can be compared and scaled as plain floats.
void ViewGroup::FinalizeNearFar()
{
    nearDist.NormalizeSpace(-1);
    space = nearDist.space();
    farDist.ConvertSpace(space);
    float nearClip = nearDist.size();
    float farClip = farDist.size();

    float fovV = 60.0f;
    float fovH = 60.0f;
    if (View* v = view.get()) {
        fovV = v->camera().fov;
        fovH = v->camera().fovh;
    }
    // A point at distance d on the edge of the field of view lies only d * cos(half angle) deep,
    // so the near plane is pulled in by that factor and the far plane pushed out by it. At 60
    // degrees f is about 0.866: near 1 and far 50 become 0.866 and 57.7.
    const float f = std::cos(std::max(fovH, fovV) * 0.5f * Plat::Mathf::Deg2Rad);
    nearClip *= f;
    farClip /= f;
    // Near never exceeds a thousandth of far: with far at 57.7, a near of 0.866 drops to 0.0577.
    if (nearClip > farClip * 0.001f) nearClip = farClip * 0.001f;
    // Moves to a smaller unit when near is a small fraction. If Log10ToInt gives -2 for 0.0577, p
    // is 1 and the scale 10: near becomes 0.577, far 577, and `space` falls by one. The stored
    // distances lose p from the exponent and gain 10^p in the mantissa, so they still mean the
    // same lengths.
    if (!Metrics::IsAboutZero(nearClip) && nearClip > 0.0f && nearClip < 0.1f) {
        const int p = -1 - Metrics::Log10ToInt(nearClip);
        const double scale = std::pow(10.0, p);
        space -= p;
        nearDist.space(nearDist.space() - p);
        farDist.space(farDist.space() - p);
        nearDist.size(static_cast<float>(nearDist.size() * scale));
        farDist.size(static_cast<float>(farDist.size() * scale));
        nearClip = static_cast<float>(nearClip * scale);
        farClip = static_cast<float>(farClip * scale);
    }
    Plat::Camera* cam = camera.get();
    // Tested only now, so `space` and both distances are settled even when the group has no
    // camera.
    if (!cam) return;
    // The platform refuses non-positive or non-finite clip distances; an
    // empty group keeps the camera's previous planes.
    if (std::isfinite(nearClip) && nearClip > 0.0f && std::isfinite(farClip) && farClip > nearClip) {
        cam->nearClipPlane(nearClip);
        cam->farClipPlane(farClip);
    }
}

void ViewGroup::OnPreRenderCamera(Plat::Camera& renderCamera)
{
    View* v = view.get();
    Engine* engine = v ? v->engine.get() : nullptr;
    if (!engine || !engine->isActiveAndEnabled() || !engine->autoUpdate || isProxy()) return;
    // The group's lights share one shadow mode, the highest that a light-using element asks for,
    // ranked by enum value; Soft ends the search. The cast hands the number straight over, so
    // Element::LightShadows and Plat::LightShadows must number their modes alike.
    if (!lights.empty()) {
        Element::LightShadows strongest = Element::LightShadows::None;
        for (Element* e : elements) {
            if (!e || !e->useLight()) continue;
            if (static_cast<int>(e->lightShadows()) > static_cast<int>(strongest)) strongest = e->lightShadows();
            if (strongest == Element::LightShadows::Soft) break;
        }
        for (Plat::Light* light : lights) light->shadows = static_cast<Plat::LightShadows>(strongest);
    }
    for (Element* e : elements) {
        if (e) e->OnPreRenderCamera(renderCamera);
    }
}

void ViewGroup::OnPostRenderCamera(Plat::Camera& renderCamera)
{
    View* v = view.get();
    Engine* engine = v ? v->engine.get() : nullptr;
    if (!engine || !engine->isActiveAndEnabled() || !engine->autoUpdate || isProxy()) return;
    for (Element* e : elements) {
        if (e) e->OnPostRenderCamera(renderCamera);
    }
}

void ViewGroup::SetVRScale(float scale)
{
    if (!std::isfinite(scale)) return;
    if (Plat::Transform* holder = cameraHolder.get()) holder->localScale(Plat::Vector3(scale, scale, scale));
}

// ---- Lights ---------------------------------------------------------------------

void ViewGroup::FindLightReceivingChilds(Element* parent, std::vector<Element*>& list)
{
    FindLightReceivingChilds(parent, list, 0);
}

void ViewGroup::FindLightReceivingChilds(Element* parent, std::vector<Element*>& list, int depth)
{
    // The depth limit bounds the recursion however the childs lists are linked. A child that does
    // not use light is not listed, but its own children are still searched.
    if (!parent || depth >= Element::kMaxTreeDepth) return;
    for (std::size_t i = 0; i < parent->childs.size(); ++i) {
        Element* child = parent->childs[i].get();
        if (!child) continue;
        if (child->useLight()) list.push_back(child);
        FindLightReceivingChilds(child, list, depth + 1);
    }
}

ViewGroup::LightSource* ViewGroup::FindLightSourceByElement(const Element* element)
{
    if (!element) return nullptr;
    for (LightSource* source : lightSources) {
        const Element* e = source->element.get();
        // An equal id counts as a match even when the object differs, so a source can be found
        // again through another element object with the same id.
        if (e && (e == element || e->id == element->id)) return source;
    }
    return nullptr;
}

ViewGroup::LightSource* ViewGroup::FindOrCreateLightSourceByElement(Element* element)
{
    LightSource* source = FindLightSourceByElement(element);
    if (!source) source = AddLightSouce();
    // Written for a found source too, because the match may have been by id and the source must
    // point at the element passed in now. The intensities are left for the caller to set.
    source->element = element;
    return source;
}

ViewGroup::LightSource* ViewGroup::AddLightSouce()
{
    LightSource* source = nullptr;
    if (!lightSourcesPool.empty()) {
        source = lightSourcesPool.back();
        lightSourcesPool.pop_back();
    } else {
        // The store holds each source by unique_ptr, so its growth moves only the owning pointers
        // and the raw pointers in lightSources and lightSourcesPool stay valid.
        lightSourceStore_.push_back(std::make_unique<LightSource>());
        source = lightSourceStore_.back().get();
    }
    lightSources.push_back(source);
    return source;
}

void ViewGroup::InitLights()
{
    lightReceivers.clear();
    lightChildsReceivingLight.clear();
    lightSourceElements_.clear();
    // The light-emitting elements are picked here too, so the far-to-near
    // pass does not walk the group again.
    // The elements' order lines are asked for a few ahead.
    constexpr std::size_t kAhead = 16;
    Element* const* const list = elements.data();
    const std::size_t count = elements.size();
    // Asks for the first 16, after which each step of the main loop asks for one more. With 40
    // elements this covers 0 to 15, and steps 0 to 23 cover 16 to 39, so each is requested once.
    for (std::size_t i = 0; i < kAhead && i < count; ++i) ViewPrefetch::OrderLine(list[i]);
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) ViewPrefetch::OrderLine(list[i + kAhead]);
        Element* const e = list[i];
        if (!e) continue;
        if (UsesLight(*e)) lightReceivers.push_back(e);
        if (EmitsLight(*e) && e->view) lightSourceElements_.push_back(e);
    }
    // The lit descendants of the light sources held now are walked only when
    // a point light needs its range (the walk reaches every satellite of the
    // Earth).
    lightChildsFound_ = false;
    lightChildsSources_.clear();
    for (LightSource* source : lightSources) {
        // A source has to be marked again by one of the two passes, or FinalizeLights retires it.
        source->checkActive = false;
        lightChildsSources_.emplace_back(source->element.get());
    }
}

// The first point light of the frame pays for the walk and later ones reuse the list. A descendant
// reached from two sources appears twice, which does not matter to PlaceLight, as it takes only
// the largest distance.
const std::vector<Element*>& ViewGroup::LightChildsReceivingLight()
{
    if (!lightChildsFound_) {
        lightChildsFound_ = true;
        lightChildsReceivingLight.clear();
        for (const Plat::Ref<Element>& source : lightChildsSources_) {
            FindLightReceivingChilds(source.get(), lightChildsReceivingLight);
        }
    }
    return lightChildsReceivingLight;
}

// Groups have to be handled from the farthest to the nearest, since each starts from the
// intensityOnCamera its farther neighbour ended with. intensityInGroup is the light that arrives
// here, intensityOnCamera what remains after this group's elements.
void ViewGroup::ProcessLightsFromFarToNear(ViewGroup* farther)
{
    if (farther) {
        for (LightSource* far : farther->lightSources) {
            if (!far->checkActive || !far->element) continue;
            LightSource* here = FindOrCreateLightSourceByElement(far->element.get());
            here->intensityInGroup = far->intensityOnCamera;
            here->intensityOnCamera = far->intensityOnCamera;
            here->checkActive = true;
        }
    }
    // Comes after the carried sources so that an emitter in this very group is put back to full
    // strength, whatever was carried in for it.
    for (Element* e : lightSourceElements_) {
        LightSource* here = FindOrCreateLightSourceByElement(e);
        here->intensityInGroup = 1.0f;
        here->intensityOnCamera = 1.0f;
        here->checkActive = true;
    }
    for (std::size_t i = lightSources.size(); i-- > 0;) {
        LightSource* source = lightSources[i];
        Element* sourceElement = source->element.get();
        if (!sourceElement) continue;
        for (Element* e : elements) {
            if (!e || e == sourceElement || e->id == sourceElement->id) continue;
            const float v =
                Plat::Mathf::Clamp01(1.0f - e->CalculateLightOcclusionIntensity(sourceElement->viewPosition()));
            // Keeps the minimum, not the product. A source arriving at 0.7 that meets an occlusion
            // of 0.4 leaves at 0.6; an occlusion of 0.2 gives 0.8 and changes nothing.
            if (v < source->intensityOnCamera) source->intensityOnCamera = v;
            if (source->intensityOnCamera <= 0.0f) break;
        }
    }
}

// Lets a source in a nearer group light the farther ones. Going from the nearest group outwards
// hands a source on step by step, because the marks set here are what the next group reads. A
// source this group already holds keeps its own intensities.
void ViewGroup::ProcessLightsFromNearToFar(ViewGroup* nearer)
{
    if (!nearer) return;
    for (LightSource* near : nearer->lightSources) {
        if (!near->checkActive || !near->element) continue;
        LightSource* here = FindLightSourceByElement(near->element.get());
        if (!here) {
            here = AddLightSouce();
            here->element = near->element.get();
            // Takes the strength from before the nearer group's elements dimmed it, since those
            // elements are not between the source and this group.
            here->intensityInGroup = near->intensityInGroup;
            here->intensityOnCamera = near->intensityInGroup;
        }
        here->checkActive = true;
    }
}

void ViewGroup::FinalizeLights()
{
    lights.clear();
    // Without receivers, or for a proxy group, held lights go back to the pool, while marked
    // sources stay listed with their intensities.
    const bool lighting = !lightReceivers.empty() && !isProxy();
    // Runs backwards because a retired source is erased at i, which shifts only entries already
    // visited.
    for (std::size_t i = lightSources.size(); i-- > 0;) {
        LightSource* source = lightSources[i];
        if (lighting && source->checkActive && source->element) {
            Plat::Light* light = source->light.get();
            if (!light) {
                if (!lightsPool.empty()) {
                    light = lightsPool.back();
                    lightsPool.pop_back();
                } else {
                    Plat::SceneObject* object = Plat::SceneObject::Create("Light", &sceneObject());
                    light = object->AddComponent<Plat::Light>();
                }
                if (Plat::Camera* cam = camera.get()) light->cullingMask = cam->cullingMask;
                light->sceneObject().SetAsLastSibling();
                source->light = light;
            }
            SetActiveIfDifferent(light->sceneObject(), true);
            Rename(light->sceneObject(), "Light_", source->element->id);
            // Uses the strength arriving at the group; the value dimmed by its own elements is
            // meant for the next nearer group.
            light->intensity = source->intensityInGroup;
            lights.push_back(light);
        } else if (Plat::Light* light = source->light.get()) {
            lightsPool.push_back(light);
            SetActiveIfDifferent(light->sceneObject(), false);
            Rename(light->sceneObject(), "LightPool", "");
            source->light = nullptr;
        }
        if (!source->checkActive || !source->element) {
            source->element = nullptr;
            source->intensityInGroup = 0.0f;
            source->intensityOnCamera = 0.0f;
            source->checkActive = false;
            if (Plat::Light* light = source->light.get()) {
                lightsPool.push_back(light);
                SetActiveIfDifferent(light->sceneObject(), false);
                Rename(light->sceneObject(), "LightPool", "");
                source->light = nullptr;
            }
            lightSourcesPool.push_back(source);
            lightSources.erase(lightSources.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (lighting) {
        // Each source still listed here has both an element and a light, because the loop above
        // retired the others.
        for (LightSource* source : lightSources) PlaceLight(*source);
    }
    if (isProxy()) {
        // isProxy guarantees exactly one element and that it is not null, so the index needs no
        // further test.
        Element* proxyElement = elements[0];
        for (LightSource* source : lightSources) {
            if (!source->element) continue;
            const float v = Plat::Mathf::Clamp01(
                1.0f - proxyElement->CalculateLightOcclusionIntensity(source->element->viewPosition()));
            if (v < source->intensityOnCamera) source->intensityOnCamera = v;
        }
    }
}

// Chooses between a directional and a point light, then places it. Parallel rays serve only when
// the receivers lie close together as seen from the light and the light is far away compared with
// their size.
void ViewGroup::PlaceLight(LightSource& source)
{
    Plat::Light* light = source.light.get();
    Element* sourceElement = source.element.get();
    if (!light || !sourceElement) return;
    const MSpace& lp = sourceElement->viewPosition();

    bool point = false;
    if (lightReceivers.size() > 1) {
        const MSpace& first = lightReceivers[0]->viewPosition();
        MSpace::Distance(first, lp, lightReceiverDistanceToLight);
        const float d = lightReceiverDistanceToLight.size();
        const int dSpace = lightReceiverDistanceToLight.space();
        for (std::size_t j = 1; j < lightReceivers.size() && !point; ++j) {
            const float spread = MSpace::Distance(first, lightReceivers[j]->viewPosition(), dSpace);
            // Spread and distance share the exponent dSpace, so their ratio has no unit. At a
            // distance of 100, a spread of 12 gives 0.104 and selects a point light, while 11
            // gives 0.095 and does not.
            if (d > 0.0f && spread * 0.8660254f / d > 0.1f) point = true;
        }
    }
    if (!point) {
        for (Element* receiver : lightReceivers) {
            MSpace::Distance(receiver->viewPosition(), lp, lightReceiverDistanceToLight);
            const float r = receiver->radius().GetSize(lightReceiverDistanceToLight.space());
            // One receiver closer to the light than 1000 of its own radii is enough: with radius
            // 1, a light at 900 becomes a point light and one at 1500 stays directional.
            if (lightReceiverDistanceToLight.size() < r * 1000.0f) {
                point = true;
                break;
            }
        }
    }

    Plat::Transform& t = light->sceneObject().transform();
    if (!point) {
        light->type = Plat::LightType::Directional;
        // An element stands at its negated view position, so this vector runs from the light to
        // the camera, the way the light travels. A source at view position (0, 0, -5) stands at
        // (0, 0, 5) and shines along (0, 0, -1). A zero vector has no direction and falls back to
        // the identity rotation.
        const Plat::Vector3 direction = lp.vector().normalized();
        const Plat::Quaternion rotation =
            direction.sqrMagnitude() > 0.0f ? Plat::Quaternion::LookRotation(direction) : Plat::Quaternion::identity;
        t.rotation(rotation);
        t.position(rotation * Plat::Vector3::back);
    } else {
        light->type = Plat::LightType::Point;
        // Measured in the group's unit, so FinalizeNearFar has to settle `space` before lights are
        // placed.
        const Plat::Vector3 lightVector = lp.GetVector(space);
        t.position(-lightVector);
        t.rotation(Plat::Quaternion::identity);
        float range = 0.0f;
        for (Element* child : LightChildsReceivingLight()) {
            const float d = (child->viewPosition().GetVector(space) - lightVector).magnitude();
            if (d > range) range = d;
        }
        // Ten times the distance to the farthest lit descendant: 40 units give a range of 400.
        light->range = range * 10.0f;
    }
    t.localScale(Plat::Vector3::one);
}

}  // namespace Caelix
