// Caelix::View: the per-frame update, the depth order and the layering.

#include "engine/Body.h"
#include "engine/ElementGroup.h"
#include "engine/ElementTarget.h"
#include "engine/PathLine.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/ViewGroup.h"
#include "platform/core/Log.h"
#include "platform/gfx/Camera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <typeinfo>

namespace Caelix {

void View::UpdateView()
{
    if (!initDone_) return;
    const bool stereo = IsStereoOn();

    // 1. Background camera projection.
    if (Plat::Camera* background = backgroundCamera.get()) {
        background->ResetProjectionMatrix();
        if (stereo) {
            camera().SetFOVAndCenterPoint(background->fieldOfView(), Plat::Vector2::zero);
        } else {
            background->fieldOfView(camera().fov);
            if (camera().centerPoint.x != 0.0f || camera().centerPoint.y != 0.0f) {
                ApplyCameraCenterPointProjectionMatrix(*background, camera().centerPoint);
            }
        }
    }
    // 2. Density scales.
    UpdateDensityScales();
    // 3-4.
    Element::Target& focus = target().focus();
    if (focus.IsEmpty()) Plat::Log::Error("View Target Focus Element Missing!");
    camera().CheckUpdateResolution();
    if (PointerEvents* pointer = pointerEvents.get()) pointer->UpdateEvents(*this);
    // 5.
    onUpdateView_Start();
    // 6. A handler may have changed the focus.
    if (focus.IsEmpty()) Plat::Log::Error("View Target Focus Is Empty!");
    if (focusLast != focus) {
        focusLast.CopyFrom(focus);
        root = GetRootElement();
    }
    // 7-8.
    ClearGroups();
    elements.clear();
    lightSources.clear();
    onUpdateView_BeforeElementsAttach();
    // 9. An empty focus has no root; the root steps are skipped.
    if (root) root->BeforeAttachToViewIncludingChilds(*this);
    for (std::size_t i = 0; i < target().childs.size(); ++i) {
        if (Element* child = target().childs[i].get()) child->BeforeAttachToViewIncludingChilds(*this);
    }
    // 10. The focus chain and the preset's focus element stay enabled.
    {
        const Element::Target* link = &focus;
        for (int steps = 0; link && link->IsNonEmpty() && steps < Element::kMaxTreeDepth; ++steps) {
            if (link->dataType == Element::Target::Type::Element) link->element->enableElement = true;
            link = link->GetParent();
        }
        if (PointerEvents* pointer = pointerEvents.get()) {
            if (pointer->elementFocus.IsNonEmpty()) {
                if (Element* e = pointer->elementFocus.GetElementOrCreatedGroupKeyElement()) e->enableElement = true;
            }
        }
    }
    // 11. Attach from the focus.
    if (focus.IsNonEmpty()) {
        if (focus.dataType == Element::Target::Type::Group) {
            focus.group->AttachToView(elements, lightSources, *this, focus.groupKey);
        } else if (Element* e = focus.GetElement()) {
            e->AttachToView(elements, lightSources, *this);
        }
    }
    // 12.
    for (std::size_t i = 0; i < target().childs.size(); ++i) {
        if (Element* child = target().childs[i].get()) child->AttachAsViewChild(elements, lightSources, *this);
    }
    // 13-14.
    if (elements.empty()) Plat::Log::Warning("No View Elements Visible!");
    onUpdateView_AfterElementsAttach();
    // 15-16.
    OrderElements();
    LayerElements();
    SettleGroupObjects();
    // 17.
    for (ViewGroup* group : groups) {
        Plat::Camera* cam = group->camera.get();
        if (cam) {
            cam->ResetProjectionMatrix();
            if (!stereo) cam->fieldOfView(camera().fov);
        }
        group->FinalizeNearFar();
        if (cam && !stereo && (camera().centerPoint.x != 0.0f || camera().centerPoint.y != 0.0f)) {
            ApplyCameraCenterPointProjectionMatrix(*cam, camera().centerPoint);
        }
    }
    // 18. Insertion sort: few groups, and a total order on the far distances.
    groupsSortedByDistance.assign(groups.begin(), groups.end());
    for (std::size_t i = 1; i < groupsSortedByDistance.size(); ++i) {
        ViewGroup* g = groupsSortedByDistance[i];
        std::size_t j = i;
        while (j > 0 && CompareGroupsByDistance(g, groupsSortedByDistance[j - 1]) < 0) {
            groupsSortedByDistance[j] = groupsSortedByDistance[j - 1];
            --j;
        }
        groupsSortedByDistance[j] = g;
    }
    // 19.
    onUpdateView_GroupsReady();
    // 20.
    FinalizeElements();
    // 21.
    onUpdateView_AfterElementTransformsAndStats();
    // 22.
    if (root) root->FinalizeActiveStatusIncludingChilds();
    for (std::size_t i = 0; i < target().childs.size(); ++i) {
        if (Element* child = target().childs[i].get()) child->FinalizeActiveStatusIncludingChilds();
    }
    // 23-24.
    UpdateLights();
    if (root) root->FinalizeLightsIncludingChilds();
    for (std::size_t i = 0; i < target().childs.size(); ++i) {
        if (Element* child = target().childs[i].get()) child->FinalizeLightsIncludingChilds();
    }
    // 25.
    onUpdateView_AfterLightsReady();
    onUpdateView_Finish();
}

// ---- Order ---------------------------------------------------------------------------

void View::OrderElements()
{
    elementsWithoutPathLines.clear();
    elementsPathLines.clear();
    // The path test by dynamic type, remembered for the few types met.
    constexpr std::size_t kTypes = 8;
    const std::type_info* types[kTypes] = {};
    bool typeIsPath[kTypes] = {};
    std::size_t typeCount = 0;
    for (Element* e : elements) {
        bool isPath = false;
        if (e) {
            const std::type_info* type = &typeid(*e);
            std::size_t t = 0;
            while (t < typeCount && types[t] != type && *types[t] != *type) ++t;
            if (t < typeCount) {
                isPath = typeIsPath[t];
            } else {
                isPath = dynamic_cast<PathLine*>(e) != nullptr;
                if (typeCount < kTypes) {
                    types[typeCount] = type;
                    typeIsPath[typeCount++] = isPath;
                }
            }
        }
        if (isPath) {
            elementsPathLines.push_back(e);
        } else {
            elementsWithoutPathLines.push_back(e);
        }
    }
    SortWithoutPathLines();
    elements.clear();
    for (Element* e : elementsWithoutPathLines) {
        elements.push_back(e);
        Body* b = e->body();
        PathLine* path = b ? b->pathLine.get() : nullptr;
        if (path && path->view.get() == this) elements.push_back(path);
    }
    for (Element* path : elementsPathLines) {
        if (std::find(elements.begin(), elements.end(), path) == elements.end()) InsertPathLine(path);
    }
}

namespace {

constexpr int kKeySpaceLimit = 30;

// 10^space for |space| < kKeySpaceLimit, from a table filled once.
double KeyPow10(int space)
{
    static const auto table = [] {
        std::array<double, 2 * kKeySpaceLimit + 1> t{};
        for (int i = 0; i < static_cast<int>(t.size()); ++i) t[static_cast<std::size_t>(i)] = std::pow(10.0, i - kKeySpaceLimit);
        return t;
    }();
    return table[static_cast<std::size_t>(space + kKeySpaceLimit)];
}

}  // namespace

// The same answers as CompareWithoutPathLines(...) < 0, from the keys: pairs
// that need neither the disc nor the body rule are settled by zIndex and the
// near distances without touching the elements.
inline bool View::KeyBefore(const SortKey& k1, const SortKey& k2) const
{
    if (k1.element == k2.element) return false;
    const unsigned either = static_cast<unsigned>(k1.flags | k2.flags);
    const unsigned both = static_cast<unsigned>(k1.flags & k2.flags);
    if ((either & kKeyFull) != 0 || ((both & kKeyBody) != 0 && (either & kKeyOccluding) != 0)) {
        return compareViewDistance.CompareWithoutPathLines(k1.element, k2.element) < 0;
    }
    if (k1.zIndex != k2.zIndex) return k1.zIndex > k2.zIndex;
    if (k1.nearFast && k2.nearFast) {
        // The same pair of mantissa and exponent: equal, so e1 comes after.
        if (k1.nearKey == k2.nearKey && k1.nearDist.space() == k2.nearDist.space()) return false;
        // Far outside the relative tolerance of 1e-6 and the single-precision
        // rounding of the exponent conversion, the order is plain.
        const double d = k1.nearKey - k2.nearKey;
        const double margin = 4.0e-6 * std::max(std::fabs(k1.nearKey), std::fabs(k2.nearKey));
        if (d < -margin) return true;
        if (d > margin) return false;
    }
    return k1.nearDist < k2.nearDist;
}

// Bottom-up merge sort of indices into the keys that asks only "does b
// strictly come before a": it ends, keeps every element exactly once and
// never reads out of range, even for a comparison that is not a strict
// order. Ties keep their order.
void View::SortWithoutPathLines()
{
    std::vector<Element*>& a = elementsWithoutPathLines;
    const std::size_t n = a.size();
    if (n < 2) return;
    if (sortKeys_.size() < n) sortKeys_.resize(n);
    sortOrder_.resize(n);
    sortBuffer_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        sortOrder_[i] = static_cast<std::uint32_t>(i);
        SortKey& key = sortKeys_[i];
        Element* e = a[i];
        key.element = e;
        if (!e) {
            key.flags = kKeyFull;
            key.nearFast = false;
            continue;
        }
        std::uint8_t flags = e->shape() == Element::Shape::Plane ? kKeyFull : 0;
        if (const Body* body = e->body()) {
            flags |= kKeyBody;
            if (body->IsOccludingType()) flags |= kKeyOccluding;
        }
        key.flags = flags;
        key.zIndex = e->zIndex();
        const float nearSize = e->viewNear.size();
        const int nearSpace = e->viewNear.space();
        key.nearDist.space(nearSpace);
        key.nearDist.size(nearSize);
        // Sizes about zero compare unconverted, and the float powers of ten
        // end at 1e-45 and 1e38: those take the exact comparison.
        const bool spaceInTable = nearSpace > -kKeySpaceLimit && nearSpace < kKeySpaceLimit;
        key.nearKey = spaceInTable ? static_cast<double>(nearSize) * KeyPow10(nearSpace) : 0.0;
        key.nearFast = spaceInTable && !Metrics::IsAboutZero(nearSize) && std::isfinite(nearSize) &&
                       std::isfinite(key.nearKey) && key.nearKey != 0.0;
    }
    std::vector<std::uint32_t>* from = &sortOrder_;
    std::vector<std::uint32_t>* to = &sortBuffer_;
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n);
            const std::size_t hi = std::min(lo + 2 * width, n);
            std::size_t i = lo;
            std::size_t j = mid;
            std::size_t k = lo;
            while (i < mid && j < hi) {
                if (KeyBefore(sortKeys_[(*from)[j]], sortKeys_[(*from)[i]])) {
                    (*to)[k++] = (*from)[j++];
                } else {
                    (*to)[k++] = (*from)[i++];
                }
            }
            while (i < mid) (*to)[k++] = (*from)[i++];
            while (j < hi) (*to)[k++] = (*from)[j++];
        }
        std::swap(from, to);
    }
    for (std::size_t i = 0; i < n; ++i) a[i] = sortKeys_[(*from)[i]].element;
}

