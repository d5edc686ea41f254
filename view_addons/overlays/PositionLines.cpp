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

constexpr double kNoDay = std::numeric_limits<double>::quiet_NaN();

bool SameTarget(const Element::Target& a, const Element::Target& b)
{
    return a.EqualsCountingWithCreatedGroupChild(&b);
}

// The distance of a line target from the focus.
MDist DistanceOf(const LineTarget& t) { return MDist(t.position.vector().magnitude(), t.position.space()); }

// A Messier object's name beyond its catalogue number ("M31 Andromeda").
bool HasCommonName(DeepSpace::DSO& dso)
{
    const std::string name = dso.GetLocalizedName();
    std::size_t i = 0;
    if (i < name.size() && (name[i] == 'M' || name[i] == 'm')) ++i;
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) ++i;
    while (i < name.size() && std::isspace(static_cast<unsigned char>(name[i]))) ++i;
    return i < name.size();
}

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

// The lines' texture: across the line's width (v from 0 to 1) full in the
// middle half and falling off to a quarter at the edges, so a line of a few
// pixels has soft sides; the same along its length.
Plat::TextureHandle MakeLineTexture(Plat::GfxDevice& device)
{
    constexpr int kAcross = 16;
    Plat::TextureDesc desc;
    desc.width = 1;
    desc.height = kAcross;
    desc.format = Plat::TextureFormat::RGBA32;
    desc.filter = Plat::FilterMode::Bilinear;
    desc.wrap = Plat::TextureWrapMode::Clamp;
    std::array<std::uint8_t, kAcross * 4> pixels{};
    for (int y = 0; y < kAcross; ++y) {
        const float v = (y + 0.5f) / kAcross;
        const float edge = std::fabs(v - 0.5f) * 2.0f;  // 0 in the middle, 1 at the sides
        const float a = edge < 0.5f ? 1.0f : Mathf::Lerp(1.0f, 0.25f, (edge - 0.5f) * 2.0f);
        for (int c = 0; c < 3; ++c) pixels[static_cast<std::size_t>(y * 4 + c)] = 255;
        pixels[static_cast<std::size_t>(y * 4 + 3)] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
    }
    return device.CreateTexture(desc, pixels);
}

}  // namespace

// ---- LineTarget ------------------------------------------------------------------

LineTarget::LineTarget(Element* element, Type targetType) : type(targetType) { target.SetElement(element); }

LineTarget::LineTarget(ElementGroup* group, int key, Type targetType) : type(targetType)
{
    target.SetElement(group, key);
}

void LineTarget::CopyFrom(const LineTarget& other)
{
    target.CopyFrom(other.target);
    type = other.type;
    position.CopyFrom(other.position);
}

void LineTarget::Clear()
{
    target.ClearElement();
    type = Type::None;
    position.Clear();
}

void LineTarget::SetFromElementTarget(const Element::Target& from)
{
    if (PositionLinesAddon::IsElementTargetStar(from)) {
        type = Type::Star;
    } else if (PositionLinesAddon::IsElementTargetStarGenericAndValid(from)) {
        type = Type::StarGeneric;
    } else if (PositionLinesAddon::IsElementTargetMessier(from)) {
        type = Type::Messier;
    } else {
        Clear();
        return;
    }
    target.CopyFrom(from);
}

void LineTarget::UpdatePositionFrom(const Element::Target& parent)
{
    parent.FindRelativePositionAndRotation(target, position, kNoDay);
}

int LineTarget::DistanceComparer(const LineTarget& a, const LineTarget& b)
{
    const int sa = a.position.space(), sb = b.position.space();
    float la = 0.0f, lb = 0.0f;
    if (sa == sb) {
        la = a.position.vector().sqrMagnitude();
        lb = b.position.vector().sqrMagnitude();
    } else {
        const int mid = (sa + sb) / 2;
        la = a.position.GetVector(mid).sqrMagnitude();
        lb = b.position.GetVector(mid).sqrMagnitude();
    }
    return la < lb ? -1 : (la > lb ? 1 : 0);
}

