#pragma once
// Adds the search screen (and the find button that opens it, while the
// shell has no left button bar of its own) and the encyclopedia page to
// the Control front end's interface canvas, and ties them to the shell:
// the state machine shows the search as its Search panel and the page as
// its PlanetMenu panel, the screen's close button steps back, a typed result
// that the view does not show opens the planet menu, and "find" goes
// through the application controller. The canvas ("ControlCanvas", with the
// interface scaler and the pointer events) is made when the scene has none.

namespace Plat {
class SceneObject;
}

namespace CaelixControl {

class ControlSKV3;

// Returns the canvas object the screens were added to (null without a
// state machine).
Plat::SceneObject* AddControlSearchScreens(ControlSKV3& controller);

}  // namespace CaelixControl
