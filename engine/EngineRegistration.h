#pragma once
// Registration of the engine object's own component types with the
// scene-file registry: "Caelix.Engine" and "Caelix.CaelixBundleExternal"
// (the view's types are registered by RegisterViewComponents). Called by
// RegisterEngineComponents.

namespace Plat {
class ComponentRegistry;
}

namespace Caelix {

void RegisterEngineSetUpComponents(Plat::ComponentRegistry& registry);

}  // namespace Caelix
