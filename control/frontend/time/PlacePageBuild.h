#pragma once
// The observer's place on the Control front end: the options screen's
// location page (reached from any view, the night sky's first of all,
// through the options opener and the Location tab) gets the world map with
// its marker, the hemisphere, degree and minute arrows and the 29 cities;
// a city or a press on the map sets the place, and the night sky turns to
// it. The page is filled only when it holds no location widgets yet, and
// the left button bar gets an options opener only when it has none.
//
// LinkPlaySpeedRange hands the night-sky view the time-play slider whose
// speed range it sets while it is current.

#include "control/widgets/place/PlaceWidgetsBuild.h"

namespace Plat {
class Scene;
}

namespace CaelixControl {

class ControlUI;
class ControlUI_ScreenTimePlaySlider;
class UI_Stats_Element;

struct ControlPlacePage {
    // Empty when the shell has no options screen with a location page, or
    // when the page had its widgets already.
    LocationPageWidgets widgets;
    // The opener made here; null when the bar had one.
    UI_Stats_Element* openOptions = nullptr;
};

ControlPlacePage AddControlPlacePage(Plat::Scene& scene, ControlUI& ui);

void LinkPlaySpeedRange(ControlUI_ScreenTimePlaySlider& slider);

}  // namespace CaelixControl
