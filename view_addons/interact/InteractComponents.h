#pragma once
// Registration of the add-on list and the interaction modes with the scene-file registry.

namespace Plat {
class ComponentRegistry;
}

namespace Caelix {

void RegisterViewAddonsInteractComponents(Plat::ComponentRegistry& registry);

}  // namespace Caelix
