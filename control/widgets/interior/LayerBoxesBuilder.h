#pragma once
// Building the interior screen's layer boxes with their templates: the box
// column on the right of the screen (beside the cut-away model in the
// middle), the line-box column just left of it. The state machine shows it
// with the interior screen (its `StructureUILayerBoxes`).

namespace Plat {
class Scene;
class SceneObject;
}  // namespace Plat

namespace CaelixControl {

class PlanetStructure_UILayerBoxList;

// Under `canvas` (an interface canvas's object, or a new overlay canvas of
// its own when null). Starts active.
PlanetStructure_UILayerBoxList* AddLayerBoxes(Plat::Scene& scene, Plat::SceneObject* canvas = nullptr);

}  // namespace CaelixControl
