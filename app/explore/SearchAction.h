#pragma once
// Caelix::SKV3::UI::Screens::Components::Search::SearchAction: where both
// halves of the search screen hand their chosen object to the application:
// back to the scene view, then, for a body (or one above it) without data
// at the displayed date, the engine's body-dates offer; otherwise the view
// selects the object and turns the camera to it with a tween. The one call
// site of this action for the search screen. Main thread only.

#include "engine/ElementTargetIncludingConstellation.h"

namespace Caelix::SKV3 {
class SKV3Engine;
}

namespace Caelix::SKV3::UI::Screens::Components::Search {

struct SearchAction {
    static void Run(SKV3Engine* engine, const Element::TargetIncludingConstellation& target);
};

}  // namespace Caelix::SKV3::UI::Screens::Components::Search