// Binary search with the depth comparison; a hit (the same element) inserts
// nothing. Ends after at most log2(n) + 1 steps whatever the comparison says.
void View::InsertPathLine(Element* pathLine)
{
    std::size_t lo = 0;
    std::size_t hi = elements.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const int c = compareViewDistance.Compare(elements[mid], pathLine);
        if (c < 0) {
            lo = mid + 1;
        } else if (c > 0) {
            hi = mid;
        } else {
            return;
        }
    }
    elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(lo), pathLine);
}

// ---- Layering ----------------------------------------------------------------------------

void View::LayerElements()
{
    int k = -1;
    int zIndex = 0;
    ViewGroup* current = nullptr;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        Element* e = elements[i];
        const bool sameZ = current && e->zIndex() == zIndex;
        if (sameZ && current->AddElement(e)) continue;
        zIndex = e->zIndex();
        ++k;
        if (k >= 12) {
            Plat::Log::Error("Too Many Layers!");
            for (std::size_t j = i; j < elements.size(); ++j) elements[j]->viewGroup = nullptr;
            break;
        }
        current = AddGroup(k);
        current->AddElement(e);
    }
    // Elements without a group are not drawn this frame: they leave the view
    // and their scene objects are switched off by the active-status pass.
    for (Element* e : elements) {
        if (!e->viewGroup) e->view = nullptr;
    }
}

