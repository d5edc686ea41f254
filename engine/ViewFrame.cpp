// Caelix::ViewFrame: the entries of the attached elements.

#include "engine/ViewFrame.h"

#include "engine/Body.h"
#include "engine/Element.h"
#include "engine/PathLine.h"
#include "engine/base/Metrics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace Caelix {

namespace {

constexpr int kKeySpaceLimit = 30;

// 10^space for |space| < kKeySpaceLimit, indexed by space; filled once.
const double* KeyPow10()
{
    static const auto table = [] {
        std::array<double, 2 * kKeySpaceLimit + 1> t{};
        for (int i = 0; i < static_cast<int>(t.size()); ++i)
            t[static_cast<std::size_t>(i)] = std::pow(10.0, i - kKeySpaceLimit);
        return t;
    }();
    return table.data() + kKeySpaceLimit;
}

}  // namespace

void ViewFrame::Grow()
{
    const std::size_t size = std::max<std::size_t>(64, 2 * elements.size());
    elements.resize(size);
    keys.resize(size);
    ranges.resize(size);
    groupsBefore.resize(size);
    previousRanks.resize(size);
    followers.resize(size);
}

std::size_t ViewFrame::Add(Element* e)
{
    if (count_ == elements.size()) Grow();
    const std::size_t i = count_++;
    elements[i] = e;
    return i;
}

void ViewFrame::Begin(std::uint32_t sort, std::uint32_t previousSort)
{
    count_ = 0;
    marked_ = 0;
    sort_ = sort;
    previousSort_ = previousSort;
    open_ = true;
}

std::uint16_t ViewFrame::PathKind(const Element& e)
{
    const std::type_info* type = &typeid(e);
    for (std::size_t k = 0; k < typeCount_; ++k) {
        if (types_[k].type == type || *types_[k].type == *type) return types_[k].path ? kPath : 0;
    }
    const bool path = dynamic_cast<const PathLine*>(&e) != nullptr;
    if (typeCount_ < kTypes) types_[typeCount_++] = {type, path};
    return path ? kPath : 0;
}

void ViewFrame::AppendEntry(Element& e)
{
    const bool plain = e.IsPlainElement();
    std::uint16_t flags = plain ? 0 : PathKind(e);
    const std::size_t i = Add(&e);
    Key key;
    if ((flags & kPath) != 0) {
        // Kept out of the sort: only the kind is read.
        key.flags = flags;
        keys[i] = key;
        previousRanks[i] = kNoRank;
        return;
    }
    // An element of the base type is a sphere, no body and no proxy.
    if (!plain) {
        if (e.proxy() != nullptr) flags |= kProxy;
        if (e.shape() == Element::Shape::Plane) flags |= kFull;
        if (Body* body = e.body()) {
            flags |= kBody;
            if (body->IsOccludingType()) flags |= kOccluding;
        }
    }
    key.zIndex = e.zIndex();
    const float nearSize = e.viewNear.size();
    const int nearSpace = e.viewNear.space();
    Range& range = ranges[i];
    range.nearSize = nearSize;
    range.nearSpace = nearSpace;
    range.farSize = e.viewFar.size();
    range.farSpace = e.viewFar.space();
    // The float powers of ten end at 1e-45 and 1e38, sizes about zero
    // compare unconverted: those, and negative, infinite and NaN sizes, take
    // the exact comparison. In the table a positive finite size gives a
    // positive finite key.
    const bool spaceInTable =
        static_cast<unsigned>(nearSpace + (kKeySpaceLimit - 1)) < static_cast<unsigned>(2 * kKeySpaceLimit - 1);
    if (spaceInTable && nearSize > 0.0f && nearSize <= std::numeric_limits<float>::max() &&
        !Metrics::IsAboutZero(nearSize)) {
        // Plain: fast without the disc and the body rule.
        flags |= (flags & (kFull | kOccluding)) == 0 ? kFast | kPlain : kFast;
        key.nearKey = static_cast<double>(nearSize) * KeyPow10()[nearSpace];
        key.nearSpace = static_cast<std::int16_t>(nearSpace);
    }
    // The group it had, for the layering's write.
    groupsBefore[i] = e.viewGroup.get();
    if (e.viewGroup.isAssigned()) flags |= kGroupAssigned;
    // The sort's marks: the place it took in the last sort, and this sort's
    // number. An element that carries the number already is listed a second
    // time (or its marks were changed by hand).
    const std::uint32_t mark = e.viewOrderSort;
    std::uint32_t rank = kNoRank;
    if (mark == sort_) {
        flags |= kMarked;
        ++marked_;
    } else if (mark == previousSort_) {
        rank = e.viewOrderRank;
    }
    e.viewOrderSort = sort_;
    previousRanks[i] = rank;
    key.flags = flags;
    keys[i] = key;
}

bool ViewFrame::Matches(const std::vector<Element*>& list) const
{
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
        e->viewOrderSort = previousRanks[entry] != kNoRank ? previousSort_ : 0u;
    }
}

bool ViewFrame::DropMissing(const std::vector<Element*>& list)
{
    // With no element listed twice, the entries the list keeps are found
    // in one pass; an entry of an element listed twice could stand for the
    // wrong one of its places.
    if (marked_ != 0 || list.size() > count_) return false;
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
            AppendEntry(*e);
            continue;
        }
        const std::size_t i = Add(nullptr);
        Key key;
        key.flags = kFull;
        keys[i] = key;
        ranges[i] = Range{};
        groupsBefore[i] = nullptr;
        previousRanks[i] = kNoRank;
    }
}

}  // namespace Caelix