// ---- PositionLinesAddon ----------------------------------------------------------

PositionLinesAddon::PositionLinesAddon() = default;
PositionLinesAddon::~PositionLinesAddon() = default;

float PositionLinesAddon::QuadDistance(float fraction)
{
    return 1.0f / (2.0f * std::tan(30.0f * Mathf::Deg2Rad) * fraction);
}

void PositionLinesAddon::Init(View& v)
{
    if (initDone) return;
    if (Plat::GfxDevice* device = Plat::GfxDevice::Current()) {
        static const int tintId = Plat::Shader::PropertyToID("_TintColor");
        static const int mainTexId = Plat::Shader::PropertyToID("_MainTex");
        if (!material) {
            material = device->CreateMaterial("Line");
            ownBase_ = static_cast<bool>(material);
        }
        if (!lineTexture) lineTexture = MakeLineTexture(*device);
        if (material && lineTexture) device->SetTexture(material, mainTexId, lineTexture);
        const auto tinted = [&](const Plat::Color& c) {
            Plat::MaterialHandle m = material ? device->CopyMaterial(material) : device->CreateMaterial("Line");
            if (m) {
                device->SetColor(m, tintId, c);
                if (lineTexture) device->SetTexture(m, mainTexId, lineTexture);
            }
            return m;
        };
        materialTypeStar = tinted(colorTypeStar);
        materialTypeMessier = tinted(colorTypeMessier);
        materialSel = tinted(colorSel);
        ownMaterials_ = true;
    }
    ViewAddon::Init(v);
}

void PositionLinesAddon::Register()
{
    ViewAddon::Register();
    if (View* v = view.get()) {
        v->onUpdateView_BeforeElementsAttach -= {this, &PositionLinesAddon::BeforeElementsAttach};
        v->onUpdateView_BeforeElementsAttach += {this, &PositionLinesAddon::BeforeElementsAttach};
    }
}

void PositionLinesAddon::Unregister()
{
    ViewAddon::Unregister();
    if (View* v = view.get()) v->onUpdateView_BeforeElementsAttach -= {this, &PositionLinesAddon::BeforeElementsAttach};
    ClearLineElements();
}

void PositionLinesAddon::LateUpdate()
{
    View* v = view.get();
    if (!v || v->UpdatedThisFrame()) return;
    for (PositionLinesElement* e : lineElements) {
        if (e && e->viewGroup && e->sceneObject().activeInHierarchy()) e->FinalizeStats();
    }
}

void PositionLinesAddon::OnDestroy()
{
    if (Plat::GfxDevice* device = Plat::GfxDevice::Current(); device && ownMaterials_) {
        for (Plat::MaterialHandle* m : {&materialTypeStar, &materialTypeMessier, &materialSel}) {
            if (*m) device->DestroyMaterial(*m);
            *m = {};
        }
        if (ownBase_ && material) device->DestroyMaterial(material);
        if (ownBase_) material = {};
        if (lineTexture) device->DestroyTexture(lineTexture);
        lineTexture = {};
    }
    ownMaterials_ = false;
    ownBase_ = false;
}

bool PositionLinesAddon::IsElementTargetStar(const Element::Target& t)
{
    return t.GetTypeValue() == Element::Target::Type::Group && t.GetElementGroupKey() >= 0 &&
           dynamic_cast<Stars::StarsGroup*>(t.GetElementGroup()) != nullptr;
}

bool PositionLinesAddon::IsElementTargetStarGenericAndValid(const Element::Target& t)
{
    Element* e = t.GetElementOrCreatedGroupKeyElement();
    Body* b = e ? e->body() : nullptr;
    return b && b->type == Body::BodyType::Star;
}

bool PositionLinesAddon::IsElementTargetMessier(const Element::Target& t)
{
    if (t.GetTypeValue() != Element::Target::Type::Element) return false;
    Element* e = t.GetElement();
    DeepSpace::DSO* d = e ? e->dso() : nullptr;
    return d && d->messier();
}

