#pragma once
// The cube-satellite scene of the Control front end, "SceneTessor": the
// hub with the Earth (the main scene's content), the cube on its polar
// orbit with its model, far mark and orbit line, its orbit and night-sky
// views, the controller ControlTessor and its control screen (the view
// menu: details, orbit, night sky; the left menu of cube actions; the date
// and location handles), and the cube's marker and edge pointer. The Earth's
// planet menu opens it; Escape goes back to the solar system (through the
// start-up scene). Main thread only.

#include <string>

namespace Plat {
class Scene;
}

namespace CaelixControl {

class ControlTessor;
class ControlUI;

inline constexpr const char* TessorSceneName = "SceneTessor";
// The start view that opens the cube-satellite scene instead of the solar
// system (`--view tessor`).
inline constexpr const char* TessorStartView = "tessor";

// Builds the cube-satellite scene's content into `scene`. Returns the
// controller, or null when the scene could not be built.
ControlTessor* BuildTessorScene(Plat::Scene& scene);

// Opens the cube-satellite scene (its load is deferred to the frame's end).
bool OpenTessorScene();

// The Earth's planet menu gets a "Cube satellite" row that opens the scene.
void AddTessorToPlanetMenu(ControlUI& ui);

}  // namespace CaelixControl
