/*
 * Keeps two outline boxes in step with the selected and the hovered target and draws them as
 * lines. The selection box joins the view's children before the attach step, while the hover box
 * is emptied there and set up only after the transforms, when both boxes get their final size,
 * facing and points. Init has to come first: it builds the quarter points shared by both boxes and
 * gives each box its lines, its material and its link to the add-on, without which a box clears
 * itself instead of drawing.
 */
#include "view_addons/overlays/SelectionBox.h"

#include "engine/Body.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/ViewGroup.h"
#include "orbits/Calc.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/Line3D.h"
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "view_addons/topics/ElementTopic.h"
#include "view_addons/topics/ScreenTopicsAddon.h"
#include "view_addons/base/TargetChilds.h"
#include "view_addons/interact/ViewAddonsList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Caelix::ViewAddons::SelectionBox {

using Plat::Mathf;
using Plat::Quaternion;
using Plat::Vector3;

namespace {

bool SameTarget(const Element::Target& a, const Element::Target& b)
{
    return a.EqualsCountingWithCreatedGroupChild(&b);
}

void ClearIfNotValidForStats(Element::Target& target)
{
    if (target.IsNonEmpty() && !PointerEvents::IsTargetValidForStats(target)) target.ClearElement();
}

}  // namespace

// ---- QuadPoints ------------------------------------------------------------------

SelectionBoxAddon::QuadPoints::QuadPoints(int lineCount, int cornerKey, const Plat::Vector2& hexOffset)
{
    const int L = std::max(1, lineCount);
    // Keeping K between 1 and L keeps both divisors below, K and L + 1 - K, at 1 or more.
    const int K = std::clamp(cornerKey, 1, L);
    circ.resize(static_cast<std::size_t>(L) + 1);
    hex.resize(circ.size());
    for (int i = 0; i <= L; ++i) {
        const float a = 90.0f / static_cast<float>(L) * static_cast<float>(i) * Mathf::Deg2Rad;
        circ[static_cast<std::size_t>(i)] = Vector3(std::sin(a), std::cos(a), 0.0f);
    }
    const Vector3 q = circ[static_cast<std::size_t>(K)];
    // The corner lies on the ray through circle point K, at height 1. With L = 12 and K = 4, q is
    // (0.5, 0.866), corner (0.577, 1), dv (0.077, 0.134) and m 0.155. The top arm then starts at
    // (0.155, 1), and the side arm runs from the corner toward (1.077, 0.134), falling at 60
    // degrees like a hexagon's side.
    const Vector3 corner = q / q.y;
    const Vector3 dv = corner - q;
    const float m = dv.magnitude();
    const Vector3 end = circ[static_cast<std::size_t>(L)] + dv;
    const Vector3 start = circ[0] + Vector3(m, 0.0f, 0.0f);
    for (int i = 0; i <= L; ++i) {
        Vector3 p;
        if (i < K) {
            p = Vector3::LerpUnclamped(start, corner, static_cast<float>(i) / static_cast<float>(K));
        } else if (i == K) {
            p = corner;
        } else {
            // The divisor is one more than the number of steps, so the last point stops short of
            // end: at 8/9 of the way for L = 12 and K = 4.
            p = Vector3::LerpUnclamped(corner, end, static_cast<float>(i - K) / static_cast<float>(L + 1 - K));
        }
        // The offset is added before the mirrored copies are made, so their sign flips carry it
        // outward in the other quarters too.
        p.x += hexOffset.x;
        p.y += hexOffset.y;
        hex[static_cast<std::size_t>(i)] = p;
    }
}

SelectionBoxAddon::QuadPoints::QuadPoints(const QuadPoints& copyFrom, bool invX, bool invY)
    : circ(copyFrom.circ), hex(copyFrom.hex)
{
    const float sx = invX ? -1.0f : 1.0f;
    const float sy = invY ? -1.0f : 1.0f;
    for (auto* list : {&circ, &hex}) {
        for (Vector3& p : *list) {
            p.x *= sx;
            p.y *= sy;
        }
    }
}

// ---- SelectionBoxAddon -----------------------------------------------------------

SelectionBoxAddon::SelectionBoxAddon() = default;
SelectionBoxAddon::~SelectionBoxAddon() = default;