const Element::Target* PositionLinesAddon::FindNearestFocusTargetOfType(const Element::Target* focus,
                                                                        UpdateOnTargetFocusTypeChange mode)
{
    if (!focus) return nullptr;
    if (mode == UpdateOnTargetFocusTypeChange::AnyElement || focus->IsEmpty()) return focus;
    const Element::Target* t = focus;
    for (int step = 0; t && t->IsNonEmpty() && step < Element::kMaxTreeDepth; ++step) {
        if (IsElementTargetStar(*t)) return t;
        if (t->GetTypeValue() == Element::Target::Type::Element) {
            Element* e = t->GetElement();
            Body* b = e ? e->body() : nullptr;
            if (e && (e->dso() || (b && b->type == Body::BodyType::Star))) return t;
        }
        t = t->GetParent();
    }
    return focus;
}

void PositionLinesAddon::ViewDistBand(const MDist& cameraDist, MDist& min, MDist& max)
{
    min = MDist(cameraDist.size() / BaseDistScreenSizeFar(), cameraDist.space());
    max = MDist(cameraDist.size() / BaseDistScreenSizeNear(), cameraDist.space());
}

bool PositionLinesAddon::GrowthRestarts(const MDist& before, const MDist& now)
{
    if (!(before.size() > 0.0f) || !(now.size() > 0.0f) || !std::isfinite(before.size()) || !std::isfinite(now.size()))
        return false;
    return std::abs(Metrics::LogDist(before, now)) >= 2;
}

void PositionLinesAddon::RebuildCandidates()
{
    lineTargets.clear();
    View* v = view.get();
    if (!v) return;
    if (Stars::StarsGroup* group = v->elementsAll.starsGroup) {
        // The focus's place in the catalogue frame, in units of 10^16 m.
        MSpace rel;
        group->selfTarget().FindRelativePositionAndRotation(focusTarget, rel, kNoDay);
        Vector3 f = -rel.GetVector(Stars::StarsGroup::StarPositionSpace);
        f = Quaternion::Inverse(group->rotation()) * f;
        for (int key : FindStarsValidForLines::FindIDs(group->stars.data, f, focusTarget)) {
            lineTargets.emplace_back(group, key, LineTarget::Type::Star);
        }
    }
    std::vector<FindMessiersValidForLines::Candidate> candidates;
    std::vector<DeepSpace::DSO*> dsos;
    for (DeepSpace::MessierObject* m : v->elementsAll.messier) {
        DeepSpace::DSO* d = m ? m->sceneObject().GetComponent<DeepSpace::DSO>() : nullptr;
        if (!d) continue;
        FindMessiersValidForLines::Candidate c;
        c.position.CopyFrom(d->position());
        c.hasCommonName = HasCommonName(*d);
        candidates.push_back(c);
        dsos.push_back(d);
    }
    for (std::size_t k : FindMessiersValidForLines::FindMessiers(candidates)) {
        lineTargets.emplace_back(dsos[k], LineTarget::Type::Messier);
    }
    for (LineTarget& t : lineTargets) t.UpdatePositionFrom(focusTarget);
}

