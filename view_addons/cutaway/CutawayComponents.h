#pragma once
// Registration of the cut-away with the scene-file registry.

namespace Plat {
class ComponentRegistry;
}

namespace Caelix {

void RegisterViewAddonsCutawayComponents(Plat::ComponentRegistry& registry);

}  // namespace Caelix
