#pragma once
// The zoom bar on the Control front end's interface: a vertical bar at the
// right edge with a zoom-in button at its top (value 0, the camera close),
// a zoom-out button at its bottom (value 1) and the slider between them,
// the view's topics beside it. The state machine shows it as its ZoomBar
// panel on the screens of the views that zoom (heliocentric, night sky,
// near stars, planet system); those views drive it and follow it.
// Main thread only.

namespace Plat {
class Scene;
class SceneObject;
}  // namespace Plat

namespace CaelixControl {

class ControlUI;
class ControlUI_Zoombar;

// Builds the bar on the canvas "ControlCanvas", hands it to the scene's
// views and to `machine`'s ZoomBar panel. Null without the canvas (logged).
ControlUI_Zoombar* AddControlZoomBar(Plat::Scene& scene, ControlUI& machine);

}  // namespace CaelixControl
