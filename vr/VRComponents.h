#pragma once
// The stereo edition's components under their scene-file names (the start-up
// scene "CaelixVR_Preloader" names "CaelixVR.CaelixVR_Preloader"; the
// engine, options, head rotation, input, viewpoints, intro, screens and
// popups are there for scene files and templates as well), and the start
// path that puts this edition's start-up scene between the common start-up
// scene and the main scene. Main thread only.

#include <string_view>

namespace Plat {
class ComponentRegistry;
}

namespace Caelix::VR {

// The common start-up scene, which the stereo edition goes through first.
inline constexpr const char* CommonStartSceneName = "EnginePreloader";

void RegisterVRComponents(Plat::ComponentRegistry& registry);

// Registers the components, then from now on every load of the common
// start-up scene reads this edition's start-up scene ("CaelixVR_Preloader")
// in place of the main scene; that one reads the main scene. Once per
// process (a second call only registers).
void InstallVRStart(Plat::ComponentRegistry& registry);

// Whether `sceneName` is one of the stereo edition's start-up scenes (the
// common one or its own): what runs before the main scene.
bool IsVRStartScene(std::string_view sceneName);

}  // namespace Caelix::VR
