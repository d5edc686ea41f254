/*
 * Decides on each view update which stars and Messier objects get a position line around the
 * focus, and keeps one line element for each of them. BeforeElementsAttach drives it: a new focus
 * renews the candidates or their positions, the camera distance gives a band of distances to show,
 * and the targets in the band are matched with the elements in use. Elements come from a pool and
 * go back to it when they are cleared. The visible list holds pointers into lineTargets and the
 * addon's own targets, so it is rebuilt on each update, after lineTargets has settled.
 */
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

// Passed as the day in the position queries here. NaN is unequal even to itself, so a test for it
// has to use isnan, not ==.
constexpr double kNoDay = std::numeric_limits<double>::quiet_NaN();

// Focus, listed targets and elements in use are all matched through this one rule, so the lists
// agree on what counts as the same target.
bool SameTarget(const Element::Target& a, const Element::Target& b)
{
    return a.EqualsCountingWithCreatedGroupChild(&b);
}

// The distance of a line target from the focus.
MDist DistanceOf(const LineTarget& t) { return MDist(t.position.vector().magnitude(), t.position.space()); }

// A Messier object's name beyond its catalogue number ("M31 Andromeda").
bool HasCommonName(DeepSpace::DSO& dso)
{
    // For "M31" the scan below reaches the end and the answer is false; for "M31 Andromeda" it
    // stops at the A and the answer is true. An empty name gives false. The casts to unsigned char
    // matter because a localized name can hold bytes that are negative as char, which isdigit and
    // isspace do not accept.
    const std::string name = dso.GetLocalizedName();
    std::size_t i = 0;
    if (i < name.size() && (name[i] == 'M' || name[i] == 'm')) ++i;
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) ++i;
    while (i < name.size() && std::isspace(static_cast<unsigned char>(name[i]))) ++i;
    return i < name.size();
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
    // Clamping keeps the filter from blending one side of the line with the other.
    desc.wrap = Plat::TextureWrapMode::Clamp;
    std::array<std::uint8_t, kAcross * 4> pixels{};
    for (int y = 0; y < kAcross; ++y) {
        const float v = (y + 0.5f) / kAcross;
        const float edge = std::fabs(v - 0.5f) * 2.0f;  // 0 in the middle, 1 at the sides
        // Rows 4 to 11 are full. Row 3 has edge 0.5625 and gets 0.906, stored as 231; the
        // outermost row has edge 0.9375 and gets 0.344, stored as 88, since its centre lies just
        // inside the edge.
        const float a = edge < 0.5f ? 1.0f : Mathf::Lerp(1.0f, 0.25f, (edge - 0.5f) * 2.0f);
        // Colour is white throughout and only alpha varies, which leaves the hue to the material's
        // tint.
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

// The tests run from the most specific kind down, so a key of a star group becomes Star even if it
// would also pass as a generic star. A target of no known kind empties the whole entry, and
// callers read type None as no line. On a match the old position stays, so UpdatePositionFrom has
// to follow before the distance is used.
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

// Orders by distance from the common parent, using squared lengths, which rank the same without a
// root. Positions in the same space compare directly. Otherwise both are converted to the space
// halfway between, which splits the scaling over the two values and keeps either from growing or
// shrinking too far for a float: spaces 2 and 8 meet in 5. Equal lengths give 0.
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

// The distance at which something of height 1 fills the given fraction of a view 60 degrees high:
// fraction 1 gives 0.866, fraction 0.5 gives 1.732. The fraction must be above zero.
float PositionLinesAddon::QuadDistance(float fraction)
{
    return 1.0f / (2.0f * std::tan(30.0f * Mathf::Deg2Rad) * fraction);
}

// Makes the graphics objects first and runs the base Init last, so the tinted materials exist by
// then. Without a device the base Init still runs, with no materials made here.
void PositionLinesAddon::Init(View& v)
{
    if (initDone) return;
    if (Plat::GfxDevice* device = Plat::GfxDevice::Current()) {
        static const int tintId = Plat::Shader::PropertyToID("_TintColor");
        static const int mainTexId = Plat::Shader::PropertyToID("_MainTex");
        if (!material) {
            material = device->CreateMaterial("Line");
            // Records whether the base material was made here; one that was already set belongs to
            // someone else, and OnDestroy leaves it alone.
            ownBase_ = static_cast<bool>(material);
        }
        if (!lineTexture) lineTexture = MakeLineTexture(*device);
        if (material && lineTexture) device->SetTexture(material, mainTexId, lineTexture);
        const auto tinted = [&](const Plat::Color& c) {
            // Each tint needs a material of its own, as setting a colour on a shared one would
            // recolour the other lines.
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
        // Removing the handler before adding it keeps a repeated Register from running it twice
        // per update.
        v->onUpdateView_BeforeElementsAttach -= {this, &PositionLinesAddon::BeforeElementsAttach};
        v->onUpdateView_BeforeElementsAttach += {this, &PositionLinesAddon::BeforeElementsAttach};
    }
}

void PositionLinesAddon::Unregister()
{
    ViewAddon::Unregister();
    if (View* v = view.get()) v->onUpdateView_BeforeElementsAttach -= {this, &PositionLinesAddon::BeforeElementsAttach};
    // Only the elements go back to the pool; the candidates stay. If the addon is registered again
    // with the focus unchanged, the next update takes new elements for the visible targets without
    // a new search.
    ClearLineElements();
}

// Works only in frames where the view has not updated, and then only on elements that have a view
// group and are active in the scene.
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
    // Ownership decides what is destroyed: the three tinted materials, then the base if Init made
    // it, and the texture last, once the materials that use it are gone.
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

// The key alone is not enough, since other kinds of group have keys too; the cast checks the
// group's type and yields null for a missing group, which gives false.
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

// Climbs from the focus through its parents to the first star or deep-sky object: from a moon by
// way of its planet to their star. If the climb finds none, the focus itself is the answer. The
// result points at the focus or one of its ancestors and is not a copy, so it is good only as long
// as they are.
const Element::Target* PositionLinesAddon::FindNearestFocusTargetOfType(const Element::Target* focus,
                                                                        UpdateOnTargetFocusTypeChange mode)
{
    if (!focus) return nullptr;
    if (mode == UpdateOnTargetFocusTypeChange::AnyElement || focus->IsEmpty()) return focus;
    const Element::Target* t = focus;
    // The step limit ends the climb even if the parents should form a loop.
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

// A target is in the band when camera distance divided by target distance lies between the near
// and far fractions. If those were 0.1 and 2, a camera at 10 would show targets from 5 to 100.
// Dividing the size and keeping the space leaves the band in the camera's own space.
void PositionLinesAddon::ViewDistBand(const MDist& cameraDist, MDist& min, MDist& max)
{
    min = MDist(cameraDist.size() / BaseDistScreenSizeFar(), cameraDist.space());
    max = MDist(cameraDist.size() / BaseDistScreenSizeNear(), cameraDist.space());
}

// Tells whether the camera distance jumped so far between two updates, inward or outward, that the
// lines should grow anew. A zero or non-finite distance, such as the one before the first update,
// has no usable logarithm and counts as no jump.
bool PositionLinesAddon::GrowthRestarts(const MDist& before, const MDist& now)
{
    if (!(before.size() > 0.0f) || !(now.size() > 0.0f) || !std::isfinite(before.size()) || !std::isfinite(now.size()))
        return false;
    return std::abs(Metrics::LogDist(before, now)) >= 2;
}

// Fills lineTargets with stars first and Messier objects after them, not yet by distance; the
// caller sorts. Clearing the list leaves older pointers into it dangling, so lineTargetsVisible
// must be refilled before it is read again.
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
        // Undoes the group's rotation, because the finder subtracts this vector from catalogue
        // positions that have not been rotated.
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
        // Both vectors grow together and skip the same entries, so an index returned by
        // FindMessiers fits either of them.
        candidates.push_back(c);
        dsos.push_back(d);
    }
    for (std::size_t k : FindMessiersValidForLines::FindMessiers(candidates)) {
        lineTargets.emplace_back(dsos[k], LineTarget::Type::Messier);
    }
    // Measured from the focus only now, for the chosen targets; the thinning above used each
    // object's own position.
    for (LineTarget& t : lineTargets) t.UpdatePositionFrom(focusTarget);
}

// The order of steps matters: compare with the old focus, renew the candidates, sort, refresh the
// pointer targets, pick the visible ones, and only then match elements.
void PositionLinesAddon::BeforeElementsAttach()
{
    View* v = view.get();
    if (!v) return;
    const Element::Target& viewFocus = v->target().focus();
    const bool same = SameTarget(focusTarget, viewFocus);
    const Element::Target* nearest = FindNearestFocusTargetOfType(&viewFocus, updateOnTargetFocusTypeChange);
    // Has to be worked out before focusTargetOfType is overwritten below, or it would compare the
    // new value with itself.
    const bool sameType = nearest && SameTarget(focusTargetOfType, *nearest);
    const MDist cameraDist(v->target().position().vector().magnitude(), v->target().position().space());

    bool sort = false;
    if (same) {
        if (GrowthRestarts(focusDist, cameraDist)) {
            // Lines already shown start growing from nothing again instead of being replaced.
            for (PositionLinesElement* e : lineElements) e->showPercent = 0.0f;
        }
    } else {
        focusTarget.CopyFrom(viewFocus);
        if (nearest)
            focusTargetOfType.CopyFrom(*nearest);
        else
            focusTargetOfType.ClearElement();
        // Moving between two bodies of the same star, say, leaves the choice of candidates valid,
        // so their positions are renewed without a search and the list keeps its order.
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
        // The old elements were attached to the previous focus, so all go back to the pool and the
        // loop further down takes fresh ones.
        ClearLineElements();
    }
    if (sort) {
        // Nearest first, which the band loop needs; targets at equal distance keep the order in
        // which they were listed.
        std::stable_sort(lineTargets.begin(), lineTargets.end(), [](const LineTarget& a, const LineTarget& b) {
            return LineTarget::DistanceComparer(a, b) < 0;
        });
    }
    // Stored on every update, so GrowthRestarts sees the change since the last update only: a slow
    // zoom over a long range does not restart the lines.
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
    // The selection is left out when it is also the target under the pointer, so that one target
    // is not listed twice.
    if (lineTargetSel.type != LineTarget::Type::None &&
        !(lineTargetOver.type != LineTarget::Type::None && SameTarget(lineTargetSel.target, lineTargetOver.target))) {
        lineTargetSel.UpdatePositionFrom(focusTarget);
        lineTargetsStats.push_back(&lineTargetSel);
    }

    lineTargetsVisible.clear();
    // Without candidates nothing is shown, not even the hovered or selected target, and the band
    // keeps its former values.
    if (!lineTargets.empty()) {
        ViewDistBand(cameraDist, targetsViewDistMin, targetsViewDistMax);
        for (const LineTarget& t : lineTargets) {
            const MDist d = DistanceOf(t);
            if (d < targetsViewDistMin) continue;
            // Ends the loop at the first target past the band, relying on the nearest-first order
            // from the sort.
            if (d > targetsViewDistMax) break;
            lineTargetsVisible.push_back(&t);
        }
        // A hovered or selected object gets a line even if the thinning dropped it, provided it
        // lies in the band and is not listed yet.
        for (const LineTarget* t : lineTargetsStats) {
            const MDist d = DistanceOf(*t);
            if (d < targetsViewDistMin || d > targetsViewDistMax) continue;
            const bool listed = std::any_of(lineTargetsVisible.begin(), lineTargetsVisible.end(),
                                            [&](const LineTarget* o) { return SameTarget(o->target, t->target); });
            if (!listed) lineTargetsVisible.push_back(t);
        }
    }
    // The focus joins without a band test, but only when there is at least one other line.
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
    // An element whose target has left the band is not removed here, only marked; it remains in
    // lineElements until it is cleared.
    for (PositionLinesElement* e : lineElements) {
        e->lineTargetVisible =
            std::any_of(lineTargetsVisible.begin(), lineTargetsVisible.end(),
                        [&](const LineTarget* t) { return SameTarget(e->lineTarget.target, t->target); });
    }
}

// Tries three sources in turn: the pool, a copy of the protoform, a bare new object. Pooled
// references whose element has since been destroyed come back null and are dropped on the way.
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

// Changes lineElements, so it must not be called from a loop that is running over that list. The
// pool does not check for duplicates: an element put in twice would later serve two lines at once.
void PositionLinesAddon::ClearLineElement(PositionLinesElement& element)
{
    element.ClearLineElement();
    lineElements.erase(std::remove(lineElements.begin(), lineElements.end(), &element), lineElements.end());
    lineElementsPool.emplace_back(&element);
}

void PositionLinesAddon::ClearLineElements()
{
    std::vector<PositionLinesElement*> inUse;
    // Swapping the list out first means that whatever runs during the clearing finds lineElements
    // empty instead of changing the vector being walked.
    inUse.swap(lineElements);
    for (PositionLinesElement* e : inUse) {
        if (!e) continue;
        e->ClearLineElement();
        lineElementsPool.emplace_back(e);
    }
    inUse.clear();
    // Hands the emptied vector back to reuse its storage, unless elements were added in the
    // meantime.
    if (lineElements.empty()) lineElements.swap(inUse);
}

// The base class adds its fields first. Init reads the three colours when it makes the tinted
// materials, so values loaded later do not reach those materials.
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

}  // namespace Caelix::ViewAddons::PositionLines
