// Caelix::View: the per-frame update, the depth order and the layering.

#include "engine/Body.h"
#include "engine/ElementGroup.h"
#include "engine/ElementTarget.h"
#include "engine/PathLine.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/ViewGroup.h"
#include "engine/ViewGroupTake.h"
#include "engine/ViewPrefetch.h"
#include "platform/core/Compiler.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"

#include <algorithm>
#include <cstddef>

namespace Caelix {

bool View::UpdatedThisFrame() const { return updateFrame_ == Plat::Time::frameCount(); }

void View::UpdateView()
{
    if (!initDone_) return;
    updateFrame_ = Plat::Time::frameCount();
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
    // The walk's entries carry this update's sort number, and the last one's
    // tells which elements hold a place from it.
    {
        const std::uint32_t previousSort = sortCount_;
        if (++sortCount_ == 0) {
            // After the wrap old claims could look current.
            std::fill(sortClaims_.begin(), sortClaims_.end(), 0u);
            sortCount_ = 1;
        }
        frame_.Begin(sortCount_, previousSort);
    }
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
    frame_.End();
    // 13-14.
    if (elements.empty()) {
        if (!noElementsLogged_ || noElementsFocus_ != focus) {
            Plat::Log::Warning("No View Elements Visible!");
            noElementsLogged_ = true;
            noElementsFocus_.CopyFrom(focus);
        }
    } else {
        noElementsLogged_ = false;
    }
    onUpdateView_AfterElementsAttach();
    // 15-16. The depth order and the layering.
    OrderElements();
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

// From the near distances of the entries, so the elements stay unread.
bool View::NearBefore(std::uint32_t i, std::uint32_t j) const
{
    const ViewFrame::Range& a = frame_.ranges[i];
    const ViewFrame::Range& b = frame_.ranges[j];
    return MDist(a.nearSize, a.nearSpace) < MDist(b.nearSize, b.nearSpace);
}

namespace {

// A key below the other by this factor or more is nearer whatever the
// comparison's relative tolerance of 1e-6 and the single-precision rounding
// of its exponent conversion do; closer pairs take the exact comparison.
constexpr double kNearClear = 1.0 - 4.0e-6;

}  // namespace

inline bool View::NearKeyBefore(std::uint32_t i, std::uint32_t j) const
{
    const ViewFrame::Key& k1 = frame_.keys[i];
    const ViewFrame::Key& k2 = frame_.keys[j];
    const double a = k1.nearKey;
    const double b = k2.nearKey;
    if (a == b) {
        // The same mantissa and exponent: equal, so e1 comes after.
        if (k1.nearSpace == k2.nearSpace) return false;
    } else if (a < b * kNearClear) {
        return true;
    } else if (b < a * kNearClear) {
        return false;
    }
    return NearBefore(i, j);
}

// The same answers as CompareWithoutPathLines(...) < 0, from the keys: pairs
// that need neither the disc nor the body rule are settled by zIndex and the
// near distances without touching the elements.
inline bool View::KeyBefore(std::uint32_t i, std::uint32_t j) const
{
    const ViewFrame::Key& k1 = frame_.keys[i];
    const ViewFrame::Key& k2 = frame_.keys[j];
    if ((k1.flags & k2.flags & ViewFrame::kPlain) != 0 && k1.zIndex == k2.zIndex) return NearKeyBefore(i, j);
    return KeyBeforeMixed(i, j);
}

bool View::KeyBeforeMixed(std::uint32_t i, std::uint32_t j) const
{
    const ViewFrame::Key& k1 = frame_.keys[i];
    const ViewFrame::Key& k2 = frame_.keys[j];
    const unsigned either = static_cast<unsigned>(k1.flags | k2.flags);
    const unsigned both = static_cast<unsigned>(k1.flags & k2.flags);
    // A disc, or two bodies one of which hides what is behind it.
    if ((either & ViewFrame::kFull) != 0 || ((both & ViewFrame::kBody) != 0 && (either & ViewFrame::kOccluding) != 0)) {
        return compareViewDistance.CompareWithoutPathLines(frame_.elements[i], frame_.elements[j]) < 0;
    }
    if (k1.zIndex != k2.zIndex) return k1.zIndex > k2.zIndex;
    if ((both & ViewFrame::kFast) != 0) return NearKeyBefore(i, j);
    return NearBefore(i, j);
}

bool View::AnyDescent(const std::uint32_t* order, std::size_t n) const
{
    for (std::size_t i = 1; i < n; ++i) {
        if (KeyBefore(order[i], order[i - 1])) return true;
    }
    return false;
}

// Bottom-up merge sort of indices that asks only "does b strictly come before
// a": it ends, keeps every element exactly once and never reads out of range,
// even for a comparison that is not a strict order. Ties keep their order.
void View::MergeSortAttachOrder(std::size_t n)
{
    std::uint32_t* from = sortOrder_.data();
    std::uint32_t* to = sortBuffer_.data();
    const ViewFrame::Key* const keys = frame_.keys.data();
    const std::size_t total = frame_.size();
    std::size_t count = 0;
    for (std::size_t t = 0; t < total && count < n; ++t) {
        if ((keys[t].flags & ViewFrame::kPath) == 0) from[count++] = static_cast<std::uint32_t>(t);
    }
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n);
            const std::size_t hi = std::min(lo + 2 * width, n);
            std::size_t i = lo;
            std::size_t j = mid;
            std::size_t k = lo;
            while (i < mid && j < hi) to[k++] = KeyBefore(from[j], from[i]) ? from[j++] : from[i++];
            while (i < mid) to[k++] = from[i++];
            while (j < hi) to[k++] = from[j++];
        }
        std::swap(from, to);
    }
    if (from != sortOrder_.data()) sortOrder_.swap(sortBuffer_);
}

