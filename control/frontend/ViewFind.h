#pragma once
// The front end's find of a body, a constellation or a star carried out by
// the current view: the heliocentric and planet-system views turn their
// camera to a body, and those two and the near-stars view to a
// constellation (the centre of its line stars) or a star (its place in
// space). Other views, and a body in the near-stars view, are left alone.
// Main thread only.

#include "control/frontend/ControlShellLink.h"

namespace CaelixControl {

class ViewConstruct;

void FindInControlView(ViewConstruct& view, const ControlShellLink::FindTarget& target);

}  // namespace CaelixControl
