#include "platform/core/Object.h"

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define PLAT_OBJECT_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLAT_OBJECT_POOL 0
#endif
#endif
#ifndef PLAT_OBJECT_POOL
#define PLAT_OBJECT_POOL 1
#endif

namespace Plat {

namespace Detail {

namespace {

// Blocks in chunks of a fixed count, handed out in address order; a freed
// block goes to the front of the free list, linked through its target field.
// Chunks are kept for the life of the program (never freed: references may
// be released during static destruction).
class RefBlockPool {
public:
    RefBlock* Take()
    {
        if (free_) {
            RefBlock* b = free_;
            free_ = reinterpret_cast<RefBlock*>(b->target);
            return b;
        }
        if (next_ == end_) {
            next_ = new RefBlock[kChunk];
            end_ = next_ + kChunk;
        }
        return next_++;
    }
    void Give(RefBlock* b)
    {
        b->target = reinterpret_cast<Object*>(free_);
        b->refs = 0;
        free_ = b;
    }

private:
    static constexpr std::size_t kChunk = 1024;
    RefBlock* next_ = nullptr;
    RefBlock* end_ = nullptr;
    RefBlock* free_ = nullptr;
};

RefBlockPool& Pool()
{
    static RefBlockPool* const pool = new RefBlockPool;
    return *pool;
}

}  // namespace

RefBlock* NewRefBlock(Object* target)
{
    RefBlock* b = Pool().Take();
    b->target = target;
    b->refs = 1;
    return b;
}

void FreeRefBlock(RefBlock* b) { Pool().Give(b); }

namespace {

// Slots of 64 bytes up to kLargest bytes, cut in address order from 2 MiB
// chunks whatever their size, so that what is made together lies together;
// a freed slot goes to the front of its size's free list. Chunks are kept for
// the life of the program. Builds with the address checker use the heap, so
// that it sees every object.
class ObjectPool {
public:
    static constexpr std::size_t kSlot = 64;
    static constexpr std::size_t kLargest = 4096;
    static constexpr std::size_t kChunk = std::size_t{2} << 20;

    static bool Pooled(std::size_t size, std::size_t alignment)
    {
        return PLAT_OBJECT_POOL != 0 && size <= kLargest && alignment <= kSlot;
    }

    void* Take(std::size_t size)
    {
        const std::size_t slots = Slots(size);
        std::lock_guard<std::mutex> lock(mutex_);
        if (Free* f = free_[slots]) {
            free_[slots] = f->next;
            return f;
        }
        const std::size_t bytes = slots * kSlot;
        if (static_cast<std::size_t>(end_ - next_) < bytes) {
            // The rest of the old chunk goes to the free lists.
            while (end_ - next_ >= static_cast<std::ptrdiff_t>(kSlot)) {
                const std::size_t rest = std::min(static_cast<std::size_t>(end_ - next_) / kSlot, kLargest / kSlot);
                Push(next_, rest);
                next_ += rest * kSlot;
            }
            next_ = static_cast<char*>(std::aligned_alloc(kChunk, kChunk));
            if (!next_) throw std::bad_alloc();
            end_ = next_ + kChunk;
            madvise(next_, kChunk, MADV_HUGEPAGE);
        }
        void* p = next_;
        next_ += bytes;
        return p;
    }

    void Give(void* p, std::size_t size)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Push(p, Slots(size));
    }

private:
    struct Free {
        Free* next;
    };
    static std::size_t Slots(std::size_t size) { return size == 0 ? 1 : (size + kSlot - 1) / kSlot; }
    void Push(void* p, std::size_t slots)
    {
        Free* f = static_cast<Free*>(p);
        f->next = free_[slots];
        free_[slots] = f;
    }

    std::mutex mutex_;
    char* next_ = nullptr;
    char* end_ = nullptr;
    Free* free_[kLargest / kSlot + 1] = {};
};

ObjectPool& Objects()
{
    static ObjectPool* const pool = new ObjectPool;
    return *pool;
}

}  // namespace

}  // namespace Detail

// The plain forms are the aligned ones at the default alignment, so that a
// heap fallback is always freed the way it was taken.
void* PoolAllocated::operator new(std::size_t size)
{
    return operator new(size, std::align_val_t{alignof(std::max_align_t)});
}

void* PoolAllocated::operator new(std::size_t size, std::align_val_t alignment)
{
    if (!Detail::ObjectPool::Pooled(size, static_cast<std::size_t>(alignment))) {
        return ::operator new(size, alignment);
    }
    return Detail::Objects().Take(size);
}

void PoolAllocated::operator delete(void* p, std::size_t size) noexcept
{
    operator delete(p, size, std::align_val_t{alignof(std::max_align_t)});
}

void PoolAllocated::operator delete(void* p, std::size_t size, std::align_val_t alignment) noexcept
{
    if (!p) return;
    if (!Detail::ObjectPool::Pooled(size, static_cast<std::size_t>(alignment))) {
        return ::operator delete(p, alignment);
    }
    Detail::Objects().Give(p, size);
}

namespace {
std::uint64_t g_lastInstanceId = 0;

Scene* SceneOf(Object& o)
{
    if (auto* so = dynamic_cast<SceneObject*>(&o)) return &so->scene();
    if (auto* c = dynamic_cast<Component*>(&o)) return &c->sceneObject().scene();
    return nullptr;
}
}  // namespace

Object::Object() : block_(Detail::NewRefBlock(this)), instanceId_(++g_lastInstanceId) {}

Object::~Object()
{
    MarkDead();
    Detail::Release(block_);
}

void Object::Destroy(Object* object)
{
    if (!object || object->destroyRequested_ || !object->block_->target) return;
    if (Scene* s = SceneOf(*object)) s->RequestDestroy(*object);
}

void Object::DestroyImmediate(Object* object)
{
    if (!object || !object->block_->target) return;
    if (Scene* s = SceneOf(*object)) s->DestroyNow(*object);
}

}  // namespace Plat