void PositionLinesAddon::BeforeElementsAttach()
{
    View* v = view.get();
    if (!v) return;
    const Element::Target& viewFocus = v->target().focus();
    const bool same = SameTarget(focusTarget, viewFocus);
    const Element::Target* nearest = FindNearestFocusTargetOfType(&viewFocus, updateOnTargetFocusTypeChange);
    const bool sameType = nearest && SameTarget(focusTargetOfType, *nearest);
    const MDist cameraDist(v->target().position().vector().magnitude(), v->target().position().space());

    bool sort = false;
    if (same) {
        if (GrowthRestarts(focusDist, cameraDist)) {
            for (PositionLinesElement* e : lineElements) e->showPercent = 0.0f;
        }
    } else {
        focusTarget.CopyFrom(viewFocus);
        if (nearest)
            focusTargetOfType.CopyFrom(*nearest);
        else
            focusTargetOfType.ClearElement();
        if (sameType) {
            for (LineTarget& t : lineTargets) t.UpdatePositionFrom(focusTarget);
        } else {
            RebuildCandidates();
            sort = true;
        }
        const Element::Target* own =
            FindNearestFocusTargetOfType(&viewFocus, UpdateOnTargetFocusTypeChange::StarAndDSO);
        lineTargetFocus.Clear();
        if (own) lineTargetFocus.SetFromElementTarget(*own);
        ClearLineElements();
    }
    if (sort) {
        std::stable_sort(lineTargets.begin(), lineTargets.end(), [](const LineTarget& a, const LineTarget& b) {
            return LineTarget::DistanceComparer(a, b) < 0;
        });
    }
    focusDist = cameraDist;

    if (PointerEvents* pointer = v->pointerEvents.get()) {
        lineTargetOver.SetFromElementTarget(pointer->GetElementOver());
        lineTargetSel.SetFromElementTarget(pointer->GetElementSel());
    } else {
        lineTargetOver.Clear();
        lineTargetSel.Clear();
    }
    lineTargetsStats.clear();
    if (lineTargetOver.type != LineTarget::Type::None) {
        lineTargetOver.UpdatePositionFrom(focusTarget);
        lineTargetsStats.push_back(&lineTargetOver);
    }
    if (lineTargetSel.type != LineTarget::Type::None &&
        !(lineTargetOver.type != LineTarget::Type::None && SameTarget(lineTargetSel.target, lineTargetOver.target))) {
        lineTargetSel.UpdatePositionFrom(focusTarget);
        lineTargetsStats.push_back(&lineTargetSel);
    }

    lineTargetsVisible.clear();
    if (!lineTargets.empty()) {
        ViewDistBand(cameraDist, targetsViewDistMin, targetsViewDistMax);
        for (const LineTarget& t : lineTargets) {
            const MDist d = DistanceOf(t);
            if (d < targetsViewDistMin) continue;
            if (d > targetsViewDistMax) break;
            lineTargetsVisible.push_back(&t);
        }
        for (const LineTarget* t : lineTargetsStats) {
            const MDist d = DistanceOf(*t);
            if (d < targetsViewDistMin || d > targetsViewDistMax) continue;
            const bool listed = std::any_of(lineTargetsVisible.begin(), lineTargetsVisible.end(),
                                            [&](const LineTarget* o) { return SameTarget(o->target, t->target); });
            if (!listed) lineTargetsVisible.push_back(t);
        }
    }
    if (!lineTargetsVisible.empty() && lineTargetFocus.type != LineTarget::Type::None) {
        lineTargetFocus.UpdatePositionFrom(focusTarget);
        lineTargetsVisible.push_back(&lineTargetFocus);
    }

    for (const LineTarget* t : lineTargetsVisible) {
        const bool inUse = std::any_of(lineElements.begin(), lineElements.end(), [&](PositionLinesElement* e) {
            return SameTarget(e->lineTarget.target, t->target);
        });
        if (inUse) continue;
        PositionLinesElement* e = TakeElement();
        if (!e) break;
        e->sceneObject().transform().SetAsLastSibling();
        e->SetParent(focusTarget);
        e->Init(*this, *t, *v);
        lineElements.push_back(e);
    }
    for (PositionLinesElement* e : lineElements) {
        e->lineTargetVisible =
            std::any_of(lineTargetsVisible.begin(), lineTargetsVisible.end(),
                        [&](const LineTarget* t) { return SameTarget(e->lineTarget.target, t->target); });
    }
}

PositionLinesElement* PositionLinesAddon::TakeElement()
{
    while (!lineElementsPool.empty()) {
        Plat::Ref<PositionLinesElement> r = lineElementsPool.back();
        lineElementsPool.pop_back();
        if (PositionLinesElement* e = r.get()) return e;
    }
    PositionLinesElement* proto = lineElementProtoform.get();
    if (proto) {
        PositionLinesElement* copy = Plat::Instantiate(*proto, &sceneObject());
        if (copy) copy->sceneObject().SetActive(true);
        return copy;
    }
    Plat::SceneObject* o = Plat::SceneObject::Create("PositionLine_PoolItem", &sceneObject());
    return o->AddComponent<PositionLinesElement>();
}

