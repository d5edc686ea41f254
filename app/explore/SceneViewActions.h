#pragma once
// The application actions the scene-view screen's parts run on a target,
// each in one place: which action the selection card proposes for a target,
// running that action, and opening the view selection in a picking mode.
// The application engine's own target actions replace the bodies of these
// functions once it has them; the callers stay. Main thread only.

#include "app/shell/SKV3Engine.h"
#include "engine/ElementTarget.h"

namespace Caelix::SKV3::UI {
class SKV3UIControl;
}

namespace Caelix::SKV3::UI::Screens::Components::SceneView {

// What a tap on a target does.
enum class TargetActionType { None = 0, Info = 1, InfoAndVisit = 2, Center = 3, LookAt = 4, SetTime = 5, Visit = 6 };
static_assert(static_cast<int>(TargetActionType::Visit) == static_cast<int>(SKV3Engine::TargetActionType::Visit),
              "the scene view's actions are the engine's, in order");

// Planets, moons, dwarfs, stars (the Sun too) and Messier objects: Info; a
// spacecraft with element sets: Visit unless it is already viewed on its
// orbit; anything else None.
TargetActionType GetTargetSelPanelActionType(SKV3UIControl* ui, const Element::Target& target);
// Info opens the explore menu on the target; Visit flies there (a
// spacecraft with element sets to its orbit view, else the planet-orbit
// view); SetTime offers the target's special dates.
void RunTargetAction(SKV3UIControl* ui, const Element::Target& target, TargetActionType type);

// The picking modes of the view selection screen.
enum class ViewSelectMode { SelectPlanetExplore, SelectStarExplore, SelectMessierObject };
// Sets the view selection screen to the list of `mode` placed at `target`
// (the planets grid around a planet, moon or dwarf; the star or Messier grid
// scrolled to it), then opens it.
void OpenViewSelection(SKV3UIControl* ui, const Element::Target& target, ViewSelectMode mode);

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView
