#pragma once
// Registration of the shell's components (the engine, the screen manager, presets, settings, analytics, popups) with the scene-file registry.

namespace Plat {
class ComponentRegistry;
}

namespace Caelix {

void RegisterShellComponents(Plat::ComponentRegistry& registry);

}  // namespace Caelix
