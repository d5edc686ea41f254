/*
 * On Awake, links itself to a renderer already on the object, which covers a holder added later.
 */
#include "platform/gfx/MeshHolder.h"

#include "platform/core/SceneObject.h"
#include "platform/gfx/MeshRenderer.h"

namespace Plat {

void MeshHolder::Awake()
{
    if (MeshRenderer* r = sceneObject().GetComponent<MeshRenderer>()) r->holder_ = this;
}

}  // namespace Plat
