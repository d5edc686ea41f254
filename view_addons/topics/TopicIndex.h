#pragma once
// Indexes that keep the label passes linear in the number of labels:
//
// - TopicIndex<K>: an open-addressing map from a label id (a pointer or an
//   integer) to a position in a list. Clear and the look-ups never allocate;
//   the table grows (and allocates) only when more keys are inserted than it
//   has ever held.
// - DirectionGrid: the placed labels' directions from the camera, bucketed in
//   cubes of the unit-vector space, so that the crowding rule compares a label
//   only with the labels whose direction lies within a given chord of its own.
//   Labels are placed far less often than they are looked for: an entry is
//   listed in each cube its neighbourhood overlaps and a query reads one.
//
// Main thread only.

#include "platform/math/Vector3.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Caelix::ViewAddons::ScreenTopics {

namespace TopicIndexDetail {
// Spreads every input bit over the low bits (pointers share their low and
// high bits, cell keys their high bits).
inline std::uint64_t Mix(std::uint64_t h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}
}  // namespace TopicIndexDetail

template <class K>
class TopicIndex {
public:
    // Forgets every key.
    void Clear()
    {
        if (size_ == 0) return;
        for (Slot& s : slots_) s.used = false;
        size_ = 0;
    }

    std::size_t size() const { return size_; }

    // The value stored for the key, or null.
    const int* Find(const K& key) const
    {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (!s.used) return nullptr;
            if (s.key == key) return &s.value;
        }
    }

    bool Contains(const K& key) const { return Find(key) != nullptr; }

    // Stores the value for the key; true when the key was new.
    bool Set(const K& key, int value) { return Put(key, value, true); }

    // Adds the key with the value when absent (a present key keeps its
    // value); true when it was new.
    bool Add(const K& key, int value = 0) { return Put(key, value, false); }

private:
    struct Slot {
        K key{};
        int value = 0;
        bool used = false;
    };

    bool Put(const K& key, int value, bool replace)
    {
        if ((size_ + 1) * 2 > slots_.size()) Grow();
        for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (!s.used) {
                s.used = true;
                s.key = key;
                s.value = value;
                ++size_;
                return true;
            }
            if (s.key == key) {
                if (replace) s.value = value;
                return false;
            }
        }
    }

    std::size_t Home(const K& key) const
    {
        return static_cast<std::size_t>(TopicIndexDetail::Mix(static_cast<std::uint64_t>(std::hash<K>{}(key)))) & mask_;
    }

    void Grow()
    {
        std::vector<Slot> old;
        old.swap(slots_);
        const std::size_t capacity = old.empty() ? 64 : old.size() * 2;
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        size_ = 0;
        for (const Slot& s : old) {
            if (s.used) Set(s.key, s.value);
        }
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
};

class DirectionGrid {
public:
    // Empties the grid for directions compared within `chord` (the distance
    // between two unit vectors); a chord that is not positive and finite
    // finds nothing.
    void Reset(float chord)
    {
        cells_.Clear();
        nodeNext_.clear();
        nodeEntry_.clear();
        ids_.clear();
        dirs_.clear();
        live_.clear();
        chord_ = chord > 0.0f && std::isfinite(chord) ? chord : 0.0f;
        // Cubes twice the chord wide: an entry is listed in at most two per
        // axis.
        cell_ = chord_ > 0.0f ? std::fmax(2.0f * chord_, 1e-4f) : 1.0f;
    }

    // Adds an entry with a unit direction. It is listed in every cell that
    // the cube of half-width `chord` around it overlaps, so a query reads
    // the one cell of its own direction. (A cell whose list became empty
    // keeps its key with the head -1.)
    void Insert(int id, const Plat::Vector3& dir)
    {
        const auto entry = static_cast<int>(ids_.size());
        ids_.push_back(id);
        dirs_.push_back(dir);
        live_.push_back(1);
        if (chord_ <= 0.0f) return;
        int lo[3], hi[3];
        const float c[3] = {dir.x, dir.y, dir.z};
        for (int a = 0; a < 3; ++a) {
            lo[a] = Cell(c[a] - chord_);
            hi[a] = Cell(c[a] + chord_);
        }
        for (int x = lo[0]; x <= hi[0]; ++x) {
            for (int y = lo[1]; y <= hi[1]; ++y) {
                for (int z = lo[2]; z <= hi[2]; ++z) {
                    const std::uint64_t key = Key(x, y, z);
                    const int* head = cells_.Find(key);
                    nodeNext_.push_back(head ? *head : -1);
                    nodeEntry_.push_back(entry);
                    cells_.Set(key, static_cast<int>(nodeEntry_.size()) - 1);
                }
            }
        }
    }

    // Calls visit(id, direction) for every entry whose direction lies
    // within the chord of `dir`, each once, newest first. visit returns
    // false for an entry that is gone for good: no later query finds it
    // (its places in the cells are unlinked as queries pass them).
    //
    // Each visited entry passes (entry - dir)^2 < chord^2 in floats, so on
    // every axis |entry - dir| < chord, and `dir` lies in one of the
    // entry's cells (rounding and floor keep order): the entries found are
    // exactly those that pass the test.
    template <class Visit>
    void ForEachNear(const Plat::Vector3& dir, Visit visit)
    {
        if (chord_ <= 0.0f) return;
        const float chord2 = chord_ * chord_;
        const std::uint64_t key = Key(Cell(dir.x), Cell(dir.y), Cell(dir.z));
        const int* head = cells_.Find(key);
        int n = head ? *head : -1;
        int prev = -1;
        while (n >= 0) {
            const auto node = static_cast<std::size_t>(n);
            const int following = nodeNext_[node];
            const auto k = static_cast<std::size_t>(nodeEntry_[node]);
            if (live_[k] && ((dirs_[k] - dir).sqrMagnitude() >= chord2 || visit(ids_[k], dirs_[k]))) {
                prev = n;
            } else {
                live_[k] = 0;
                if (prev >= 0) {
                    nodeNext_[static_cast<std::size_t>(prev)] = following;
                } else {
                    cells_.Set(key, following);
                }
            }
            n = following;
        }
    }

private:
    int Cell(float v) const
    {
        const float f = std::floor(v / cell_);
        return f > 1.0e6f ? 1000000 : (f < -1.0e6f ? -1000000 : static_cast<int>(f));
    }
    static std::uint64_t Key(int x, int y, int z)
    {
        constexpr std::int64_t kBias = 1 << 20;
        return static_cast<std::uint64_t>(x + kBias) | (static_cast<std::uint64_t>(y + kBias) << 21) |
               (static_cast<std::uint64_t>(z + kBias) << 42);
    }

    TopicIndex<std::uint64_t> cells_;
    // Per node (an entry's place in one cell's list): the next node of the
    // cell (-1: none) and the entry.
    std::vector<int> nodeNext_;
    std::vector<int> nodeEntry_;
    // Per entry: its id, direction and whether it is still found.
    std::vector<int> ids_;
    std::vector<Plat::Vector3> dirs_;
    std::vector<char> live_;
    float chord_ = 0.0f;
    float cell_ = 1.0f;
};

}  // namespace Caelix::ViewAddons::ScreenTopics
