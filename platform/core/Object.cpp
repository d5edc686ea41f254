#include "platform/core/Object.h"

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <cstddef>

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

}  // namespace Detail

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