void PositionLinesAddon::ClearLineElement(PositionLinesElement& element)
{
    element.ClearLineElement();
    lineElements.erase(std::remove(lineElements.begin(), lineElements.end(), &element), lineElements.end());
    lineElementsPool.emplace_back(&element);
}

void PositionLinesAddon::ClearLineElements()
{
    std::vector<PositionLinesElement*> inUse;
    inUse.swap(lineElements);
    for (PositionLinesElement* e : inUse) {
        if (!e) continue;
        e->ClearLineElement();
        lineElementsPool.emplace_back(e);
    }
    inUse.clear();
    if (lineElements.empty()) lineElements.swap(inUse);
}

void PositionLinesAddon::Describe(Plat::FieldList& f)
{
    ViewAddon::Describe(f);
    f.Add("lineElementProtoform", &PositionLinesAddon::lineElementProtoform);
    f.Add("colorTypeStar", &PositionLinesAddon::colorTypeStar);
    f.Add("colorTypeMessier", &PositionLinesAddon::colorTypeMessier);
    f.Add("colorSel", &PositionLinesAddon::colorSel);
    f.Add("lineWidth", &PositionLinesAddon::lineWidth);
    f.Add("lineShowDuration", &PositionLinesAddon::lineShowDuration);
    f.Add("particleScale", &PositionLinesAddon::particleScale);
    f.Add("alphaLineVertical", &PositionLinesAddon::alphaLineVertical);
    f.Add("alphaLineHorizontal", &PositionLinesAddon::alphaLineHorizontal);
    f.Add("alphaOnTop", &PositionLinesAddon::alphaOnTop);
    f.Add("alphaOnPlaneFront", &PositionLinesAddon::alphaOnPlaneFront);
    f.Add("alphaOnPlaneBack", &PositionLinesAddon::alphaOnPlaneBack);
    f.Add("findPointerStar", &PositionLinesAddon::findPointerStar);
}

// ---- PositionLinesElement --------------------------------------------------------

PositionLinesElement::PositionLinesElement() = default;
PositionLinesElement::~PositionLinesElement() = default;

void PositionLinesElement::Init(PositionLinesAddon& owner, const LineTarget& target, View& v)
{
    control = &owner;
    lineTarget.CopyFrom(target);
    viewLast = &v;
    id = "PositionLine_" + lineTarget.target.GetID();
    sceneObject().name = id;
    _position.Clear();
    _radius = MDist(lineTarget.position.vector().magnitude(), lineTarget.position.space());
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

void PositionLinesElement::UpdatePoints()
{
    Vector3 d = -lineTarget.position.vector().normalized();
    if (includeParentRotation) d = FocusRotationInverse() * d;
    points[2] = d;
    points[1] = Vector3(d.x, 0.0f, d.z);
    points[0] = Vector3::zero;
    updateLinePoints = true;
}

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
            if (auto* bodies = topics->bodyTopics.get()) bodies->ClearBodyIDsManual(this);
            if (auto* stars = topics->starTopics.get()) stars->ClearStarIDsManual(this);
        } else if (lineTarget.type == LineTarget::Type::Star) {
            if (auto* stars = topics->starTopics.get()) stars->ClearStarIDsManual(this);
        }
    }
    labelShown_ = false;
}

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

