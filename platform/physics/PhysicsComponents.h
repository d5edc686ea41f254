#pragma once
// Registers the physics components with the scene-file registry:
// "Plat.SphereCollider", "Plat.HeightFieldCollider", "Plat.CharacterController".

namespace Plat {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace Plat