// The two runs [lo, mid) and [mid, hi) of the order become one, stable, in
// place. Only the middle is merged: the left elements that the right run's
// first does not strictly precede stay ahead, the right elements that do not
// strictly precede the left run's last stay behind, and both ends are found
// by galloping from the boundary and a binary search, so a few elements out
// of place cost a few comparisons. The smaller side of the middle goes
// through the buffer. Whatever the comparison answers, every element stays
// exactly once and every index stays in range; the neighbour pairs the
// merge made are checked, and false tells that one descends.
bool View::MergeRuns(std::uint32_t* order, std::size_t lo, std::size_t mid, std::size_t hi)
{
    const std::uint32_t first = order[mid];
    const std::uint32_t last = order[mid - 1];
    if (!KeyBefore(first, last)) return true;

    // p: the first left element that `first` strictly precedes (it does
    // precede order[mid - 1]).
    std::size_t before = mid - 1;
    std::size_t after = lo;
    for (std::size_t step = 1; before > lo; step *= 2) {
        const std::size_t probe = before - lo > step ? before - step : lo;
        if (!KeyBefore(first, order[probe])) {
            after = probe + 1;
            break;
        }
        before = probe;
    }
    while (after < before) {
        const std::size_t m = after + (before - after) / 2;
        if (KeyBefore(first, order[m])) {
            before = m;
        } else {
            after = m + 1;
        }
    }
    const std::size_t p = before;

    // q: one past the last right element that strictly precedes `last` (the
    // first one does).
    std::size_t inside = mid;
    std::size_t outside = hi;
    for (std::size_t step = 1; inside + 1 < hi; step *= 2) {
        const std::size_t probe = hi - 1 - inside > step ? inside + step : hi - 1;
        if (!KeyBefore(order[probe], last)) {
            outside = probe;
            break;
        }
        inside = probe;
    }
    std::size_t low = inside + 1;
    while (low < outside) {
        const std::size_t m = low + (outside - low) / 2;
        if (KeyBefore(order[m], last)) {
            low = m + 1;
        } else {
            outside = m;
        }
    }
    const std::size_t q = low;

    std::uint32_t* buffer = sortBuffer_.data();
    if (mid - p <= q - mid) {
        // Left middle into the buffer, merged from the front.
        const std::size_t count = mid - p;
        std::copy_n(order + p, count, buffer);
        std::size_t i = 0;
        std::size_t j = mid;
        std::size_t w = p;
        while (i < count && j < q) order[w++] = KeyBefore(order[j], buffer[i]) ? order[j++] : buffer[i++];
        while (i < count) order[w++] = buffer[i++];
    } else {
        // Right middle into the buffer, merged from the back.
        const std::size_t count = q - mid;
        std::copy_n(order + mid, count, buffer);
        std::size_t i = mid;
        std::size_t j = count;
        std::size_t w = q;
        while (i > p && j > 0) order[--w] = KeyBefore(buffer[j - 1], order[i - 1]) ? order[--i] : buffer[--j];
        while (j > 0) order[--w] = buffer[--j];
    }

    // The pairs from the one ahead of the middle to the one behind it.
    const std::size_t end = std::min(q + 1, hi);
    for (std::size_t k = std::max(p, lo + 1); k < end; ++k) {
        if (KeyBefore(order[k], order[k - 1])) return false;
    }
    return true;
}

