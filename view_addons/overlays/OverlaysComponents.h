#pragma once
// Registration of the overlays (grids, flares, selection box, search pointer, position lines) with the scene-file registry.

namespace Plat {
class ComponentRegistry;
}

namespace Caelix {

void RegisterViewAddonsOverlaysComponents(Plat::ComponentRegistry& registry);

}  // namespace Caelix
