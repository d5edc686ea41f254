#pragma once
// Caelix::ViewFrame: what the view's per-frame passes need of each attached
// element, one column per kind of value, in attach order. The attach walk
// appends an entry where it appends the element to the view's list, while
// the element's lines are at hand; the depth order's key pass, the sort and
// the layering then read the columns, which lie together, instead of the
// elements, which lie apart. When the view's list no longer matches the
// entries (a handler of the attach event took elements out or put some in),
// the entries are made again from the list.
//
// Main thread only. The columns grow to the largest frame and are reused.

#include "engine/Element.h"
#include "engine/base/Metrics.h"
#include "platform/core/Compiler.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <vector>

namespace Caelix {

class ViewGroup;

class ViewFrame {
public:
    // What the entry is, as the element answered when it was appended.
    // kFull: a disc (or no element), the full comparison decides; kBody: a
    // body; kOccluding: a body of an occluding kind; kFast: the near key is
    // usable (a positive size in range); kPlain: fast, and neither the disc
    // nor the body rule can apply; kPath: an orbit path, kept out of the
    // sort; kProxy: a proxy element; kGroupAssigned: its viewGroup was set
    // (alive or not); kMarked: it carried this sort's number already (listed
    // twice, or its marks were changed by hand).
    static constexpr std::uint16_t kFull = 1;
    static constexpr std::uint16_t kBody = 2;
    static constexpr std::uint16_t kOccluding = 4;
    static constexpr std::uint16_t kFast = 8;
    static constexpr std::uint16_t kPlain = 16;
    static constexpr std::uint16_t kPath = 32;
    static constexpr std::uint16_t kProxy = 64;
    static constexpr std::uint16_t kGroupAssigned = 128;
    static constexpr std::uint16_t kMarked = 256;

    // No place in the last sorted order.
    static constexpr std::uint32_t kNoRank = 0xFFFFFFFFu;

    // The depth order's key: the near distance in metres as one double
    // (with kFast; pairs that differ by well over the comparison's tolerance
    // are ordered by it alone), the zIndex, the kinds and the near
    // distance's exponent (with kFast: an equal key at the same exponent is
    // the same distance).
    struct Key {
        double nearKey;
        int zIndex;
        std::uint16_t flags;
        std::int16_t nearSpace;
    };
    // The near and far distances, mantissa and exponent.
    struct Range {
        float nearSize;
        int nearSpace;
        float farSize;
        int farSpace;
    };

    // ---- Columns, one entry per appended element (the first size() of
    // each; they are longer, to be reused) ----------------------------------
    std::vector<Element*> elements;
    std::vector<Key> keys;
    std::vector<Range> ranges;
    // Its viewGroup before the layering.
    std::vector<ViewGroup*> groupsBefore;
    // Its place in the last sorted order when it carried that sort's number,
    // else kNoRank.
    std::vector<std::uint32_t> previousRanks;
    // A body's orbit path when the path is attached to the view, else null;
    // written by the depth order's key pass.
    std::vector<Element*> followers;

    std::size_t size() const { return count_; }
    // Starts a frame's walk: no entries; `sort` is the number this frame's
    // sort takes and `previousSort` the last one's. Until End, Append takes
    // entries; outside, it does nothing.
    void Begin(std::uint32_t sort, std::uint32_t previousSort);
    void End() { open_ = false; }
    // Appends the element's entry and writes this sort's number to it.
    PLAT_ALWAYS_INLINE void Append(Element& e)
    {
        if (open_) AppendEntry(e);
    }
    // True when the entries are those of the list, in its order.
    bool Matches(const std::vector<Element*>& list) const;
    // The entries made again from the list, each element carrying the marks
    // it would have had had the walk appended the list: entries of elements
    // taken out are dropped, and when elements were put in (or an element
    // is listed twice) every entry is made anew.
    void Refill(const std::vector<Element*>& list);

private:
    void AppendEntry(Element& e);
    // A new entry at the end for the element; its other columns unwritten.
    std::size_t Add(Element* e)
    {
        if (count_ == capacity_) Grow();
        const std::size_t i = count_++;
        elements[i] = e;
        return i;
    }
    void Grow();
    // The kinds an element of a derived type answers: kPath for an orbit
    // path (by dynamic type, remembered for the few derived types a view
    // meets), else kProxy, kFull, kBody and kOccluding.
    std::uint16_t DerivedKinds(Element& e);
    // Gives the element back the sort marks it had before the entry was
    // appended.
    void TakeBackMarks(std::size_t entry);
    // Drops the entries not in the list when the list is the entries with
    // some taken out; false (and nothing changed) otherwise.
    bool DropMissing(const std::vector<Element*>& list);

    // 10^space for |space| < kKeySpaceLimit, at space + kKeySpaceLimit.
    static constexpr int kKeySpaceLimit = 30;
    static const std::array<double, 2 * kKeySpaceLimit + 1> keyPow10_;

    struct TypeSeen {
        const std::type_info* type = nullptr;
        bool path = false;
    };
    static constexpr std::size_t kTypes = 16;
    TypeSeen types_[kTypes];
    std::size_t typeCount_ = 0;
    std::uint32_t sort_ = 0;
    std::uint32_t previousSort_ = 0;
    std::size_t count_ = 0;
    // The length of the columns.
    std::size_t capacity_ = 0;
    // Entries with kMarked.
    std::size_t marked_ = 0;
    bool open_ = false;
};

// Inline for the walk, which appends while the element's lines are at hand;
// an element of the base type is a sphere, no body and no proxy, and takes
// no virtual call.
PLAT_ALWAYS_INLINE inline void ViewFrame::AppendEntry(Element& e)
{
    std::uint16_t flags = e.IsPlainElement() ? 0 : DerivedKinds(e);
    const std::size_t i = Add(&e);
    if ((flags & kPath) != 0) {
        // Kept out of the sort: only the kind is read.
        keys[i] = Key{0.0, 0, flags, 0};
        previousRanks[i] = kNoRank;
        return;
    }
    const float nearSize = e.viewNear.size();
    const int nearSpace = e.viewNear.space();
    ranges[i] = Range{nearSize, nearSpace, e.viewFar.size(), e.viewFar.space()};
    // The float powers of ten end at 1e-45 and 1e38, sizes about zero
    // compare unconverted: those, and negative, infinite and NaN sizes, take
    // the exact comparison. In the table a positive finite size gives a
    // positive finite key.
    double nearKey = 0.0;
    std::int16_t keySpace = 0;
    const bool spaceInTable =
        static_cast<unsigned>(nearSpace + (kKeySpaceLimit - 1)) < static_cast<unsigned>(2 * kKeySpaceLimit - 1);
    if (spaceInTable && nearSize > 0.0f && nearSize <= std::numeric_limits<float>::max() &&
        !Metrics::IsAboutZero(nearSize)) {
        // Plain: fast without the disc and the body rule.
        flags |= (flags & (kFull | kOccluding)) == 0 ? kFast | kPlain : kFast;
        nearKey = static_cast<double>(nearSize) * keyPow10_[static_cast<std::size_t>(nearSpace + kKeySpaceLimit)];
        keySpace = static_cast<std::int16_t>(nearSpace);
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
    keys[i] = Key{nearKey, e.zIndex(), flags, keySpace};
}

}  // namespace Caelix
