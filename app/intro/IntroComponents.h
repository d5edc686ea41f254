#pragma once
// Registration of the intro and its screen with the scene-file registry.

namespace Plat {
class ComponentRegistry;
}

namespace Caelix {

void RegisterIntroComponents(Plat::ComponentRegistry& registry);

}  // namespace Caelix
