#pragma once
// Registration of the engine's component types with the scene-file registry.
// Called once by the app and by tests before a scene is loaded.

namespace Plat {
class ComponentRegistry;
}

namespace Caelix {

// "Caelix.Element" and "Caelix.ElementGroup" with their fields.
void RegisterEngineComponents(Plat::ComponentRegistry& registry);

}  // namespace Caelix

namespace Caelix {

void RegisterEngineSetUpComponents(Plat::ComponentRegistry& registry);

}  // namespace Caelix