void SelectionBoxAddon::Init(View& v)
{
    if (initDone) return;
    ViewAddon::Init(v);
    quadPoints.clear();
    // Room for all four is taken first, so quadPoints[0] does not move while the others are copied
    // from it.
    quadPoints.reserve(4);
    quadPoints.emplace_back(quadLineCount, quadCornerKey, quadHexOffset);
    quadPoints.emplace_back(quadPoints[0], true, false);
    quadPoints.emplace_back(quadPoints[0], false, true);
    quadPoints.emplace_back(quadPoints[0], true, true);
    if (SelectionBoxElement* e = elementSel.get()) e->Init(*this);
    if (SelectionBoxElement* e = elementOver.get()) e->Init(*this);
}

void SelectionBoxAddon::Register()
{
    ViewAddon::Register();
    if (View* v = view.get()) {
        v->onUpdateView_BeforeElementsAttach -= {this, &SelectionBoxAddon::BeforeElementsAttach};
        v->onUpdateView_BeforeElementsAttach += {this, &SelectionBoxAddon::BeforeElementsAttach};
        v->onUpdateView_AfterElementTransformsAndStats -= {this, &SelectionBoxAddon::AfterElementTransformsAndStats};
        v->onUpdateView_AfterElementTransformsAndStats += {this, &SelectionBoxAddon::AfterElementTransformsAndStats};
    }
}

void SelectionBoxAddon::Unregister()
{
    ViewAddon::Unregister();
    View* v = view.get();
    if (v) {
        v->onUpdateView_BeforeElementsAttach -= {this, &SelectionBoxAddon::BeforeElementsAttach};
        v->onUpdateView_AfterElementTransformsAndStats -= {this, &SelectionBoxAddon::AfterElementTransformsAndStats};
    }
    for (SelectionBoxElement* e : {elementSel.get(), elementOver.get()}) {
        if (!e) continue;
        if (v) RemoveTargetChild(*v, e);
        e->DisableLines();
        e->sceneObject().SetActive(false);
    }
}

void SelectionBoxAddon::BeforeElementsAttach()
{
    View* v = view.get();
    PointerEvents* pointer = v ? v->pointerEvents.get() : nullptr;
    if (!v || !pointer) return;
    targetSel.CopyFrom(pointer->GetElementSel());
    targetOver.ClearElement();
    ClearIfNotValidForStats(targetSel);
    if (SelectionBoxElement* sel = elementSel.get()) {
        if (targetSel.IsEmpty()) {
            sel->ClearTargetAndDisable();
            RemoveTargetChild(*v, sel);
        } else {
            sel->SetTarget(targetSel, 0.0f);
            AddTargetChild(*v, sel);
        }
    }
    if (SelectionBoxElement* over = elementOver.get()) {
        // Emptied on every update, so the hover box is set up afresh after the transforms and
        // starts at 0, the circle, which is also its goal while its target is hovered.
        over->ClearTargetAndDisable();
        RemoveTargetChild(*v, over);
    }
}

void SelectionBoxAddon::AfterElementTransformsAndStats()
{
    View* v = view.get();
    PointerEvents* pointer = v ? v->pointerEvents.get() : nullptr;
    if (!v || !pointer) return;
    // Read again because the selection can differ from the one taken before the attach step; a
    // changed one is placed directly from its target below.
    targetSel.CopyFrom(pointer->GetElementSel());
    targetOver.CopyFrom(pointer->GetElementOver());
    ClearIfNotValidForStats(targetSel);
    ClearIfNotValidForStats(targetOver);
    // The selected target gets no second outline when hovered; its own box morphs to the circle
    // instead.
    if (SameTarget(targetOver, targetSel)) targetOver.ClearElement();
    if (SelectionBoxElement* sel = elementSel.get()) {
        if (!SameTarget(sel->target, targetSel)) sel->SetTargetAndViewFromTarget(targetSel, 0.0f);
        sel->FinalizeLines();
    }
    if (SelectionBoxElement* over = elementOver.get()) {
        if (!SameTarget(over->target, targetOver)) over->SetTargetAndViewFromTarget(targetOver, 0.0f);
        over->FinalizeLines();
    }
}

void SelectionBoxAddon::LateUpdate()
{
    View* v = view.get();
    // In a frame the view updated, FinalizeLines has already drawn; drawing here too would queue
    // the lines twice.
    if (!v || v->UpdatedThisFrame()) return;
    if (SelectionBoxElement* sel = elementSel.get()) sel->DrawLines();
    if (SelectionBoxElement* over = elementOver.get()) over->DrawLines();
}

