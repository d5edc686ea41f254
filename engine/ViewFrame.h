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

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace Caelix {

class Element;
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
        double nearKey = 0.0;
        int zIndex = 0;
        std::uint16_t flags = 0;
        std::int16_t nearSpace = 0;
    };
    // The near and far distances, mantissa and exponent.
    struct Range {
        float nearSize = 0.0f;
        int nearSpace = 0;
        float farSize = 0.0f;
        int farSpace = 0;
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
    void Append(Element& e)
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
    std::size_t Add(Element* e);
    void Grow();
    // kPath for a dynamic type that is an orbit path, else 0; remembered for
    // the few derived types a view meets.
    std::uint16_t PathKind(const Element& e);
    // Gives the element back the sort marks it had before the entry was
    // appended.
    void TakeBackMarks(std::size_t entry);
    // Drops the entries not in the list when the list is the entries with
    // some taken out; false (and nothing changed) otherwise.
    bool DropMissing(const std::vector<Element*>& list);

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
    // Entries with kMarked.
    std::size_t marked_ = 0;
    bool open_ = false;
};

}  // namespace Caelix
