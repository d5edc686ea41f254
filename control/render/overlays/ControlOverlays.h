#pragma once
// Building the Control scene's overlays: a ground grid in the ecliptic
// plane seen by the given camera, the selection outlines, and the
// off-screen pointer with its arrow on an interface canvas of its own. The
// outlines and the pointer follow the selection hub (`Control::A->sel`):
// each part's `source` reads the hub's selected and hovered body, star and
// constellation when it runs; the views take the grid as their
// `groundGrid`.

#include "control/render/overlays/SearchPointer.h"
#include "control/render/overlays/SelectionBox.h"

namespace Plat {
class Camera;
class Scene;
class SceneObject;
}  // namespace Plat

namespace CaelixControl {

class GroundGrid;

struct ControlOverlays {
    GroundGrid* groundGrid = nullptr;
    SelectionBoxControl* selection = nullptr;
    SearchPointer* searchPointer = nullptr;
};

// The grid's look in the main scene: faint white lines (the three densities
// add up where they cross), so that the bodies, orbits and belt stay in
// front.
inline constexpr float kGroundGridOpacity = 0.15f;

// What the hub holds now, as the outlines and the pointer read it: a body
// by its scene object; a star or a constellation as a point in the star
// camera's space (nothing while the scene has no star camera). Empty
// without a hub.
SelectionBoxControl::Selection SelectionFromHub();
SearchPointer::Target SearchTargetFromHub();

// The pointer's object, the interface's search-pointer panel (the screens
// that show the scene show it, the others hide it); null without one.
Plat::SceneObject* FindSearchPointerPanel(Plat::Scene& scene);

ControlOverlays AddControlOverlays(Plat::Scene& scene, Plat::Camera* camera, Plat::SceneObject* parent = nullptr);

}  // namespace CaelixControl
