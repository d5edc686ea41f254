#pragma once
// Registration of the body and deep-sky enablers and the schematizer with the scene-file registry.

namespace Plat {
class ComponentRegistry;
}

namespace Caelix {

void RegisterViewAddonsEnablersComponents(Plat::ComponentRegistry& registry);

}  // namespace Caelix
