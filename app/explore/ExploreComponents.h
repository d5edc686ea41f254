#pragma once
// Registers the explore screens and their parts with the scene-file registry.

namespace Plat {
class ComponentRegistry;
}

namespace Caelix {

void RegisterExploreComponents(Plat::ComponentRegistry& registry);

}  // namespace Caelix
