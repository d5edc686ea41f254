#pragma once
// The Control front end's start path: the start-up scene
// "SceneSKV3Preloader" (its ControlPreloader) reads the main scene
// "SceneSKV3" with its activation held; once that scene is in place its
// content is built here: the hub and bodies, the six views, the shell and
// the intro. A restart of the scene (a quality change) goes the same way.
// Main thread only.

#include <string>

namespace Plat {
class ComponentRegistry;
class Scene;
}  // namespace Plat

namespace CaelixControl {

class ControlSKV3;

inline constexpr const char* ControlMainSceneName = "SceneSKV3";
inline constexpr const char* ControlStartSceneName = "SceneSKV3Preloader";

// "CaelixControl.ControlPreloader".
void RegisterControlStartComponents(Plat::ComponentRegistry& registry);

// Builds the main scene's content into `scene`; the start view (see
// BuildControlViews) applies to this build. Returns the controller, or null
// when the scene could not be built.
ControlSKV3* BuildControlMain(Plat::Scene& scene, const std::string& startView = {});

// From now on every load of the main scene builds its content; the start
// view applies to the first build only. Once per process.
// `intro`: whether a fresh start plays the intro.
void InstallControlStart(std::string startView, bool intro = true);

}  // namespace CaelixControl
