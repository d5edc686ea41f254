#include "platform/core/Object.h"

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace Plat {

namespace {
std::uint64_t g_lastInstanceId = 0;

Scene* SceneOf(Object& o)
{
    if (auto* so = dynamic_cast<SceneObject*>(&o)) return &so->scene();
    if (auto* c = dynamic_cast<Component*>(&o)) return &c->sceneObject().scene();
    return nullptr;
}
}  // namespace

Object::Object() : block_(new Detail::RefBlock{this, 1}), instanceId_(++g_lastInstanceId) {}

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