void View::FinalizeElements()
{
    // Without elements travelling with the camera, no element is a target child.
    const bool anyTargetChild = !target().childs.empty();
    for (Element* e : elements) {
        if (e->viewGroup && !(anyTargetChild && IsTargetChild(e))) e->FinalizeView();
    }
    if (PointerEvents* pointer = pointerEvents.get()) pointer->FinalizeElementHits();
    for (Element* e : elements) {
        if (e->viewGroup && !(anyTargetChild && IsTargetChild(e))) e->FinalizeStats();
    }
    if (!anyTargetChild) return;
    for (Element* e : elements) {
        if (e->viewGroup && IsTargetChild(e)) e->FinalizeView();
    }
    for (Element* e : elements) {
        if (e->viewGroup && IsTargetChild(e)) e->FinalizeStats();
    }
}

void View::UpdateLights()
{
    std::vector<ViewGroup*>& sorted = groupsSortedByDistance;
    for (ViewGroup* group : sorted) group->InitLights();
    for (std::size_t i = sorted.size(); i-- > 0;) {
        sorted[i]->ProcessLightsFromFarToNear(i + 1 < sorted.size() ? sorted[i + 1] : nullptr);
    }
    for (std::size_t i = 1; i < sorted.size(); ++i) sorted[i]->ProcessLightsFromNearToFar(sorted[i - 1]);
    for (ViewGroup* group : sorted) group->FinalizeLights();
}

}  // namespace Caelix