// The order barely changes from frame to frame, so the sort starts from the
// last one: the elements sorted last time in their old places, then the new
// ones in attach order. A natural merge sort of that start costs n - 1
// comparisons when nothing moved. Whatever the comparison answers, the sort
// ends, keeps every element exactly once and never reads out of range: a
// rank that is out of range or taken already only makes a worse start. When
// the merged order still has a descending neighbour pair (the comparison
// went round in a circle), the result is the merge sort of the attach order
// instead, which does not depend on the history.
void View::OrderElements()
{
    // elementsWithoutPathLines is sized and written whole by the rebuild
    // below; kept until then, a steady frame fills nothing twice.
    elementsPathLines.clear();
    if (!frame_.Matches(elements)) frame_.Refill(elements);
    const std::size_t total = frame_.size();

    const std::uint32_t sort = sortCount_;
    const std::size_t previousCount = sortPreviousCount_;
    // Indices into the entries; the previous ranks index the order and the
    // claims directly.
    const std::size_t size = std::max(total, previousCount);
    sortOrder_.resize(size);
    sortBuffer_.resize(size);
    if (sortClaims_.size() < size) sortClaims_.resize(size, 0u);

    // One pass over the entries in attach order: the orbit paths apart, and
    // for the others the start order: an entry keeps its previous rank when
    // that rank is free, the others go to the buffer in attach order. Of the
    // elements only the bodies are read, for their orbit paths.
    Element* const* const list = frame_.elements.data();
    const ViewFrame::Key* const keys = frame_.keys.data();
    const std::uint32_t* const ranks = frame_.previousRanks.data();
    Element** const followers = frame_.followers.data();
    std::uint32_t* const order = sortOrder_.data();
    std::uint32_t* const freshOrder = sortBuffer_.data();
    std::uint32_t* const claims = sortClaims_.data();
    std::size_t n = 0;
    std::size_t placed = 0;
    std::size_t fresh = 0;
    bool listedTwice = false;
    for (std::size_t t = 0; t < total; ++t) {
        const std::uint16_t flags = keys[t].flags;
        Element* const e = list[t];
        if ((flags & ViewFrame::kPath) != 0) {
            elementsPathLines.push_back(e);
            continue;
        }
        ++n;
        Element* follower = nullptr;
        if ((flags & ViewFrame::kBody) != 0) {
            Body* body = e->body();
            PathLine* path = body ? body->pathLine.get() : nullptr;
            if (path && path->view.get() == this) {
                follower = path;
                // Marked with the entry for the check below; the rebuild
                // marks it again with its place.
                path->viewOrderRank = static_cast<std::uint32_t>(t);
                path->viewOrderSort = sort;
            }
        }
        followers[t] = follower;
        // An element listed twice makes the layering read every element's
        // group as it goes.
        listedTwice = listedTwice || (flags & ViewFrame::kMarked) != 0;
        const std::uint32_t rank = ranks[t];
        if (rank < previousCount && claims[rank] != sort) {
            claims[rank] = sort;
            order[rank] = static_cast<std::uint32_t>(t);
            ++placed;
            continue;
        }
        freshOrder[fresh++] = static_cast<std::uint32_t>(t);
    }
    sortPreviousCount_ = static_cast<std::uint32_t>(n);
    sortCircle_ = sortCircle_ && n > 1;
    // When every element took its previous rank and the sort kept that
    // order, the ranks stand as they are.
    const bool startStands = n > 0 && SortWithoutPathLines(n, placed, fresh, previousCount);
    const bool ranksStand = startStands && !listedTwice && placed == previousCount && placed == n;

    // Each element, followed by its body's orbit path when that path is
    // attached to this view. A path placed so carries this sort's number and
    // its place, which tells the pass below that it is in the list already.
    // When every orbit path follows its body, nothing is inserted afterwards
    // and the layering runs in this pass.
    bool layerNow = true;
    for (Element* path : elementsPathLines) {
        const std::uint32_t r = path->viewOrderRank;
        if (path->viewOrderSort != sort || r >= total || followers[r] != path) {
            layerNow = false;
            break;
        }
    }
    // The sorted elements without the paths, written below. An element
    // whose entry holds the place it takes now keeps its rank unwritten.
    elementsWithoutPathLines.resize(n);
    const std::uint32_t* const sorted = sortOrder_.data();
    Element** const withoutPaths = elementsWithoutPathLines.data();
    elements.clear();
    if (layerNow) ungrouped_.clear();
    LayerCursor cursor;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t entry = sorted[i];
        Element* const e = list[entry];
        withoutPaths[i] = e;
        const std::uint32_t rank = static_cast<std::uint32_t>(i);
        if (e && !ranksStand && (listedTwice || ranks[entry] != rank)) e->viewOrderRank = rank;
        elements.push_back(e);
        if (layerNow && !LayerNext(cursor, e, e && !listedTwice ? entry : kNoEntry)) ungrouped_.push_back(e);
        if (Element* path = followers[entry]) {
            path->viewOrderRank = static_cast<std::uint32_t>(elements.size());
            path->viewOrderSort = sort;
            elements.push_back(path);
            if (layerNow && !LayerNext(cursor, path, kNoEntry)) ungrouped_.push_back(path);
        }
    }
    if (layerNow) {
        // Elements without a group are not drawn this frame: they leave the
        // view and their scene objects are switched off by the active-status
        // pass.
        for (Element* e : ungrouped_) {
            if (!e->viewGroup) e->view = nullptr;
        }
        return;
    }

    // The other orbit paths go where their bodies would be. All are checked
    // before the first insertion moves the places.
    pathsToInsert_.clear();
    for (Element* path : elementsPathLines) {
        const std::uint32_t place = path->viewOrderRank;
        const bool inList = path->viewOrderSort == sort && place < elements.size() && elements[place] == path;
        if (!inList) pathsToInsert_.push_back(path);
    }
    for (Element* path : pathsToInsert_) {
        // Listed twice: the first entry has placed it.
        if (path->viewOrderSort == sort && std::find(elements.begin(), elements.end(), path) != elements.end()) {
            continue;
        }
        InsertPathLine(path);
        path->viewOrderSort = sort;
    }
    LayerElements();
}

