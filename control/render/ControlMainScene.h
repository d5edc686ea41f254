#pragma once

namespace Plat {
class Scene;
class SceneObject;
}  // namespace Plat

namespace CaelixControl {

// The Control front end's main scene as far as it is built: the hub with the
// clock, the place and the 46 bodies drawn with their models, the belts and
// the Sun's light, and a camera over the ecliptic on the inner solar system
// with the bodies at their schematic sizes. Returns the hub's object.
Plat::SceneObject* BuildControlMainScene(Plat::Scene& scene);

}  // namespace CaelixControl
