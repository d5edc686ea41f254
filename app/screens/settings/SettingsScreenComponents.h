#pragma once
// Registration of the settings screens with the scene-file registry.

namespace Plat {
class ComponentRegistry;
}

namespace Caelix {

void RegisterSettingsScreenComponents(Plat::ComponentRegistry& registry);

}  // namespace Caelix
