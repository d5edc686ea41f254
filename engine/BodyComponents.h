#pragma once
// Registration of the body, orbit-path, model-base and template-holder
// component types with the scene-file registry ("Caelix.Body" and the rest).

namespace Plat {
class ComponentRegistry;
}

namespace Caelix {

void RegisterBodyComponents(Plat::ComponentRegistry& registry);

}  // namespace Caelix
