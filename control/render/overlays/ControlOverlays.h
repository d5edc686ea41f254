#pragma once
// Building the Control scene's overlays: a ground grid in the ecliptic
// plane seen by the given camera, the selection outlines, and the
// off-screen pointer with its arrow on an interface canvas of its own. The
// selection joins through each part's `source` (SelectionBoxControl,
// SearchPointer); the views take the grid as their `groundGrid`.

namespace Plat {
class Camera;
class Scene;
class SceneObject;
}  // namespace Plat

namespace CaelixControl {

class GroundGrid;
class SearchPointer;
class SelectionBoxControl;

struct ControlOverlays {
    GroundGrid* groundGrid = nullptr;
    SelectionBoxControl* selection = nullptr;
    SearchPointer* searchPointer = nullptr;
};

// The grid's look in the main scene: faint white lines (the three densities
// add up where they cross), so that the bodies, orbits and belt stay in
// front.
inline constexpr float kGroundGridOpacity = 0.15f;

ControlOverlays AddControlOverlays(Plat::Scene& scene, Plat::Camera* camera, Plat::SceneObject* parent = nullptr);

}  // namespace CaelixControl
