/*
 * Turns the lit sources of the nearest non-proxy view group into flares held by a batch. The
 * add-on's per-frame pass fills pool slots from the front with sources, releases the slots left
 * over, then lets each flare work out its own position, size and strength. That step shows or
 * hides the flare's node, and the node's active state decides whether the flare is handed to the
 * batch. The late update repeats only the placing step; both passes share one frame stamp, so the
 * occlusion fade advances at most once a frame between them.
 */
#include "view_addons/overlays/LensFlares.h"

#include "engine/Element.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/ViewGroup.h"
#include "platform/core/FieldList.h"
#include "platform/core/Instantiate.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/draw/LensFlareBatch.h"
#include "platform/math/Mathf.h"
#include "platform/xr/XRDisplay.h"
#include "sky/StarsGroup.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Caelix::ViewAddons::LensFlares {

using Plat::Mathf;
using Plat::Vector3;

namespace {

// Works on mantissa and exponent apart, so a distance too large for a float still has a usable
// logarithm: 1.5 x 10^11 gives 0.176 + 11 = 11.176.
float Log10Of(const MDist& d) { return std::log10(d.size()) + static_cast<float>(d.space()); }

}  // namespace

// ---- LensFlare -------------------------------------------------------------------

LensFlare::LensFlare() = default;

// Hands out a reference to one static shared by all flares, so the interface installs its test by
// assigning through it.
LensFlare::UIHitTest& LensFlare::uiHitTest()
{
    static UIHitTest test = nullptr;
    return test;
}

float LensFlare::SizeFactor(float d, float e, float scale)
{
    const float k = View::Camera::QuadDistance(1.0f, 60.0f);
    // World size grows with d, so the size on screen falls only with this denominator: for a fixed
    // e it is 3 at d = 100 e k and 4 ten times farther out.
    float denominator = std::log10(d) - std::log10(e * k) + 1.0f;
    // The negated test also catches NaN, as when d and e are both zero.
    if (!(denominator >= kMinSizeDenominator)) denominator = kMinSizeDenominator;
    const float f = d / k * scale / denominator;
    return std::isfinite(f) ? f : 0.0f;
}

float LensFlare::DistanceFade(const MDist& viewDistance, const MDist& clip)
{
    const float h = Log10Of(viewDistance);
    const float l = Log10Of(clip);
    // For a clip distance of 10^15 the fade starts at 10^11; at 10^13 it is (13 - 11) / 4 = 0.5,
    // which halves the flare's size.
    return Mathf::Clamp01((h - (l - 4.0f)) / 4.0f);
}

bool LensFlare::CheckOverUI()
{
    const UIHitTest test = uiHitTest();
    Element* e = lightSource.get();
    ViewGroup* group = e ? e->viewGroup.get() : nullptr;
    Plat::Camera* camera = group ? group->camera.get() : nullptr;
    if (!test || !camera) return false;
    // The group's camera stands at the origin: the element's negated view
    // position is where it is drawn.
    const Vector3 p = -e->viewPosition().GetVector(group->space);
    const Vector3 screen =
        camera->WorldToScreenPoint(camera->transform().position() + camera->transform().rotation() * p);
    // A source behind the camera still projects to a screen point, so depth is checked before x
    // and y are trusted.
    if (!(screen.z > 0.0f)) return false;
    return test(Plat::Vector2(screen.x, screen.y));
}

