#pragma once
// Plat::Object: base of everything that lives in a scene (scene objects and
// their components). It owns the control block that Ref<T> points at, so a
// reference reads null once its target is destroyed.
//
// Destruction: Object::Destroy is deferred to the end of the current frame
// (the target stays valid and reachable until then); Object::DestroyImmediate
// tears it down at once. Destroying a scene object destroys its children and
// components; destroying a Transform destroys its scene object.
// Main thread only.

#include <cstddef>
#include <cstdint>

namespace Plat {

class Object;

namespace Detail {
// Shared between an object and the references to it. `target` is cleared when
// the object is destroyed; the block is freed when the last reference and the
// object are gone. Non-atomic: everything runs on the main thread.
struct RefBlock {
    Object* target = nullptr;
    std::uint32_t refs = 0;
};
inline void AddRef(RefBlock* b)
{
    if (b) ++b->refs;
}
// Blocks come from a pool, so that the blocks of objects made one after
// another lie side by side: the frame's passes test thousands of references
// in the order their targets were made. Main thread only, as objects are.
RefBlock* NewRefBlock(Object* target);
void FreeRefBlock(RefBlock* b);
inline void Release(RefBlock* b)
{
    if (b && --b->refs == 0) FreeRefBlock(b);
}
}  // namespace Detail

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique per object for the whole run (never reused); 0 is never used.
    std::uint64_t instanceId() const { return instanceId_; }

    // True once Destroy (deferred) or DestroyImmediate was asked for.
    bool destroyRequested() const { return destroyRequested_; }

    // Deferred destroy: at the end of the current frame. Null is ignored.
    static void Destroy(Object* object);
    // Destroy at once: disable/destroy calls run now and references read null
    // when this returns. Null and already destroyed objects are ignored.
    static void DestroyImmediate(Object* object);

    Detail::RefBlock* refBlock() const { return block_; }

protected:
    Object();

    // Called by the scene when teardown starts/ends; the object's references
    // read null after MarkDead.
    void MarkDestroyRequested() { destroyRequested_ = true; }
    void MarkDead()
    {
        if (block_) block_->target = nullptr;
    }
    friend class Scene;
    friend class SceneObject;
    friend class ObjectPool;
    friend struct PoolDelete;

private:
    // The fields are packed so that a derived object's own fields start
    // early in its first cache line (a scene object keeps there what the
    // per-frame passes read).
    Detail::RefBlock* block_ = nullptr;
    std::uint64_t instanceId_ = 0;
    // Bytes of pool slots the object was made in (ObjectPool, at most
    // ObjectPool::kLargest); 0: the heap.
    std::uint16_t pooledBytes_ = 0;
    bool destroyRequested_ = false;
};

}  // namespace Plat