bool View::SortWithoutPathLines(std::size_t n, std::size_t placed, std::size_t fresh, std::size_t previousCount)
{
    const std::uint32_t sort = sortCount_;
    std::uint32_t* const order = sortOrder_.data();
    const std::uint32_t* const freshOrder = sortBuffer_.data();
    const std::uint32_t* const claims = sortClaims_.data();
    sortRuns_.resize(n + 1);
    if (placed != previousCount) {
        // Close the gaps of the ranks nobody took.
        std::size_t k = 0;
        for (std::size_t r = 0; r < previousCount; ++r) {
            if (claims[r] == sort) order[k++] = order[r];
        }
    }
    for (std::size_t t = 0; t < fresh; ++t) order[placed + t] = freshOrder[t];

    // Runs: a new one starts where an element strictly comes before the one
    // ahead of it.
    std::uint32_t* runs = sortRuns_.data();
    std::size_t runCount = 0;
    runs[runCount++] = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (KeyBefore(order[i], order[i - 1])) runs[runCount++] = static_cast<std::uint32_t>(i);
    }
    runs[runCount] = static_cast<std::uint32_t>(n);

    if (runCount > 1) {
        bool ordered = false;
        if (!sortCircle_) {
            // Neighbouring runs merge pairwise in place until one is left; a
            // run without a partner waits for the next round.
            ordered = true;
            while (ordered && runCount > 1) {
                std::size_t out = 0;
                for (std::size_t r = 0; r < runCount; r += 2) {
                    const std::size_t lo = runs[r];
                    if (r + 1 < runCount && !MergeRuns(order, lo, runs[r + 1], runs[r + 2])) {
                        ordered = false;
                        break;
                    }
                    runs[out++] = static_cast<std::uint32_t>(lo);
                }
                runs[out] = static_cast<std::uint32_t>(n);
                runCount = out;
            }
        }
        if (!ordered) {
            MergeSortAttachOrder(n);
            sortCircle_ = AnyDescent(sortOrder_.data(), n);
        } else {
            sortCircle_ = false;
        }
        return false;
    }
    sortCircle_ = false;
    return true;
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

// The groups take the elements in view order: an element joins the group
// being filled when it has the same zIndex and the group takes it, else it
// opens the next group; twelve at most. `entry`: the element's frame entry
// (its distances and its group before read already), or kNoEntry.
inline ViewGroupElementBounds View::BoundsOf(std::size_t entry) const
{
    const ViewFrame::Range& range = frame_.ranges[entry];
    const std::uint16_t flags = frame_.keys[entry].flags;
    ViewGroupElementBounds bounds;
    bounds.nearSize = range.nearSize;
    bounds.nearSpace = range.nearSpace;
    bounds.farSize = range.farSize;
    bounds.farSpace = range.farSpace;
    bounds.before = frame_.groupsBefore[entry];
    bounds.beforeAssigned = (flags & ViewFrame::kGroupAssigned) != 0;
    bounds.proxy = (flags & ViewFrame::kProxy) != 0;
    return bounds;
}

