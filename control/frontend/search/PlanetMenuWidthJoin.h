#pragma once
// The planet menu's share of the screen reaching the views it lies over:
// while the menu is open, the planet-system and planet-structure views
// frame their body in the part of the screen the menu leaves free (the
// menu itself shifts the cameras' projection into that part); when it
// closes they frame it on the whole screen again. Main thread only.

namespace CaelixControl {

class ControlSKV3;

// Ties the controller's planet menu (the state machine's PlanetMenu panel)
// to its two planet views. False without them (nothing is tied).
bool JoinPlanetMenuWidth(ControlSKV3& controller);

}  // namespace CaelixControl
