#pragma once
// Caelix::VR::BuildVREdition: puts the stereo edition into the main scene
// that the start-up loaded, and starts it. The scene's engine core objects
// (elements, clock, observer place, view) are shared; the application
// engine and its screens are switched off. Made here:
//   - the landing-site and night-sky grounds (VRSites below);
//   - the VR engine with its viewpoints, baseline, head rotation, stereo
//     input and intro flight;
// CAELIX_VR_START (VRStartChoice::Parse) skips the mode choice.
//   - a world-space canvas before its own camera (layer UI, drawn over the
//     scene, turned by the head like every screen camera), carrying the
//     black fade, the dimming background, the screens and the two labels.
// Returns the started engine, or null when the scene has no engine core
// (logged). Main thread only.

namespace Plat {
class Scene;
}

namespace Caelix::VR {

class VREngine;

VREngine* BuildVREdition(Plat::Scene& scene);

}  // namespace Caelix::VR
