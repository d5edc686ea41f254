#pragma once
// Builds the Control front end's time screens into a scene and hands them to
// the screen state machine: the time-play screen, the date screen with its
// calendar, year list, clock, hour and minute arrows, real-time button and
// date texts, the time-zone screen and the comet-dates screen,
// on a screen canvas of their own. While the shell has no bottom panel yet,
// a small one (Play, Date) opens the first two. Close buttons go one step
// back; the date screen's time-zone button opens the time-zone screen.
// The time-play screen shows the play-speed caption above the bottom panel.
// The night-sky view gets the speed slider for its speed range, and the
// options screen's location page its place widgets (PlacePageBuild.h).

#include "control/frontend/time/PlacePageBuild.h"

namespace Plat {
class Scene;
class Scrollbar;
}  // namespace Plat

namespace CaelixControl {

class ControlUI;
class ControlUI_GMTTable;
class ControlUI_ScreenCometDates;
class ControlUI_ScreenDateTime;
class ControlUI_ScreenTimePlay;
class ControlUI_ScreenTimePlaySlider;
class TechUI_HideOnTime;
class TimePlaySpeedTexts;
class UICalendar;
class UIActualTimeButton;
class UIClock;
class UIHourMinValueArrows;
class UIYearList;

struct ControlTimeScreens {
    ControlUI_ScreenTimePlay* timePlay = nullptr;
    ControlUI_ScreenTimePlaySlider* speedSlider = nullptr;
    ControlUI_ScreenDateTime* dateTime = nullptr;
    UICalendar* calendar = nullptr;
    UIYearList* yearList = nullptr;
    UIClock* clock = nullptr;
    UIHourMinValueArrows* hourMinute = nullptr;
    UIActualTimeButton* now = nullptr;
    ControlUI_GMTTable* gmtTable = nullptr;
    ControlUI_ScreenCometDates* cometDates = nullptr;
    TechUI_HideOnTime* playSpeedTopics = nullptr;
    TimePlaySpeedTexts* playSpeedTexts = nullptr;
    ControlPlacePage place;
};

ControlTimeScreens AddControlTimeScreens(Plat::Scene& scene, ControlUI& ui);

}  // namespace CaelixControl
