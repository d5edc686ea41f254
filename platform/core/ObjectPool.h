#pragma once
// Plat::ObjectPool: where the scene makes its objects (scene objects,
// transforms, components). Slots of 64 bytes are cut in address order from
// 2 MiB chunks whatever the object's size, so that the pieces of one scene
// object made together lie together; the chunks ask for huge pages, for the
// app and the benchmarks alike. Objects larger than 4 KiB, or aligned to
// more than a slot, come from the heap; the owner below frees each the way it
// was made.
//
// Builds with assertions or the address checker fill a freed slot with 0xDD
// and mark it unaddressable until it is handed out again (chunks start out
// so), so a use after free reads garbage or is reported.
//
// Main thread only, as scene objects are: no locks.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace Plat {

class Object;

// Frees an object made by ObjectPool::Make (or by plain new).
struct PoolDelete {
    void operator()(Object* object) const noexcept;
};

// Sole owner of a pooled object.
template <class T>
using Owned = std::unique_ptr<T, PoolDelete>;

class ObjectPool {
public:
    static constexpr std::size_t kSlot = 64;
    static constexpr std::size_t kLargest = 4096;
    static constexpr std::size_t kChunk = std::size_t{2} << 20;

    // True when an object of that size and alignment takes pool slots.
    static constexpr bool Pooled(std::size_t size, std::size_t alignment)
    {
        return size <= kLargest && alignment <= kSlot;
    }

    // A new T in the pool (or on the heap, see Pooled).
    template <class T, class... Args>
    static Owned<T> Make(Args&&... args)
    {
        static_assert(std::is_base_of_v<Object, T>);
        if constexpr (!Pooled(sizeof(T), alignof(T))) {
            return Owned<T>(new T(std::forward<Args>(args)...));
        } else {
            void* memory = Take(sizeof(T));
            T* made = new (memory) T(std::forward<Args>(args)...);
            Mark(*made, static_cast<std::uint32_t>(sizeof(T)));
            return Owned<T>(made);
        }
    }

    // Slot memory for `bytes` (at most kLargest) and its return.
    static void* Take(std::size_t bytes);
    static void Give(void* memory, std::size_t bytes) noexcept;

private:
    static void Mark(Object& object, std::uint32_t bytes);
};

}  // namespace Plat
