#pragma once
// Building the Control scene's interiors: the interior structure scene
// (object "PlanetStructure", the hub's `planetStructure`) with its layer
// materials, its reflection probe and one cut-away model per body of the
// interior data, built at once from the shared cube-sphere store (made
// here when the scene has none). Each model starts hidden at the scene's
// origin in unit size; the planet-structure view places it over its body.

#include <string>

namespace Plat {
class Scene;
class SceneObject;
}  // namespace Plat

namespace CaelixControl {

class SC_PlanetStructure;

// Adds the interiors under `parent` (the scene root when null) and returns
// the interior scene.
SC_PlanetStructure* AddPlanetStructure(Plat::Scene& scene, Plat::SceneObject* parent = nullptr);

// The name of a body's cut-away model object ("Structure_Earth").
std::string StructureObjectName(const std::string& bodyName);

}  // namespace CaelixControl
