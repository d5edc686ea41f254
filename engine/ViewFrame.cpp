// Caelix::ViewFrame: the entries of the attached elements.

#include "engine/ViewFrame.h"

#include "engine/Body.h"
#include "engine/PathLine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace Caelix {

// With the limit of 30 the entries run from 1e-30 to 1e30: space 3 is read at index 33 and gives
// 1000.
const std::array<double, 2 * ViewFrame::kKeySpaceLimit + 1> ViewFrame::keyPow10_ = [] {
    std::array<double, 2 * kKeySpaceLimit + 1> t{};
    for (int i = 0; i < static_cast<int>(t.size()); ++i)
        t[static_cast<std::size_t>(i)] = std::pow(10.0, i - kKeySpaceLimit);
    return t;
}();

// The columns grow together so that one index is valid in all of them: from 0 to 64, then to 128.
// References into the columns do not survive this call.
void ViewFrame::Grow()
{
    const std::size_t size = std::max<std::size_t>(64, 2 * elements.size());
    elements.resize(size);
    keys.resize(size);
    ranges.resize(size);
    groupsBefore.resize(size);
    previousRanks.resize(size);
    followers.resize(size);
    capacity_ = size;
}

void ViewFrame::Begin(std::uint32_t sort, std::uint32_t previousSort)
{
    count_ = 0;
    marked_ = 0;
    sort_ = sort;
    previousSort_ = previousSort;
    open_ = true;
}

std::uint16_t ViewFrame::DerivedKinds(Element& e)
{
    const std::type_info* type = &typeid(e);
    std::size_t k = 0;
    while (k < typeCount_ && types_[k].type != type && *types_[k].type != *type) ++k;
    bool path = false;
    if (k < typeCount_) {
        path = types_[k].path;
    } else {
        path = dynamic_cast<const PathLine*>(&e) != nullptr;
        // Once 16 types are stored, a further one is cast anew at each call; the answer is the
        // same, only slower.
        if (typeCount_ < kTypes) types_[typeCount_++] = {type, path};
    }
    if (path) return kPath;
    std::uint16_t kinds = 0;
    if (e.proxy() != nullptr) kinds |= kProxy;
    if (e.shape() == Element::Shape::Plane) kinds |= kFull;
    if (Body* body = e.body()) {
        kinds |= kBody;
        if (body->IsOccludingType()) kinds |= kOccluding;
    }
    return kinds;
}

bool ViewFrame::Matches(const std::vector<Element*>& list) const
{
    // The size test must come first: the columns are longer than count_, and std::equal takes its
    // length from the list alone.
    return list.size() == count_ && std::equal(list.begin(), list.end(), elements.begin());
}

void ViewFrame::TakeBackMarks(std::size_t entry)
{
    Element* e = elements[entry];
    const std::uint16_t flags = keys[entry].flags;
    if (!e || (flags & kPath) != 0) return;
    if ((flags & kMarked) != 0) {
        e->viewOrderSort = sort_;
    } else {
        // A rank shows that the element carried the last sort's number; an older number was not
        // kept and becomes 0.
        e->viewOrderSort = previousRanks[entry] != kNoRank ? previousSort_ : 0u;
    }
}

bool ViewFrame::DropMissing(const std::vector<Element*>& list)
{
    // With no element listed twice, the entries the list keeps are found
    // in one pass; an entry of an element listed twice could stand for the
    // wrong one of its places.
    if (marked_ != 0 || list.size() > count_) return false;
    // This pass only looks, so a false leaves the entries untouched. Entries A B C D match the
    // list A C D, but not C A, because A is not found after C.
    std::size_t k = 0;
    for (Element* e : list) {
        while (k < count_ && elements[k] != e) ++k;
        if (k == count_) return false;
        ++k;
    }
    std::size_t w = 0;
    k = 0;
    for (Element* e : list) {
        while (elements[k] != e) TakeBackMarks(k++);
        // w stays at or behind k, so no unread entry is overwritten: for the list A C D, C moves
        // to 1 and D to 2.
        if (w != k) {
            elements[w] = elements[k];
            keys[w] = keys[k];
            ranges[w] = ranges[k];
            groupsBefore[w] = groupsBefore[k];
            previousRanks[w] = previousRanks[k];
        }
        ++w;
        ++k;
    }
    while (k < count_) TakeBackMarks(k++);
    count_ = w;
    return true;
}

void ViewFrame::Refill(const std::vector<Element*>& list)
{
    if (DropMissing(list)) return;
    // The marks are taken back, the earliest entry of an element last, so
    // each element carries the marks it had before the walk.
    for (std::size_t i = count_; i-- > 0;) TakeBackMarks(i);
    count_ = 0;
    marked_ = 0;
    for (Element* e : list) {
        if (e) {
            // AppendEntry is called directly because Append does nothing once End has run.
            AppendEntry(*e);
            continue;
        }
        const std::size_t i = Add(nullptr);
        keys[i] = Key{0.0, 0, kFull, 0};
        ranges[i] = Range{0.0f, 0, 0.0f, 0};
        groupsBefore[i] = nullptr;
        previousRanks[i] = kNoRank;
    }
}

}  // namespace Caelix
