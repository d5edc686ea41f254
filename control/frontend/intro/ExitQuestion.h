#pragma once
// The exit question of the Control front end on screen: the interface's
// popup with its quit content ("Quit the application?", Quit and Cancel)
// becomes the state machine's Popup panel. Escape on the root screen opens
// it (the machine's Popup screen); Quit (or Return) quits, Cancel, a tap
// beside the panel or Escape go back. Main thread only.

namespace Plat {
class Scene;
}

namespace CaelixControl {

class ControlUI;
class ControlUI_PopupScreen;

// Builds the popup into the interface's canvas and joins it to `ui` (its
// Popup panel). Returns the popup, or null without a canvas.
ControlUI_PopupScreen* AddControlExitQuestion(Plat::Scene& scene, ControlUI& ui);

}  // namespace CaelixControl
