#pragma once
// Registers the view add-on components with the scene-file registry, each by
// its full type name ("Caelix.ViewAddons.ViewInteractOrbit"...).

namespace Plat {
class ComponentRegistry;
}

namespace Caelix {

void RegisterViewAddonsComponents(Plat::ComponentRegistry& registry);

}  // namespace Caelix
