#pragma once
// Registration of the engine object's own component types with the
// scene-file registry: "Caelix.Engine", "Caelix.CaelixBundleExternal", and
// "Caelix.View" / "Caelix.PointerEvents" with the fields a scene sets
// ("pointerEvents", "backgroundCamera", and "focus": a path to the object
// of the element the view's target starts on). Called by
// RegisterEngineComponents.

namespace Plat {
class ComponentRegistry;
}

namespace Caelix {

void RegisterEngineSetUpComponents(Plat::ComponentRegistry& registry);

}  // namespace Caelix
