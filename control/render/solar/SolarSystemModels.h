#pragma once
// The scene building of the Control solar system's drawing: on every body
// of the hub's solar-system root a SolarBody with its model (a cube-sphere
// model with the body's maps and effects, or a comet model), its
// distant-body quad, the moons' lists per planet, the Sun's light, the
// cube-sphere store when the scene has none, and the asteroid and Kuiper
// belts. Run once by the scene builder after the hub exists.

namespace Plat {
class Scene;
}

namespace CaelixControl {

class CalcOrbital;
class SCSolarSystem;

// Builds the above; false (logged) without a hub and solar-system root.
bool AddSolarBodyModels(Plat::Scene& scene);

// The schematic ("large") radius of a body in AU for the heliocentric
// picture (SolarSceneConfig.h), and the switch that gives every body that
// radius (on) or its true one (off) through its calculation's scale
// override. The heliocentric view's body-size setting drives it.
float SchematicRadiusAU(const CalcOrbital& body);
void ApplySchematicSizes(SCSolarSystem& root, bool large);

}  // namespace CaelixControl
