#pragma once
// Caelix::VR::BuildVREdition: puts the stereo edition into the main scene
// that the start-up loaded, and starts it. The scene's engine core objects
// (elements, clock, observer place, view) are shared; the application
// engine and its screens are switched off. Made here:
//   - the grounds: Gale crater and Tranquility Base at their places on Mars
//     and the Moon, and the night sky's ground at the observer, all copies
//     of the Moon's drawn landscape (tools/landscape) with a fifth of its
//     relief (the night sky's flat), coloured for their body; the rover and
//     the lander as plain blocks where the recentre turns the view;
//   - the VR engine with its viewpoints, baseline, head rotation, stereo
//     input and intro flight;
//   - a world-space canvas before its own camera (layer UI, drawn over the
//     scene, turned by the head like every screen camera), carrying the
//     black fade, the dimming background, the screens and the two labels.
// CAELIX_VR_START (VRStartChoice::Parse) skips the mode choice.
// Returns the started engine, or null when the scene has no engine core
// (logged). Main thread only.

namespace Plat {
class Scene;
}

namespace Caelix::VR {

class VREngine;

VREngine* BuildVREdition(Plat::Scene& scene);

}  // namespace Caelix::VR