void PositionLinesElement::DestroyLines()
{
    lines[0].reset();
    lines[1].reset();
}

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
    if (includeParentRotation != v.target().includeFocusRotation) {
        includeParentRotation = v.target().includeFocusRotation;
        UpdatePoints();
    }
    Element::AttachToView(elements, lightSources, v, from, fromViewPosition, fromViewRotation, fromPosition,
                          addRotation, true, callOnViewPositionAndRotationReady);
    const Quaternion turn = includeParentRotation ? _viewRotation * FocusRotationInverse() : _viewRotation;
    lineTargetViewPosition.CopyFrom(_viewPosition);
    lineTargetViewPosition.AddVectorRotated(lineTarget.position, turn);
    const Vector3 p = lineTarget.position.vector();
    lineGroundViewPosition.CopyFrom(_viewPosition);
    lineGroundViewPosition.AddVectorRotated(Vector3(p.x, 0.0f, p.z), lineTarget.position.space(), turn);
    if (View* now = view.get()) viewLast = now;
}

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
    std::sort(linePointsViewPosition.begin(), linePointsViewPosition.end(),
              [](const MSpace& a, const MSpace& b) { return ViewDistComparer(a, b) < 0; });
    const MSpace& first = linePointsViewPosition[0];
    const MSpace& last = linePointsViewPosition[2];
    viewNear = MDist(first.vector().z * -0.9f, first.space());
    viewFar = MDist(last.vector().z * -1.1f, last.space());
    if (!(viewFar.size() > 0.0f)) return false;
    if (!(viewNear.size() > 0.0f)) viewNear = MDist(viewFar.size(), viewFar.space() - 4);
    return true;
}

std::array<Vector3, 4> PositionLinesElement::GrowLegs(const Vector3& p0, const Vector3& p1, const Vector3& p2, float s)
{
    const float a = (p0 - p1).magnitude();
    const float b = (p1 - p2).magnitude();
    const float sum = a + b;
    if (s >= 1.0f || !(sum > 0.0f)) return {p0, p1, p1, p2};
    const float split = a / sum;
    if (s < split) {
        const Vector3 v = Vector3::Lerp(p0, p1, s / split);
        return {p0, v, v, v};
    }
    const Vector3 v = Vector3::Lerp(p1, p2, (s - split) / (b / sum));
    return {p0, p1, p1, v};
}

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
    const float tilt = 1.0f - std::fabs(Vector3::Dot(n, Vector3::up));
    const float side = Vector3::Dot((w0 - k).normalized(), (w0 - w1).normalized());
    float alpha = Mathf::Lerp(a.alphaOnPlaneBack, a.alphaOnPlaneFront, (side + 1.0f) * 0.5f);
    alpha = Mathf::Lerp(alpha, a.alphaOnTop, tilt);
    float h = Mathf::Lerp(a.alphaLineHorizontal, a.alphaLineVertical, tilt);
    float r = Mathf::Lerp(a.alphaLineHorizontal, a.alphaLineVertical, 1.0f - tilt);
    float m = 1.0f;
    if (highlighted) {
        h = Mathf::Lerp(h, 1.0f, 0.5f);
        r = Mathf::Lerp(r, 1.0f, 0.5f);
    } else {
        const float rest = 1.0f - showPercent;
        m = (1.0f - rest * rest) * alpha;
    }
    return {m * h, m * r};
}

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
            updateLinePoints = true;
        }
    } else {
        DestroyLines();
    }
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
        const float q = Plat::Vector2(s.x - pointer->position.x, s.y - pointer->position.y).magnitude() / height;
        if (s.z > 0.0f && q <= hit) pointer->ProcessElementHit(lineTarget.target, 1.0f - q / hit);
    }
}

void PositionLinesElement::FinalizeStats()
{
    if (!lines[0] || !lines[1]) return;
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
        highlighted = SameTarget(lineTarget.target, pointer->GetElementOver()) ||
                      SameTarget(lineTarget.target, pointer->GetElementSel());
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
    if (_transformScale == 0.0f) {
        _transformScale = 1.0f;
        viewTransform().localScale(Vector3::one);
    }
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
    p->magnitude().FinalizeTransform(*p, *v, lineTargetViewPosition, group->space);
    const float k = _transformScale != 0.0f ? owner->particleScale * showPercent / _transformScale : 0.0f;
    t.localScale(t.localScale() * k);
}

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
