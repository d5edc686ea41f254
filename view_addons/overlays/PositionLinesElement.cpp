// One position line: its three legs from the focus to the target, their
// growth and opacity, and its labels.
#include "view_addons/overlays/PositionLines.h"

#include "engine/Body.h"
#include "engine/ElementGroup.h"
#include "engine/ModelParticle.h"
#include "engine/Protoforms.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/ViewGroup.h"
#include "engine/base/Metrics.h"
#include "platform/core/FieldList.h"
#include "platform/core/Instantiate.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/Line3D.h"
#include "platform/math/Color32.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "sky/DSO.h"
#include "sky/StarsGroup.h"
#include "view_addons/enablers/DSOEnabler.h"
#include "view_addons/topics/DSOTopics.h"
#include "view_addons/topics/BodyTopics.h"
#include "view_addons/overlays/PositionLineCandidates.h"
#include "view_addons/topics/ScreenTopicsAddon.h"
#include "view_addons/topics/StarTopics.h"
#include "view_addons/interact/ViewAddonsList.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

namespace Caelix::ViewAddons::PositionLines {

using Plat::Mathf;
using Plat::Quaternion;
using Plat::Vector3;
using LineTarget = PositionLinesAddon::LineTarget;

namespace {

// Null when the view is null, has no add-on list, or holds something other than a
// ScreenTopicsAddon there, so callers test a single pointer instead of the whole chain.
ScreenTopics::ScreenTopicsAddon* TopicsOf(View* view)
{
    ViewAddonsList* list = view ? ViewAddonsList::ForView(view) : nullptr;
    return list ? dynamic_cast<ScreenTopics::ScreenTopicsAddon*>(list->screenTopics.get()) : nullptr;
}

DSOEnabler* DSOEnablerOf(View* view)
{
    ViewAddonsList* list = view ? ViewAddonsList::ForView(view) : nullptr;
    return list ? dynamic_cast<DSOEnabler*>(list->dsoEnabler.get()) : nullptr;
}

}  // namespace

// ---- PositionLinesElement --------------------------------------------------------

PositionLinesElement::PositionLinesElement() = default;
PositionLinesElement::~PositionLinesElement() = default;

// Takes a new or pooled element into use. The target is copied first because the id, radius,
// points and materials are all read from it. Growth is not reset here; a reused element relies on
// ClearLineElement having put showPercent back to 0.
void PositionLinesElement::Init(PositionLinesAddon& owner, const LineTarget& target, View& v)
{
    control = &owner;
    lineTarget.CopyFrom(target);
    viewLast = &v;
    id = "PositionLine_" + lineTarget.target.GetID();
    sceneObject().name = id;
    _position.Clear();
    // The length of the offset becomes the element's radius in the same space exponent: an offset
    // of (3, 0, 4) gives radius 5. That scale restores the distance which the unit points leave
    // out.
    _radius = MDist(lineTarget.position.vector().magnitude(), lineTarget.position.space());
    // Must be set before UpdatePoints, which reads it to choose the frame. If it is true, the
    // parent must already be set too, since FocusRotationInverse looks up the focus through
    // parentTarget() and falls back to identity without one.
    includeParentRotation = v.target().includeFocusRotation;
    UpdatePoints();
    const bool messier = lineTarget.type == LineTarget::Type::Messier;
    materialDef = messier ? owner.materialTypeMessier : owner.materialTypeStar;
    materialSel = owner.materialSel;
    labelShown_ = false;
}

Quaternion PositionLinesElement::FocusRotationInverse() const
{
    Element* focus = parentTarget().GetElementOrCreatedGroupKeyElement();
    return focus ? Quaternion::Inverse(focus->rotation()) : Quaternion::identity;
}

// Turns the stored offset into local points. The offset is focus minus target, so it is negated to
// point at the target: (-3, -4, 0) gives target (0.6, 0.8, 0) and foot (0.6, 0, 0). With the focus
// rotation included, the direction is first brought into the focus's own frame, so that y = 0
// there is the reference plane.
void PositionLinesElement::UpdatePoints()
{
    Vector3 d = -lineTarget.position.vector().normalized();
    if (includeParentRotation) d = FocusRotationInverse() * d;
    points[2] = d;
    points[1] = Vector3(d.x, 0.0f, d.z);
    points[0] = Vector3::zero;
    updateLinePoints = true;
}

// Labels go first, while lineTarget still names the old target; the next Init overwrites it. The
// particle is kept for reuse, and showPercent at 0 makes the next target grow from the focus.
void PositionLinesElement::ClearLineElement()
{
    sceneObject().name = "PositionLine_PoolItem";
    ClearLabels();
    DestroyLines();
    showPercent = 0.0f;
    lineTargetVisible = false;
    ClearParent();
    if (sceneObject().activeSelf()) sceneObject().SetActive(false);
}

// Works through viewLast rather than the current view, so the labels can still be found when the
// element is no longer attached. The element itself is the key under which the topic add-ons
// registered the labels, so its pointer must match the one used in UpdateLabels.
void PositionLinesElement::ClearLabels()
{
    View* v = viewLast.get();
    if (!v) return;
    if (lineTarget.type == LineTarget::Type::Messier) {
        if (DSOEnabler* enabler = DSOEnablerOf(v)) {
            if (Element* e = lineTarget.target.GetElement()) enabler->ReenableIDs(e->id, false);
        }
    }
    if (ScreenTopics::ScreenTopicsAddon* topics = TopicsOf(v)) {
        if (lineTarget.type == LineTarget::Type::Messier) {
            if (auto* dso = topics->dsoTopics.get()) dso->ClearDSOManual(this);
        } else if (lineTarget.type == LineTarget::Type::StarGeneric) {
            // UpdateLabels registers this type with either the bodies or the stars, depending on
            // whether an element existed at that moment. That may have changed since, so both are
            // cleared.
            if (auto* bodies = topics->bodyTopics.get()) bodies->ClearBodyIDsManual(this);
            if (auto* stars = topics->starTopics.get()) stars->ClearStarIDsManual(this);
        } else if (lineTarget.type == LineTarget::Type::Star) {
            if (auto* stars = topics->starTopics.get()) stars->ClearStarIDsManual(this);
        }
    }
    labelShown_ = false;
}

// Acts only when the wanted state differs from labelShown_, so the label add-ons are called once
// per crossing of the threshold and not every frame.
void PositionLinesElement::UpdateLabels(bool shown)
{
    if (shown == labelShown_) return;
    View* v = viewLast.get();
    if (!shown) {
        ClearLabels();
        return;
    }
    labelShown_ = true;
    ScreenTopics::ScreenTopicsAddon* topics = TopicsOf(v);
    const Element::Target& t = lineTarget.target;
    switch (lineTarget.type) {
    case LineTarget::Type::Messier: {
        Element* e = t.GetElement();
        DeepSpace::DSO* d = e ? e->dso() : nullptr;
        if (!d) break;
        if (DSOEnabler* enabler = DSOEnablerOf(v)) enabler->ReenableIDs(d->id, true);
        if (auto* dso = topics ? topics->dsoTopics.get() : nullptr) dso->AddDSOManual(this, d);
        break;
    }
    case LineTarget::Type::StarGeneric:
        // A target that resolves to an element is labelled as a body by its id. Only one that is
        // still a bare group entry is labelled by its star key.
        if (Element* e = t.GetElementOrCreatedGroupKeyElement()) {
            if (auto* bodies = topics ? topics->bodyTopics.get() : nullptr) bodies->AddBodyIDManual(this, e->id);
        } else if (t.GetTypeValue() == Element::Target::Type::Group) {
            if (auto* stars = topics ? topics->starTopics.get() : nullptr)
                stars->AddStarIDManual(this, t.GetElementGroupKey());
        }
        break;
    case LineTarget::Type::Star:
        if (auto* stars = topics ? topics->starTopics.get() : nullptr)
            stars->AddStarIDManual(this, t.GetElementGroupKey());
        break;
    case LineTarget::Type::None: break;
    }
}

// Both legs are created and destroyed together, and a null pointer marks them as not made; the
// drawing methods test for that before touching them.
void PositionLinesElement::DestroyLines()
{
    lines[0].reset();
    lines[1].reset();
}

// This is where a faded-out line leaves the view: its target is no longer wanted and its growth is
// back at exactly 0, which the clamp in FinalizeView guarantees. It returns without calling the
// base, so the cleared element does not go on into the attach step.
void PositionLinesElement::BeforeAttachToViewIncludingChilds(View& v)
{
    if (!lineTargetVisible && showPercent == 0.0f) {
        if (PositionLinesAddon* owner = control.get()) {
            owner->ClearLineElement(*this);
            return;
        }
    }
    Element::BeforeAttachToViewIncludingChilds(v);
}

void PositionLinesElement::AttachToView(ElementList& elements, ElementList& lightSources, View& v, const Target* from,
                                        const MSpace& fromViewPosition, const Quaternion& fromViewRotation,
                                        const MSpace& fromPosition, Quaternion addRotation, bool /*attachAllowed*/,
                                        const ViewReadyCallback* callOnViewPositionAndRotationReady)
{
    // The view's rotation setting can change while the line is kept. The points were computed for
    // the other frame, so they are redone before the base class attaches the element.
    if (includeParentRotation != v.target().includeFocusRotation) {
        includeParentRotation = v.target().includeFocusRotation;
        UpdatePoints();
    }
    Element::AttachToView(elements, lightSources, v, from, fromViewPosition, fromViewRotation, fromPosition,
                          addRotation, true, callOnViewPositionAndRotationReady);
    // The stored offset is not in the focus's rotated frame, so the focus's rotation is taken out
    // before the view rotation is applied. UpdatePoints applies the same inverse to the direction,
    // which keeps this position in step with the drawn target point.
    const Quaternion turn = includeParentRotation ? _viewRotation * FocusRotationInverse() : _viewRotation;
    lineTargetViewPosition.CopyFrom(_viewPosition);
    // View positions run from the object towards the camera, as the negation before CheckOnScreen
    // shows. The offset is focus minus target, so adding it to the focus's view position gives the
    // target's without a change of sign.
    lineTargetViewPosition.AddVectorRotated(lineTarget.position, turn);
    const Vector3 p = lineTarget.position.vector();
    lineGroundViewPosition.CopyFrom(_viewPosition);
    lineGroundViewPosition.AddVectorRotated(Vector3(p.x, 0.0f, p.z), lineTarget.position.space(), turn);
    // Only replaced by a real view, so the last one stays available for withdrawing labels.
    if (View* now = view.get()) viewLast = now;
}

// Points ahead of the camera have negative z, so the larger z is nearer: -2 sorts before -5.
// Vectors with different space exponents cannot be compared directly, so both are expressed at the
// middle exponent, for example 4 for exponents 3 and 6.
int PositionLinesElement::ViewDistComparer(const MSpace& a, const MSpace& b)
{
    float za = 0.0f, zb = 0.0f;
    if (a.space() == b.space()) {
        za = a.vector().z;
        zb = b.vector().z;
    } else {
        const int mid = (a.space() + b.space()) / 2;
        za = a.GetVector(mid).z;
        zb = b.GetVector(mid).z;
    }
    return za > zb ? -1 : (za < zb ? 1 : 0);
}

// Sets the depth range this line needs, or returns false when none of its three points is on
// screen or the farthest is not in front of the camera.
bool PositionLinesElement::UpdateViewNearFar(View& v)
{
    linePointsViewPosition[0].CopyFrom(_viewPosition);
    linePointsViewPosition[1].CopyFrom(lineGroundViewPosition);
    linePointsViewPosition[2].CopyFrom(lineTargetViewPosition);
    bool any = false;
    for (const MSpace& p : linePointsViewPosition) {
        if (v.camera().CheckOnScreen(-p.vector())) any = true;
    }
    if (!any) return false;
    // After the sort the array runs from nearest to farthest, and its indices no longer mean
    // focus, foot and target. It is refilled at the top of each call.
    std::sort(linePointsViewPosition.begin(), linePointsViewPosition.end(),
              [](const MSpace& a, const MSpace& b) { return ViewDistComparer(a, b) < 0; });
    const MSpace& first = linePointsViewPosition[0];
    const MSpace& last = linePointsViewPosition[2];
    // Ten percent is left at either end, with the sign flipped to a positive distance: z of -10
    // gives near 9, and z of -40 gives far 44.
    viewNear = MDist(first.vector().z * -0.9f, first.space());
    viewFar = MDist(last.vector().z * -1.1f, last.space());
    if (!(viewFar.size() > 0.0f)) return false;
    // The nearest point can lie behind the camera while the farthest is in front, which makes near
    // zero or negative. It is then placed four exponent steps below far, so the range stays
    // positive. The negated comparison catches NaN as well.
    if (!(viewNear.size() > 0.0f)) viewNear = MDist(viewFar.size(), viewFar.space() - 4);
    return true;
}

// Growth follows the combined length of both legs, so the tip moves at one speed round the corner.
// With legs of 0.6 and 0.8 the split is about 0.43; at s = 0.5 the plane leg is complete and the
// rising leg has covered 0.125 of its length, 0.1. Until the split is reached, the second leg is
// collapsed onto the tip.
std::array<Vector3, 4> PositionLinesElement::GrowLegs(const Vector3& p0, const Vector3& p1, const Vector3& p2, float s)
{
    const float a = (p0 - p1).magnitude();
    const float b = (p1 - p2).magnitude();
    const float sum = a + b;
    // A zero total length returns here, before the divisions. If just one leg is empty, the
    // branches below never divide by its share.
    if (s >= 1.0f || !(sum > 0.0f)) return {p0, p1, p1, p2};
    const float split = a / sum;
    if (s < split) {
        const Vector3 v = Vector3::Lerp(p0, p1, s / split);
        return {p0, v, v, v};
    }
    const Vector3 v = Vector3::Lerp(p1, p2, (s - split) / (b / sum));
    return {p0, p1, p1, v};
}

// Returns with updateLinePoints still set when the lines are not made, so the update stays pending
// until they exist.
void PositionLinesElement::UpdateLinePoints()
{
    if (!lines[0] || !lines[1]) return;
    updateLinePoints = false;
    const std::array<Vector3, 4> g = GrowLegs(points[0], points[1], points[2], showPercent);
    lines[0]->SetPoint(0, g[0]);
    lines[0]->SetPoint(1, g[1]);
    lines[1]->SetPoint(0, g[2]);
    lines[1]->SetPoint(1, g[3]);
}

PositionLinesElement::LegOpacity PositionLinesElement::LegOpacities(const PositionLinesAddon& a, const Vector3& w0,
                                                                    const Vector3& w1, const Vector3& w2,
                                                                    float showPercent, bool highlighted)
{
    const Vector3 n = (w2 - w1).normalized();
    // The point of the plane through w0 with normal n nearest the origin.
    const Vector3 k = n * Vector3::Dot(w0, n);
    // 0 when the rising leg runs along the scene's up axis, 1 when it is at right angles to it.
    const float tilt = 1.0f - std::fabs(Vector3::Dot(n, Vector3::up));
    // Compares two directions at the focus: 1 when the foot lies towards the plane's point nearest
    // the viewer, -1 when it lies directly away. These select alphaOnPlaneFront and
    // alphaOnPlaneBack; a sideways foot gets the middle, 0.75 with the defaults.
    const float side = Vector3::Dot((w0 - k).normalized(), (w0 - w1).normalized());
    float alpha = Mathf::Lerp(a.alphaOnPlaneBack, a.alphaOnPlaneFront, (side + 1.0f) * 0.5f);
    alpha = Mathf::Lerp(alpha, a.alphaOnTop, tilt);
    // The two weights trade places with the tilt. With the defaults, tilt 0 gives the plane leg
    // 0.6 and the rising leg 1.0, and tilt 1 gives the reverse.
    float h = Mathf::Lerp(a.alphaLineHorizontal, a.alphaLineVertical, tilt);
    float r = Mathf::Lerp(a.alphaLineHorizontal, a.alphaLineVertical, 1.0f - tilt);
    float m = 1.0f;
    if (highlighted) {
        // A highlighted line moves halfway to full opacity, 0.6 becoming 0.8, and m stays 1, so
        // neither the fade nor the dimming by plane position applies to it.
        h = Mathf::Lerp(h, 1.0f, 0.5f);
        r = Mathf::Lerp(r, 1.0f, 0.5f);
    } else {
        const float rest = 1.0f - showPercent;
        // Opacity runs ahead of growth: a line grown to 0.5 already has 0.75 of its alpha.
        m = (1.0f - rest * rest) * alpha;
    }
    return {m * h, m * r};
}

// Advances growth first, since the leg points, the label state and the marker's size depend on it.
// The transform step has to precede the pointer test, which uses the scene position stored there.
void PositionLinesElement::FinalizeView()
{
    PositionLinesAddon* owner = control.get();
    View* v = view.get();
    if (!owner || !v) return;
    if (points[0] != points[2]) {
        const float width = owner->lineWidth * v->lineDPIScreenScale;
        if (lines[0] && lines[1]) {
            lines[0]->lineWidth(width);
            lines[1]->lineWidth(width);
        } else {
            const std::array<Vector3, 2> origin{};
            for (std::size_t i = 0; i < lines.size(); ++i) {
                lines[i] = std::make_unique<Plat::Line3D>(id + "_" + std::to_string(i), origin, width,
                                                          Plat::Line3D::LineType::Discrete);
            }
            // New lines start with both ends at the origin, so their real points must be filled in
            // during this same pass.
            updateLinePoints = true;
        }
    } else {
        DestroyLines();
    }
    // With a duration of 0.4 s, a frame of 0.02 s adds 0.05, so full growth takes 20 frames. A
    // duration of zero or less completes it in one step and avoids the division.
    const float step = owner->lineShowDuration > 0.0f ? Plat::Time::deltaTime() / owner->lineShowDuration : 1.0f;
    if (lineTargetVisible && showPercent < 1.0f) {
        showPercent = Mathf::Clamp01(showPercent + step);
        updateLinePoints = true;
    } else if (!lineTargetVisible && showPercent > 0.0f) {
        showPercent = Mathf::Clamp01(showPercent - step);
        updateLinePoints = true;
    }
    if (updateLinePoints) UpdateLinePoints();
    UpdateLabels(showPercent > 0.5f);
    // Tried again on later frames until the template is available; afterwards the same marker
    // stays with the element.
    if (!particle) {
        Protoforms* holder = Protoforms::A.get();
        if (ModelParticle* source = holder ? holder->particle.get() : nullptr) {
            particle = Plat::Instantiate(*source, &viewTransform().sceneObject());
            if (ModelParticle* p = particle.get()) {
                p->sceneObject().name = "Particle";
                p->magnitude().minBrightness = 1.0f;
                if (!p->sceneObject().activeSelf()) p->sceneObject().SetActive(true);
            }
        }
    }
    FinalizeView_Transform();
    FinalizeView_Layer();

    PointerEvents* pointer = v->pointerEvents.get();
    ViewGroup* group = viewGroup.get();
    Plat::Camera* camera = group ? group->camera.get() : nullptr;
    const float hit = v->hitScreenPercent;
    if (owner->findPointerStar && pointer && pointer->listeningElements && camera && hit > 0.0f) {
        const Vector3 s = camera->WorldToScreenPoint(lineTargetPositionTransform);
        const float height = v->camera().screenHeight > 0.0f ? v->camera().screenHeight : 1.0f;
        // The pointer's distance is measured as a share of screen height, to match
        // hitScreenPercent. At height 1000 and a limit of 0.02, 10 pixels away gives q = 0.01 and
        // a hit strength of 0.5; it is 1 on the target and 0 at the rim. Targets behind the camera
        // have s.z at or below 0 and are skipped.
        const float q = Plat::Vector2(s.x - pointer->position.x, s.y - pointer->position.y).magnitude() / height;
        if (s.z > 0.0f && q <= hit) pointer->ProcessElementHit(lineTarget.target, 1.0f - q / hit);
    }
}

void PositionLinesElement::FinalizeStats()
{
    if (!lines[0] || !lines[1]) return;
    // The camera is shared by the whole Line3D class, not held per line, so it is set to this
    // element's group just before drawing.
    if (ViewGroup* group = viewGroup.get()) Plat::Line3D::SetCamera3D(group->camera.get());
    DrawLines();
}

void PositionLinesElement::DrawLines()
{
    PositionLinesAddon* owner = control.get();
    View* v = view.get();
    ViewGroup* group = viewGroup.get();
    if (!owner || !v || !group || !lines[0] || !lines[1]) return;
    bool highlighted = false;
    if (PointerEvents* pointer = v->pointerEvents.get()) {
        highlighted = lineTarget.target.EqualsCountingWithCreatedGroupChild(&pointer->GetElementOver()) ||
                      lineTarget.target.EqualsCountingWithCreatedGroupChild(&pointer->GetElementSel());
    }
    const Plat::Matrix4x4& toScene = viewTransform().localToWorldMatrix();
    const LegOpacity o = LegOpacities(*owner, toScene.MultiplyPoint3x4(points[0]), toScene.MultiplyPoint3x4(points[1]),
                                      toScene.MultiplyPoint3x4(points[2]), showPercent, highlighted);
    const Plat::MaterialHandle m = highlighted ? materialSel : materialDef;
    const std::array<float, 2> alpha{o.plane, o.rising};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Plat::Line3D& line = *lines[i];
        if (line.layer != group->layer) line.layer = group->layer;
        line.material = m;
        line.texture = owner->lineTexture;
        line.drawTransform = toScene;
        // The vertex colour is white and carries only the opacity; the tint comes from the
        // material. Clamping keeps the cast within a byte whatever the alpha settings are, and
        // adding 0.5 rounds: 0.5 becomes 128.
        line.SetColor(
            Plat::Color32(255, 255, 255, static_cast<std::uint8_t>(Mathf::Clamp01(alpha[i]) * 255.0f + 0.5f)));
        line.active = true;
        line.Draw3D();
    }
}

