#include "platform/core/ObjectPool.h"

#include "platform/core/Object.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define PLAT_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLAT_POOL_ASAN 1
#endif
#endif

#if defined(PLAT_POOL_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace Plat {

namespace {

#if defined(PLAT_POOL_ASAN) || !defined(NDEBUG)
constexpr bool kFillFreed = true;
#else
constexpr bool kFillFreed = false;
#endif

// Marks memory unaddressable, or addressable again, for the address checker.
void Poison(void* p, std::size_t bytes)
{
#if defined(PLAT_POOL_ASAN)
    ASAN_POISON_MEMORY_REGION(p, bytes);
#else
    (void)p;
    (void)bytes;
#endif
}

void Unpoison(void* p, std::size_t bytes)
{
#if defined(PLAT_POOL_ASAN)
    ASAN_UNPOISON_MEMORY_REGION(p, bytes);
#else
    (void)p;
    (void)bytes;
#endif
}

// Free slots are kept per size in slots, each list linked through the first
// word of its slots; a freed run goes to the front of its list. Chunks are
// kept for the life of the program: objects may be freed during static
// destruction.
class Slots {
public:
    void* Take(std::size_t size)
    {
        const std::size_t slots = SlotsFor(size);
        const std::size_t bytes = slots * ObjectPool::kSlot;
        if (Free* f = free_[slots]) {
            Unpoison(f, bytes);
            free_[slots] = f->next;
            return f;
        }
        if (static_cast<std::size_t>(end_ - next_) < bytes) NewChunk();
        void* p = next_;
        next_ += bytes;
        Unpoison(p, bytes);
        return p;
    }

    void Give(void* p, std::size_t size)
    {
        const std::size_t slots = SlotsFor(size);
        if (kFillFreed) std::memset(p, 0xDD, slots * ObjectPool::kSlot);
        Push(p, slots);
    }

private:
    struct Free {
        Free* next;
    };
    static std::size_t SlotsFor(std::size_t size)
    {
        return size == 0 ? 1 : (size + ObjectPool::kSlot - 1) / ObjectPool::kSlot;
    }
    void Push(void* p, std::size_t slots)
    {
        Free* f = static_cast<Free*>(p);
        f->next = free_[slots];
        free_[slots] = f;
        Poison(p, slots * ObjectPool::kSlot);
    }
    void NewChunk()
    {
        constexpr std::size_t kSlot = ObjectPool::kSlot;
        constexpr std::size_t kMostSlots = ObjectPool::kLargest / kSlot;
        // The rest of the old chunk goes to the free lists.
        while (end_ - next_ >= static_cast<std::ptrdiff_t>(kSlot)) {
            const std::size_t rest = std::min(static_cast<std::size_t>(end_ - next_) / kSlot, kMostSlots);
            // Never handed out, so still poisoned: the link is written first.
            Unpoison(next_, rest * kSlot);
            Push(next_, rest);
            next_ += rest * kSlot;
        }
        next_ = static_cast<char*>(std::aligned_alloc(ObjectPool::kChunk, ObjectPool::kChunk));
        if (!next_) throw std::bad_alloc();
        // Listed so that they stay reachable: the only other pointers to a
        // chunk may be the free-list links, kept in poisoned slots.
        chunks_.push_back(next_);
        end_ = next_ + ObjectPool::kChunk;
        // The one place that asks for huge pages: the frame's passes walk
        // thousands of objects, and small pages make that many
        // address-translation misses.
        madvise(next_, ObjectPool::kChunk, MADV_HUGEPAGE);
        Poison(next_, ObjectPool::kChunk);
    }

    char* next_ = nullptr;
    char* end_ = nullptr;
    std::vector<char*> chunks_;
    Free* free_[ObjectPool::kLargest / ObjectPool::kSlot + 1] = {};
};

Slots& TheSlots()
{
    static Slots* const slots = new Slots;
    return *slots;
}

}  // namespace

void* ObjectPool::Take(std::size_t bytes) { return TheSlots().Take(bytes); }

void ObjectPool::Give(void* memory, std::size_t bytes) noexcept { TheSlots().Give(memory, bytes); }

void ObjectPool::Mark(Object& object, std::uint32_t bytes)
{
    static_assert(kLargest <= 0xFFFF, "pooled sizes fit the object's 16-bit field");
    object.pooledBytes_ = static_cast<std::uint16_t>(bytes);
}

void PoolDelete::operator()(Object* object) const noexcept
{
    if (!object) return;
    const std::uint32_t bytes = object->pooledBytes_;
    if (bytes == 0) {
        delete object;
        return;
    }
    // The slot starts at the most derived object.
    void* memory = dynamic_cast<void*>(object);
    object->~Object();
    ObjectPool::Give(memory, bytes);
}

}  // namespace Plat
