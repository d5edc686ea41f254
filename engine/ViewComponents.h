#pragma once
// Registration of the view's component types with the scene-file registry:
//
//   "Caelix.View": "pointerEvents", "backgroundCamera" (paths), the target
//     as "_target": {"_focus": {"dataType": "None"|"Element"|"Group",
//     "element": path, "group": path, "groupKey": k}, "_position":
//     {"_vector": [x, y, z] or "_sphere": [angle, elevation, radius],
//     "_space": e}, "rotation": [x, y, z, w] or Euler degrees [x, y, z],
//     "includeFocusRotation": bool, "childs": [paths]}, the shorthand
//     "focus": a path to the object of the element the target starts on, and
//     the multipliers "scaleDPIAll", "scaleDPIText", "scaleDPILine",
//     "scaleDPIParticle".
//   "Caelix.PointerEvents": "enablePointerElements", "isMultiTouch".
//   "Caelix.ViewGroup": "view", "camera", "cameraHolder" (paths), "layer".
//   "Caelix.ViewGroupCameraEvents": no fields.
//
// A "_target" part of the wrong form is refused as a whole (the loader logs
// the field) and leaves the target as it was. Registering replaces earlier
// entries of the same names, so this runs after the engine's own set-up
// registrations.

namespace Plat {
class ComponentRegistry;
}

namespace Caelix {

void RegisterViewComponents(Plat::ComponentRegistry& registry);

}  // namespace Caelix