void PositionLinesElement::FinalizeView_Layer()
{
    if (ViewGroup* group = viewGroup.get()) sceneObject().layer(group->layer);
}

void PositionLinesElement::FinalizeView_Transform()
{
    Element::FinalizeView_Transform();
    // A scale of zero would collapse the marker under this transform and leave nothing to divide
    // by below, so it is replaced with 1.
    if (_transformScale == 0.0f) {
        _transformScale = 1.0f;
        viewTransform().localScale(Vector3::one);
    }
    // Computed before the early return, because the pointer test in FinalizeView needs it even
    // when there is no marker.
    lineTargetPositionTransform = viewTransform().localToWorldMatrix().MultiplyPoint3x4(points[2]);
    ModelParticle* p = particle.get();
    View* v = view.get();
    ViewGroup* group = viewGroup.get();
    PositionLinesAddon* owner = control.get();
    if (!p || !v || !group || !owner) return;
    p->magnitude().absMag = TargetAbsMag();
    Plat::Transform& t = p->transform();
    t.localPosition(points[2]);
    if (group->camera) t.rotation(group->camera->transform().rotation());
    // The magnitude must be set before this call, and the scaling below must follow it, since that
    // multiplies the marker's current scale.
    p->magnitude().FinalizeTransform(*p, *v, lineTargetViewPosition, group->space);
    // The marker is a child of the scaled transform, so dividing by _transformScale keeps its size
    // independent of the line's length, while showPercent makes it grow with the legs. Particle
    // scale 2.5, growth 0.5 and transform scale 5 give 0.25.
    const float k = _transformScale != 0.0f ? owner->particleScale * showPercent / _transformScale : 0.0f;
    t.localScale(t.localScale() * k);
}

