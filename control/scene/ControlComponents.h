#pragma once

namespace Plat {
class ComponentRegistry;
class Scene;
class SceneObject;
class TemplateRegistry;
}  // namespace Plat

namespace CaelixControl {

// The Control scene's component types, for scene files: the hub, the clock
// (with its stored fields), the place and its look-up, the solar-system root,
// the view base, the selection hub, the name search, the labels, the orbit
// lines, and the body components under their class names.
void RegisterControlComponents(Plat::ComponentRegistry& registry);

// The persistent template of the location look-up ("GeoLocationCheck").
void RegisterControlTemplates(Plat::TemplateRegistry& templates);

// Builds the Control scene's hub in `scene`: the object "Control" with the
// hub, the clock, the place and the camera set, and under it "SolarSystem" with the 46
// bodies, each moon under its planet. Returns the hub's object.
Plat::SceneObject* BuildControlScene(Plat::Scene& scene);

}  // namespace CaelixControl