void SelectionBoxAddon::Describe(Plat::FieldList& f)
{
    ViewAddon::Describe(f);
    f.Add("quadLineCount", &SelectionBoxAddon::quadLineCount);
    f.Add("quadCornerKey", &SelectionBoxAddon::quadCornerKey);
    f.Add("quadHexOffset", &SelectionBoxAddon::quadHexOffset);
    f.Add("lineWidthCirc", &SelectionBoxAddon::lineWidthCirc);
    f.Add("lineWidthHex", &SelectionBoxAddon::lineWidthHex);
    f.Add("tweenDuration", &SelectionBoxAddon::tweenDuration);
    f.Add("elementSel", &SelectionBoxAddon::elementSel);
    f.Add("elementOver", &SelectionBoxAddon::elementOver);
}

// ---- SelectionBoxElement ---------------------------------------------------------

SelectionBoxElement::SelectionBoxElement() = default;

// Defined here because destroying the unique_ptr lines needs the complete Line3D type, which the
// header only declares.
SelectionBoxElement::~SelectionBoxElement() = default;

void SelectionBoxElement::Init(SelectionBoxAddon& owner)
{
    if (initDone) return;
    initDone = true;
    addon = &owner;
    if (Plat::GfxDevice* device = Plat::GfxDevice::Current()) {
        // Either branch gives this box a material of its own, so its OnDestroy can free it without
        // touching the owner's or the other box's.
        if (owner.material) {
            material = device->CopyMaterial(owner.material);
        } else {
            material = device->CreateMaterial("Line");
            static const int tintId = Plat::Shader::PropertyToID("_TintColor");
            device->SetColor(material, tintId, Plat::Color(1.0f, 1.0f, 1.0f, 0.9f));
        }
        ownMaterial_ = static_cast<bool>(material);
    }
    Plat::SceneObject* points = Plat::SceneObject::Create("points");
    points->SetParent(&sceneObject(), false);
    pointsHolder = &points->transform();
    // Same clamp as in QuadPoints, so each line has as many points as a quarter: 13 for the
    // default count of 12.
    const std::size_t count = static_cast<std::size_t>(std::max(1, owner.quadLineCount)) + 1;
    const std::vector<Vector3> zero(count);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto line = std::make_unique<Plat::Line3D>("SelLine_" + id + "_" + std::to_string(i), zero, owner.lineWidthCirc,
                                                   Plat::Line3D::LineType::Continuous);
        line->material = material;
        line->active = false;
        lines[i] = std::move(line);
    }
}

void SelectionBoxElement::SetTarget(const Element::Target& newTarget, float hexPercentOnChange)
{
    // BeforeElementsAttach calls this on each update with the current selection; without this exit
    // hexPercent would be reset every time and the brackets would never open.
    if (SameTarget(newTarget, target)) return;
    target.CopyFrom(newTarget);
    target.ConvertElementToElementGroupIfPossible();
    hexPercent = hexPercentOnChange;
}

void SelectionBoxElement::SetTargetAndViewFromTarget(const Element::Target& newTarget, float newHexPercent)
{
    if (SameTarget(newTarget, target)) return;
    // Dropped before any early return, so a target without an element or view leaves the links
    // null and FinalizeLines clears the box rather than drawing it with the old target's view.
    view = nullptr;
    viewGroup = nullptr;
    target.CopyFrom(newTarget);
    target.ConvertElementToElementGroupIfPossible();
    hexPercent = newHexPercent;
    if (target.IsEmpty()) return;
    Element* source = target.GetElementOrElementGroup();
    if (!source) return;
    view = source->view.get();
    viewGroup = source->viewGroup.get();
    View* v = view.get();
    if (!v) return;
    AcquirePositionAndRotationFromTarget(*v);
    _viewPosition.CopyFrom(_position);
    _viewRotation = _rotation;
    FinalizeView();
}

void SelectionBoxElement::ClearTargetAndDisable()
{
    target.ClearElement();
    enableElement = false;
    view = nullptr;
    viewGroup = nullptr;
    if (sceneObject().activeSelf()) sceneObject().SetActive(false);
    DisableLines();
}

void SelectionBoxElement::AcquirePositionAndRotationFromTarget(View& fromView)
{
    if (target.IsEmpty()) return;
    fromView.target().FindElementViewPositonAndRotation(target, _position, _rotation,
                                                        std::numeric_limits<double>::quiet_NaN());
    target.GetRadius(_radius);
}

void SelectionBoxElement::AttachAsViewChild(ElementList& elements, ElementList& lightSources, View& v)
{
    enableElement = target.IsNonEmpty();
    if (enableElement) AcquirePositionAndRotationFromTarget(v);
    Element::AttachAsViewChild(elements, lightSources, v);
}