// NaN stands for no known magnitude. It is returned for a missing star group, a key outside the
// table, an element without a body, and Messier targets.
float PositionLinesElement::TargetAbsMag() const
{
    const Element::Target& t = lineTarget.target;
    const auto catalogue = [&]() {
        auto* stars = dynamic_cast<Stars::StarsGroup*>(t.GetElementGroup());
        const int key = t.GetElementGroupKey();
        if (!stars || key < 0 || static_cast<std::size_t>(key) >= stars->stars.data.starAbsMags.size())
            return std::nanf("");
        return stars->stars.data.starAbsMags[static_cast<std::size_t>(key)];
    };
    switch (lineTarget.type) {
    case LineTarget::Type::Star: return catalogue();
    case LineTarget::Type::StarGeneric:
        // An existing element decides the result alone: without a body it yields NaN and the
        // catalogue is not consulted. The catalogue serves only group entries that have no
        // element.
        if (Element* e = t.GetElementOrCreatedGroupKeyElement()) {
            Body* b = e->body();
            return b ? b->absMag : std::nanf("");
        }
        return t.GetTypeValue() == Element::Target::Type::Group ? catalogue() : std::nanf("");
    case LineTarget::Type::Messier:
    case LineTarget::Type::None: break;
    }
    // Deep-sky objects carry no absolute magnitude: their marker is sized plainly.
    return std::nanf("");
}

void PositionLinesElement::OnDestroy() { DestroyLines(); }

void PositionLinesElement::Describe(Plat::FieldList& f) { Element::Describe(f); }

}  // namespace Caelix::ViewAddons::PositionLines
