#pragma once
// The planet-list view's screen: a back button and the 4 x 3 grid of body
// buttons over the bodies the view's camera draws. The view shows the
// screen while it is enabled and hands each rebuilt entry to its button; a
// tap on a body opens it (the planet menu of the body), a tap on a moons
// button opens the single moon or the list of moons, the back button steps
// back. The pictures' bodies get their model's scale and turn, and their
// point-sized stand-ins, back when the view is left. Main thread only.

namespace Plat {
class SceneObject;
}

namespace CaelixControl {

class ControlSKV3;
class ViewPlanetList;

// Adds the screen to the interface canvas ("ControlCanvas", made by the
// search screens) and ties it to the scene's planet-list view and the
// controller's state machine. Returns the screen object (null without the
// view, the canvas or the state machine; logged).
Plat::SceneObject* AddControlPlanetListScreen(ControlSKV3& controller);

}  // namespace CaelixControl