void LensFlare::FinalizeFlare()
{
    LensFlaresAddon* owner = control.get();
    Element* e = lightSource.get();
    ViewGroup* own = e ? e->viewGroup.get() : nullptr;
    Plat::LensFlareBatch* batch = owner ? owner->flareBatch.get() : nullptr;
    Plat::Camera* flareCamera = batch ? batch->flareCamera.get() : nullptr;
    Plat::SceneObject& node = sceneObject();
    // A released flare has no source and ends here; a missing add-on, group or flare camera hides
    // the node in the same way.
    if (!owner || !e || !own || !flareCamera) {
        if (node.activeSelf()) node.SetActive(false);
        return;
    }
    const float dt = Plat::Time::deltaTime();
    if (owner->enableUIOcclusion) {
        const bool over = CheckOverUI();
        // Covering takes 0.2 s to complete and uncovering 0.1 s: a frame of 0.02 s adds 0.1 or
        // takes away 0.2.
        uiOcclusionPercent = Mathf::Clamp01(uiOcclusionPercent + (over ? dt / 0.2f : -dt / 0.1f));
    } else {
        uiOcclusionPercent = 0.0f;
    }
    const bool stereo = Plat::XRDisplay::enabled();
    const float v = stereo ? LensFlaresAddon::FlareScaleBaseVRMult : 1.0f;

    const int X = own->space;
    const Vector3 P = -e->viewPosition().GetVector(X);
    const float m = P.magnitude();
    const float r = e->radius().GetSize(X);
    const MDist& eyes = owner->eyesScale;
    const float eyesSize = eyes.size() != 0.0f ? eyes.size() : 1.0f;
    const Vector3 Q = -e->viewPosition().GetVector(eyes.space()) / eyesSize;
    const float dq = Q.magnitude();
    // The one percent margins keep a clamped flare strictly between the clip planes.
    const float far = 0.99f * flareCamera->farClipPlane();
    const float near = 1.01f * flareCamera->nearClipPlane();
    Vector3 position = Q;
    float radius = e->radius().GetSize(eyes.space()) / eyesSize;
    float d = dq;
    // Beyond either plane the flare moves along its line of sight to distance L, and its radius
    // shrinks or grows by the same L / m. The ratio of distance to radius is unchanged, so
    // SizeFactor gives the same size on screen: with far = 990, a radius of 7 x 10^8 at 1.5 x
    // 10^11 becomes 4.62 at 990. The test on m avoids dividing by zero for a source at the camera.
    if ((dq > far || dq < near) && m > 0.0f) {
        const float L = dq > far ? far : near;
        position = P * (L / m);
        radius = r * L / m;
        d = L;
    }
    const float f = SizeFactor(d, radius, v * lightIntensity * owner->flareScale);

    // The element's own limit (the Sun's is not its walk's range).
    const MDist& limit = e->_viewDistanceMax;
    const MDist& starClip = Stars::StarsControl::ClipDistanceSpaceZ;
    // A limit of size zero counts as none; otherwise the nearer of the two distances applies.
    clipDistance.CopyFrom(limit.size() > 0.0f && limit < starClip ? limit : starClip);
    const MDist viewDistance(e->viewPosition().vector().magnitude(), e->viewPosition().space());
    const float fade = DistanceFade(viewDistance, clipDistance);
    const float s = (1.0f - fade) * f;
    // Half covered gives a factor of 0.675, midway between 1 and 0.35.
    flareIntensity = owner->flareOpacity * lightIntensity *
                     Mathf::Lerp(1.0f, 1.0f - LensFlaresAddon::UIOcclusionWeight, uiOcclusionPercent);
    // Reached at the clip distance, where the fade is 1 and s is 0. The negated tests hide the
    // flare on NaN too.
    if (!(s > 0.0f) || !(flareIntensity > 0.0f)) {
        if (node.activeSelf()) node.SetActive(false);
        return;
    }
    node.transform().position(position);
    node.transform().localScale(Vector3(s, s, s));
    if (ViewGroup* nearest = viewGroupNearest.get(); nearest && node.layer() != nearest->layer) {
        node.layer(nearest->layer);
    }
    if (!node.activeSelf()) node.SetActive(true);
    if (!flare) flare = node.GetComponent<Plat::LensFlare>();
    if (Plat::LensFlare* pf = flare.get()) {
        // Only alpha is written, so the tint's own colour survives.
        Plat::Color c = pf->globalTintColor;
        c.a = flareIntensity * 0.7f;
        pf->globalTintColor = c;
    }
}

void LensFlare::Describe(Plat::FieldList& f) { (void)f; }

// ---- LensFlaresAddon -------------------------------------------------------------

LensFlaresAddon::LensFlaresAddon() = default;

void LensFlaresAddon::Register()
{
    ViewAddon::Register();
    flareBatch = flareBatchMain.get();
    if (Plat::Transform* holder = flareHolderMain.get()) holder->sceneObject().SetActive(true);
    if (Plat::LensFlareBatch* headset = flareBatchHeadset.get()) headset->sceneObject().SetActive(false);
    if (View* v = view.get()) {
        // Removing the handler first keeps a repeated Register from subscribing twice.
        v->onUpdateView_AfterLightsReady -= {this, &LensFlaresAddon::AfterLightsReady};
        v->onUpdateView_AfterLightsReady += {this, &LensFlaresAddon::AfterLightsReady};
    }
}

void LensFlaresAddon::Unregister()
{
    ViewAddon::Unregister();
    if (View* v = view.get()) v->onUpdateView_AfterLightsReady -= {this, &LensFlaresAddon::AfterLightsReady};
    ClearFlares();
}

// Parks a flare without giving up its slot in the pool. Clearing the source makes a later
// FinalizeFlare keep it hidden.
void LensFlaresAddon::Release(LensFlare& f)
{
    f.sceneObject().name = "FlarePool";
    if (f.sceneObject().activeSelf()) f.sceneObject().SetActive(false);
    f.lightSource = nullptr;
    if (Plat::LensFlareBatch* batch = flareBatch.get()) {
        if (!f.flare) f.flare = f.sceneObject().GetComponent<Plat::LensFlare>();
        if (Plat::LensFlare* pf = f.flare.get()) batch->RemoveFlare(*pf);
    }
}

// Slots below activeFlaresCount are in use and those above are parked, so only the former need
// releasing.
void LensFlaresAddon::ClearFlares()
{
    for (int i = 0; i < activeFlaresCount && i < static_cast<int>(flares.size()); ++i) {
        if (LensFlare* f = flares[static_cast<std::size_t>(i)].get()) Release(*f);
    }
    if (Plat::LensFlareBatch* batch = flareBatch.get()) {
        if (batch->sceneObject().activeSelf()) batch->sceneObject().SetActive(false);
    }
    activeFlaresCount = 0;
}

