#pragma once
// Registers the graphics components with the scene-file registry:
// "Plat.Camera", "Plat.Light", "Plat.MeshRenderer", "Plat.MeshHolder".

namespace Plat {

class ComponentRegistry;

void RegisterGfxComponents(ComponentRegistry& registry);

}  // namespace Plat