void SelectionBoxElement::FinalizeView_Transform()
{
    Element::FinalizeView_Transform();
    if (target.GetTypeValue() != Element::Target::Type::Element) return;
    Element* e = target.GetElement();
    Body* b = e ? e->body() : nullptr;
    Calc* calc = b ? b->calc() : nullptr;
    if (!calc) return;
    // One local unit becomes one body radius, which FinalizeLines relies on when it reads the
    // camera's distance in radii. Targets without a body calculation keep the base scale.
    viewTransform().localScale(calc->radiusScale * _transformScale);
}

void SelectionBoxElement::FinalizeView_Layer()
{
    if (ViewGroup* group = viewGroup.get()) sceneObject().layer(group->layer);
}

float SelectionBoxElement::LimbRadius(float P, float lineWorldPerDistance)
{
    // sqrt(o^2 - r^2) with r = o^2 / P is sqrt(o^2) / P; that form keeps its
    // precision far from the body, where the difference would cancel out.
    const float o2 = std::max(0.0f, P * P - 1.0f);
    // r is the distance from the camera to the plane of the touching circle. For P = 2, o2 is 3, r
    // is 1.5 and the circle's radius 0.866; a lineWorldPerDistance of 0.01 adds 0.0075.
    const float r = o2 / P;
    return std::sqrt(o2) / P + r * lineWorldPerDistance * 0.5f;
}

void SelectionBoxElement::DrawLines()
{
    ViewGroup* group = viewGroup.get();
    if (!group || !sceneObject().activeInHierarchy()) return;
    // SetCamera3D is a static setting and the two boxes can belong to different view groups, so it
    // is set before each batch.
    Plat::Line3D::SetCamera3D(group->camera.get());
    for (const std::unique_ptr<Plat::Line3D>& line : lines) {
        if (line && line->active) line->Draw3D();
    }
}

