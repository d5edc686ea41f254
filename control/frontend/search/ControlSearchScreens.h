#pragma once
// Adds the search screen (and the find button that opens it, while the
// shell has no left button bar of its own) and the encyclopedia page to
// the Control front end's interface canvas, and ties them to the shell:
// the state machine shows the search as its Search panel and the page as
// its PlanetMenu panel, the screen's close button steps back, a typed result
// that the view does not show opens the planet menu, and "find" goes
// through the application controller. The canvas ("ControlCanvas", with the
// interface scaler and the pointer events) is made when the scene has none.

#include <string>

namespace Plat {
class SceneObject;
}

namespace CaelixControl {

class ControlSKV3;

// Returns the canvas object the screens were added to (null without a
// state machine).
Plat::SceneObject* AddControlSearchScreens(ControlSKV3& controller);

// Opens a screen of these as a user would, for the program's --screen
// option: "Search" (the search of the current view), "Search:<text>" (with
// the text typed into its field), "ViewSelect" (the view chooser;
// ":Explore" or ":PlanetSystem" for its grid pages) or "Encyclopedia:<body>"
// (the planet menu's encyclopedia of a body). False while the front end is still
// starting (call again next frame); true once done or refused (logged).
bool OpenControlScreen(const std::string& id);

// Prints the typed search's best rows for `text` (name, other names, kind
// and distance), for the program's --search option. False while the front
// end is still starting (call again next frame).
bool PrintControlSearch(const std::string& text);

}  // namespace CaelixControl
