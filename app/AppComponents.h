#pragma once
// Registration of the application's components with the scene-file
// registry: "Caelix.SKV3.SKV3Engine" with the engine's fields and
// autoUpdateOnlyOnChange.

namespace Plat {
class ComponentRegistry;
}

namespace Caelix {

void RegisterAppComponents(Plat::ComponentRegistry& registry);

}  // namespace Caelix
