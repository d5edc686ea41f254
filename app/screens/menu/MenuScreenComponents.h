#pragma once
// Registration of the main menu, its banners and the desktop version screen with the scene-file registry.

namespace Plat {
class ComponentRegistry;
}

namespace Caelix {

void RegisterMenuScreenComponents(Plat::ComponentRegistry& registry);

}  // namespace Caelix
