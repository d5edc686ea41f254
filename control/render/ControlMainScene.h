#pragma once

namespace Plat {
class Scene;
class SceneObject;
}  // namespace Plat

namespace CaelixControl {

// The Control front end's main scene as far as it is built: the hub with the
// clock, the place and the 46 bodies, a camera over the ecliptic and the
// sketch that draws the bodies. Returns the hub's object.
Plat::SceneObject* BuildControlMainScene(Plat::Scene& scene);

}  // namespace CaelixControl
