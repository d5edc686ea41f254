/*
 * Ties each concrete collider type to the name it is registered under; Collider itself is abstract
 * and has no entry.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/SphereCollider.h"

namespace Plat {

void RegisterPhysicsComponents(ComponentRegistry& registry)
{
    registry.Register<SphereCollider>("Plat.SphereCollider");
    registry.Register<HeightFieldCollider>("Plat.HeightFieldCollider");
    registry.Register<CharacterController>("Plat.CharacterController");
}

}  // namespace Plat
