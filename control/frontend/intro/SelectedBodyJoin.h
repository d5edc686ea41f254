#pragma once
// The selected-body panel of the view screens follows the selection hub:
// the body a tap selected shows its picture and name, and the panel's
// button opens its planet menu. The planet menu's link of the search
// screens answers everything else. Main thread only.

namespace Plat {
class Scene;
}

namespace CaelixControl {

// Installs the selected-body link over the planet menu's link of the
// search screens (call after AddControlSearchScreens); a component of the
// scene mirrors the hub's selected body while it lives.
void JoinSelectedBodyPanel(Plat::Scene& scene);

}  // namespace CaelixControl
