#pragma once
// Registration of the time and place screens with the scene-file registry.

namespace Plat {
class ComponentRegistry;
}

namespace Caelix {

void RegisterTimePlaceScreenComponents(Plat::ComponentRegistry& registry);

}  // namespace Caelix
