#pragma once
// The Control front end's popup on the interface: a dimmed backdrop over
// the whole screen (a tap on it closes) and a centred panel with the
// message and its buttons. The state machine shows it as its Popup panel:
// opened by the back key at the root it asks whether to quit (Yes quits,
// Cancel and the backdrop go back); the night-sky view asks through it
// whether to stop steering the sky by the device's orientation. Closing
// steps the machine back. Main thread only.

namespace Plat {
class Scene;
}

namespace CaelixControl {

class ControlUI;
class ControlUI_PopupScreen;

// Builds the popup on the canvas "ControlCanvas" and hands it to
// `machine`'s Popup panel and the night-sky view. Null without the canvas
// (logged).
ControlUI_PopupScreen* AddControlPopup(Plat::Scene& scene, ControlUI& machine);

}  // namespace CaelixControl