void LensFlaresAddon::AfterLightsReady()
{
    const std::int64_t frame = Plat::Time::frameCount();
    // The stamp is taken before any early return, so LateUpdate also skips this frame when there
    // was nothing to assign.
    if (frame == updateFrame) return;
    updateFrame = frame;
    View* v = view.get();
    if (!v) return;
    if (v->groups.empty()) {
        ClearFlares();
        return;
    }
    ViewGroup* G = nullptr;
    for (ViewGroup* g : v->groupsSortedByDistance) {
        if (g && !g->isProxy()) {
            G = g;
            break;
        }
    }
    if (!G) return;
    ViewGroup* first = v->groupsSortedByDistance.empty() ? nullptr : v->groupsSortedByDistance.front();
    int used = 0;
    for (ViewGroup::LightSource* S : G->lightSources) {
        if (!S) continue;
        Element* e = S->element.get();
        if (!(S->intensityOnCamera > 0.0f) || !e) continue;
        float I = S->intensityOnCamera;
        // When proxy groups sort ahead of G, the frontmost group's intensity for the same element
        // replaces G's, if it has one.
        if (first && first != G) {
            if (ViewGroup::LightSource* firstS = first->FindLightSourceByElement(e)) I = firstS->intensityOnCamera;
        }
        LensFlare* f = nullptr;
        if (used < static_cast<int>(flares.size())) {
            f = flares[static_cast<std::size_t>(used)].get();
        } else if (LensFlare* proto = flareProtoform.get()) {
            // The pool grows only when its slots run out; the new flare lands at index used, which
            // keeps the active slots contiguous.
            f = Plat::Instantiate(*proto, &sceneObject());
            if (f) {
                f->control = this;
                flares.emplace_back(f);
            }
        }
        // Without a flare to give, the remaining sources go without one this frame.
        if (!f) break;
        ++used;
        f->sceneObject().name = "Flare_" + e->id;
        f->lightSource = e;
        f->viewGroupNearest = G;
        f->lightIntensity = I;
    }
    // Going from three sources to one releases slots 1 and 2. This must run before
    // activeFlaresCount is overwritten, since the old count marks the end of the range.
    for (int i = used; i < activeFlaresCount && i < static_cast<int>(flares.size()); ++i) {
        if (LensFlare* f = flares[static_cast<std::size_t>(i)].get()) Release(*f);
    }
    activeFlaresCount = used;

    Plat::LensFlareBatch* batch = flareBatch.get();
    bool added = false;
    for (int i = 0; i < activeFlaresCount; ++i) {
        LensFlare* f = flares[static_cast<std::size_t>(i)].get();
        if (!f) continue;
        f->FinalizeFlare();
        // FinalizeFlare has just set the active state, so a faded or fully dimmed flare is not
        // added.
        if (!f->sceneObject().activeSelf() || !batch) continue;
        if (!f->flare) f->flare = f->sceneObject().GetComponent<Plat::LensFlare>();
        if (Plat::LensFlare* pf = f->flare.get()) {
            batch->AddFlare(*pf);
            added = true;
        }
    }
    if (!batch) return;
    // The batch's object is active only while at least one flare was added in this pass.
    if (batch->sceneObject().activeSelf() != added) batch->sceneObject().SetActive(added);
    // The flat screen: the batch's parent keeps no rotation of its own.
    if (Plat::SceneObject* parent = batch->sceneObject().parent()) {
        parent->transform().localRotation(Plat::Quaternion::identity);
    }
    if (added && batch->GetGameCamera() != G->camera.get()) batch->SetGameCamera(G->camera.get());
}

// Assignments, intensities and batch membership stay as the last AfterLightsReady left them.
void LensFlaresAddon::LateUpdate()
{
    if (!registered) return;
    const std::int64_t frame = Plat::Time::frameCount();
    if (frame == updateFrame) return;
    updateFrame = frame;
    for (int i = 0; i < activeFlaresCount && i < static_cast<int>(flares.size()); ++i) {
        if (LensFlare* f = flares[static_cast<std::size_t>(i)].get()) f->FinalizeFlare();
    }
}

void LensFlaresAddon::Describe(Plat::FieldList& f)
{
    ViewAddon::Describe(f);
    f.Add("flareProtoform", &LensFlaresAddon::flareProtoform);
    f.Add("flareHolderMain", &LensFlaresAddon::flareHolderMain);
    f.Add("flareHolderHeadset", &LensFlaresAddon::flareHolderHeadset);
    f.Add("flareBatchMain", &LensFlaresAddon::flareBatchMain);
    f.Add("flareBatchHeadset", &LensFlaresAddon::flareBatchHeadset);
    f.Add("flareScale", &LensFlaresAddon::flareScale);
    f.Add("flareOpacity", &LensFlaresAddon::flareOpacity);
    f.Add("enableUIOcclusion", &LensFlaresAddon::enableUIOcclusion);
}

}  // namespace Caelix::ViewAddons::LensFlares