void SelectionBoxElement::FinalizeLines()
{
    View* v = view.get();
    ViewGroup* group = viewGroup.get();
    SelectionBoxAddon* owner = addon.get();
    Plat::Transform* holder = pointsHolder.get();
    // Also the ordinary way out for a box without a target, whose view links are null.
    if (!v || !group || !owner || !holder) {
        ClearTargetAndDisable();
        return;
    }
    PointerEvents* pointer = v->pointerEvents.get();

    // Morph toward the circle while the pointer rests on the target.
    const float goal = pointer && SameTarget(pointer->GetElementOver(), target) ? 0.0f : 1.0f;
    if (hexPercent != goal) {
        // With a duration of 0.2 s and a frame of 0.02 s, step is 0.1 and a full morph takes ten
        // frames; a duration of 0 jumps at once. The clamp stops any overshoot.
        const float step = owner->tweenDuration > 0.0f ? Plat::Time::deltaTime() / owner->tweenDuration : 1.0f;
        hexPercent = Mathf::Clamp01(goal > hexPercent ? hexPercent + step : hexPercent - step);
    }

    bool model = false;
    if (target.GetTypeValue() == Element::Target::Type::Element) {
        Element* e = target.GetElement();
        Body* b = e ? e->body() : nullptr;
        model =
            b && b->modelPlanet.get() &&
            (b->displayType() == Body::DisplayType::Model || b->displayType() == Body::DisplayType::ModelAndParticle);
    }

    const View::Camera& cam = v->camera();
    const float w = Mathf::Lerp(owner->lineWidthCirc, owner->lineWidthHex, hexPercent) * v->lineDPIScreenScale;
    Plat::Transform& t = viewTransform();
    const float s = t.position().magnitude();
    const float R = target.GetRadius(group->space);
    const float H = cam.screenHeight > 0.0f ? cam.screenHeight : 1.0f;
    // The line's width at distance 1; lw is its width at the target. With s = 1000, tan 0.5, H =
    // 1000, w = 2.5 and hitScreenPercent 0.02, lw is 1.25 and d is 10 + 0.625.
    const float lineWorldPerDistance = w / H * cam.tan;
    const float lw = s * lineWorldPerDistance;
    float d = s * v->hitScreenPercent * cam.tan + lw * 0.5f;

    float boxRadius = d;
    const Vector3 p = t.InverseTransformPoint(Vector3::zero);
    const float P = p.magnitude();
    // The limb is followed only for a model whose radius exceeds d, seen from outside (P > 1).
    // Here boxRadius is in body radii, since the transform keeps its body scale.
    if (model && t.localScale().x > d && P > 1.0f) {
        boxRadius = LimbRadius(P, lineWorldPerDistance);
        const float r = (P * P - 1.0f) / P;
        // P - r equals 1 / P: the circle's plane lies that far from the centre toward the camera,
        // 0.5 radii for P = 2.
        holder->localPosition(p / P * (P - r));
    } else {
        // Scale and rotation are reset so that boxRadius is in view units here. d is raised to the
        // target's radius if that is larger and the distance is valid for stats.
        t.localScale(Vector3::one);
        t.localRotation(Quaternion::identity);
        if (d < R && PointerEvents::IsDistanceValidForStats(s, R)) d = R;
        holder->localPosition(Vector3::zero);
        boxRadius = d;
    }
    holder->localScale(Vector3(boxRadius, boxRadius, boxRadius));

    const Vector3 holderPosition = holder->position();
    const Quaternion q0 = holderPosition == Vector3::zero
                              ? Quaternion::identity
                              : Quaternion::LookRotation(-holderPosition.normalized(), Vector3::up);
    const Quaternion q1 = Quaternion::LookRotation(Vector3::back, Vector3::up);
    // The circle (0) faces the camera exactly, as the limb requires; the open brackets are turned
    // 70% of the way to the fixed facing q1.
    holder->rotation(Quaternion::Lerp(q0, q1, 0.7f * hexPercent));

    const Plat::Matrix4x4& toWorld = holder->localToWorldMatrix();
    const int layer = sceneObject().layer();
    for (std::size_t k = 0; k < lines.size() && k < owner->quadPoints.size(); ++k) {
        Plat::Line3D* line = lines[k].get();
        if (!line) continue;
        const auto& quad = owner->quadPoints[k];
        const std::size_t n = std::min(quad.circ.size(), line->points().size());
        for (std::size_t i = 0; i < n; ++i) {
            line->SetPoint(i, Vector3::LerpUnclamped(quad.circ[i], quad.hex[i], hexPercent));
        }
        line->lineWidth(w);
        line->drawTransform = toWorld;
        line->active = true;
        if (line->layer != layer) line->layer = layer;
    }
    DrawLines();

    // Keep the target's label outside the outline.
    ViewAddonsList* list = ViewAddonsList::ForView(v);
    auto* topics = list ? dynamic_cast<ScreenTopics::ScreenTopicsAddon*>(list->screenTopics.get()) : nullptr;
    ScreenTopics::ElementTopic* topic = topics ? topics->GetTopicFromTarget(target) : nullptr;
    if (!topic) return;
    Plat::SceneObject& node = topic->sceneObject();
    const float holderDistance = holderPosition.magnitude();
    if (!node.activeSelf()) {
        node.SetActive(true);
        topic->targetPosition = holderPosition;
        topic->targetDistance = holderDistance;
        topic->targetRadius = R;
        topic->UpdatePositionAndScaleFromTarget();
    }
    if (!(topic->targetDistance > 0.0f)) return;
    // The outline can lie nearer than the target's centre, so the label is moved to its depth.
    // From distance 2 to 1.5, kk is 0.75; offset and scale shrink alike and the label keeps its
    // apparent size. The offset then widens with the brackets, up to 1.4 times at the default 0.4,
    // plus one line width.
    const float kk = holderDistance / topic->targetDistance;
    Plat::Transform& lt = node.transform();
    Vector3 offset =
        (lt.position() - topic->targetPosition) * kk * Mathf::Lerp(1.0f, 1.0f + owner->quadHexOffset.y, hexPercent);
    offset += offset.normalized() * lw;
    lt.localScale(lt.localScale() * kk);
    lt.position(holderPosition + offset);
    node.layer(layer);
}

void SelectionBoxElement::DisableLines()
{
    for (auto& line : lines) {
        if (line && line->active) line->active = false;
    }
}

void SelectionBoxElement::OnDisable()
{
    DisableLines();
    hexPercent = 0.0f;
}

void SelectionBoxElement::OnDestroy()
{
    // The lines hold the material handle, so they go before the material is destroyed. Without a
    // current device the handle is only dropped.
    for (auto& line : lines) line.reset();
    if (Plat::GfxDevice* device = Plat::GfxDevice::Current(); device && ownMaterial_ && material) {
        device->DestroyMaterial(material);
    }
    material = {};
    ownMaterial_ = false;
}

void SelectionBoxElement::Describe(Plat::FieldList& f) { Element::Describe(f); }

}  // namespace Caelix::ViewAddons::SelectionBox