PLAT_ALWAYS_INLINE inline bool View::LayerNext(LayerCursor& cursor, Element* e, std::size_t entry)
{
    if (!cursor.full) {
        const int zIndex = entry != kNoEntry ? frame_.keys[entry].zIndex : e->zIndex();
        if (cursor.current && zIndex == cursor.zIndex) {
            ViewGroup& group = *cursor.current;
            const bool taken = entry != kNoEntry ? group.AddElement(*e, BoundsOf(entry)) : group.AddElement(e);
            if (taken) return true;
        }
    }
    return LayerInNextGroup(cursor, e, entry);
}

bool View::LayerInNextGroup(LayerCursor& cursor, Element* e, std::size_t entry)
{
    if (cursor.full) {
        e->viewGroup = nullptr;
        return false;
    }
    cursor.zIndex = entry != kNoEntry ? frame_.keys[entry].zIndex : e->zIndex();
    if (++cursor.k >= 12) {
        Plat::Log::Error("Too Many Layers!");
        cursor.full = true;
        e->viewGroup = nullptr;
        return false;
    }
    cursor.current = AddGroup(cursor.k);
    ViewGroup& group = *cursor.current;
    if (entry == kNoEntry) return group.AddElement(e);
    // A group that refused the element just now has written its viewGroup.
    ViewGroup::ElementBounds bounds = BoundsOf(entry);
    bounds.before = e->viewGroup.get();
    bounds.beforeAssigned = e->viewGroup.isAssigned();
    return group.AddElement(*e, bounds);
}

void View::LayerElements()
{
    ungrouped_.clear();
    LayerCursor cursor;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        Element* e = elements[i];
        if (!LayerNext(cursor, e, kNoEntry)) ungrouped_.push_back(e);
    }
    // Elements without a group are not drawn this frame: they leave the view
    // and their scene objects are switched off by the active-status pass.
    for (Element* e : ungrouped_) {
        if (!e->viewGroup) e->view = nullptr;
    }
}

void View::FinalizeElements()
{
    // Without elements travelling with the camera, no element is a target child.
    const bool anyTargetChild = !target().childs.empty();
    // The base type's stats step does nothing; the derived elements are
    // remembered for theirs.
    finalizedDerived_.clear();
    // The element lines, its scene object and its transform are asked for
    // in three steps ahead, each step reading what the one before brought.
    constexpr std::size_t kLinesAhead = 16;
    constexpr std::size_t kObjectAhead = 8;
    constexpr std::size_t kTransformAhead = 4;
    Element* const* const list = elements.data();
    const std::size_t count = elements.size();
    const auto finalize = [&](Element* e) {
        ViewGroup* group = e->viewGroup.get();
        if (!group || (anyTargetChild && IsTargetChild(e))) return;
        e->FinalizeView();
        if (!e->IsPlainElement()) finalizedDerived_.push_back(e);
    };
    for (std::size_t i = 0; i < kLinesAhead && i < count; ++i) ViewPrefetch::FinalizeLines(list[i]);
    for (std::size_t i = 0; i < kObjectAhead && i < count; ++i) ViewPrefetch::SceneObjectLine(list[i]);
    for (std::size_t i = 0; i < kTransformAhead && i < count; ++i) ViewPrefetch::TransformLines(list[i]);
    // All three steps ahead are in the list up to `body`; the rest of the
    // list takes the steps that still fall inside it.
    const std::size_t body = count > kLinesAhead ? count - kLinesAhead : 0;
    std::size_t i = 0;
    for (; i < body; ++i) {
        ViewPrefetch::FinalizeLines(list[i + kLinesAhead]);
        ViewPrefetch::SceneObjectLine(list[i + kObjectAhead]);
        ViewPrefetch::TransformLines(list[i + kTransformAhead]);
        finalize(list[i]);
    }
    for (; i < count; ++i) {
        if (i + kObjectAhead < count) ViewPrefetch::SceneObjectLine(list[i + kObjectAhead]);
        if (i + kTransformAhead < count) ViewPrefetch::TransformLines(list[i + kTransformAhead]);
        finalize(list[i]);
    }
    if (PointerEvents* pointer = pointerEvents.get()) pointer->FinalizeElementHits();
    for (Element* e : finalizedDerived_) {
        if (e->viewGroup) e->FinalizeStats();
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
