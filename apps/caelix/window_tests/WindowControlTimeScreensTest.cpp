// The Control front end's time screens in the program's window on a real X
// display (ctest runs this under Xvfb), clicked and dragged by xdotool as a
// user's mouse would: the bottom panel's Date button opens the date screen,
// a click on 1 in the calendar of January 2000 sets that day (the date text
// and the bodies' day number follow, and the bodies move to their places of
// that day), the close button goes back, the Time button opens the
// time-play screen and the speed slider dragged to the right plays time
// forward, with the play-speed caption reading the speed. Each stage waits for what it should bring, up to
// a generous limit.

#include "apps/caelix/window_tests/WindowKit.h"

#include "control/frontend/intro/ControlSKV3Intro.h"
#include "control/frontend/intro/ControlStart.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/CorePanels.h"
#include "control/frontend/time/TimePlayScreens.h"
#include "control/frontend/time/TimeScreensBuild.h"
#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/scene/SCSolarSystem.h"
#include "control/widgets/kit/Panels.h"
#include "control/widgets/time/TimePlaySpeedTexts.h"
#include "orbits/control/CalcOrbital.h"
#include "control/widgets/time/DateTimeTexts.h"
#include "control/widgets/time/UICalendar.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Scrollbar.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/host/Host.h"
#include "platform/text/TextComponent.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Caelix::Program::Tests {
namespace {

using CaelixControl::ControlSKV3;
using CaelixControl::ControlUI;
using CaelixControl::DateControl;
using CaelixControl::UIScreen;
using namespace WindowKit;

Plat::RectTransform* RectOf(const Plat::SceneObject* o) { return o ? o->GetComponent<Plat::RectTransform>() : nullptr; }

bool ClickAt(SDL_Window* window, Plat::Vector2 at) { return XdotoolAt(window, at, "click 1"); }

// The scene positions of Mars and Jupiter (their orbit calculations'
// objects), or nothing while the scene has no such bodies.
struct BodyPlaces {
    bool found = false;
    Plat::Vector3 mars, jupiter;
};

BodyPlaces PlacesNow()
{
    BodyPlaces p;
    CaelixControl::Control* hub = CaelixControl::Control::A;
    CaelixControl::SCSolarSystem* solar = hub ? hub->solarSystem.get() : nullptr;
    if (!solar) return p;
    int seen = 0;
    for (const auto& calc : solar->Bodies) {
        const CaelixControl::CalcOrbital* c = calc.get();
        if (!c) continue;
        if (c->gameObject().name == "Mars") p.mars = c->transform().position(), ++seen;
        if (c->gameObject().name == "Jupiter") p.jupiter = c->transform().position(), ++seen;
    }
    p.found = seen == 2;
    return p;
}

float Distance(Plat::Vector3 a, Plat::Vector3 b)
{
    const Plat::Vector3 d{a.x - b.x, a.y - b.y, a.z - b.z};
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

TEST(WindowControlTimeScreens, TheCalendarSetsTheDayAndTheSpeedSliderPlaysTime)
{
    CAELIX_WINDOW_TEST_START();

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    Plat::Application::Reset();
    enum class Stage { Settle, DateOpen, Day, DayWait, Close, PlayOpen, Drag, DragWait, Done };
    constexpr int kSettleFrames = 30;
    constexpr auto kLimit = std::chrono::seconds(90);
    Stage stage = Stage::Settle;
    int stageFrame = 0;
    auto stageAt = std::chrono::steady_clock::now();
    ControlSKV3* controller = nullptr;
    CaelixControl::ControlTimeScreens screens;
    std::string failure;
    double dayNumberBefore = 0.0, dayNumberAfter = 0.0;
    std::string dayText;
    Plat::DateTime dragStart;
    float playSpeed = 0.0f;
    std::string speedCaption;
    BodyPlaces placesBefore, placesAfter;
    float marsMoved = 0.0f, jupiterMoved = 0.0f;
    bool sent = true;

    Plat::HostOptions o;
    o.width = 960;
    o.height = 540;
    o.mode = Plat::HostMode::Window;
    o.scene = &host.scene();
    // The program's own build of the Control content (its real views place
    // the bodies), without the intro.
    CaelixControl::ControlSKV3Intro::AutoStart() = false;
    o.onStart = [&](Plat::Scene& s) {
        controller = CaelixControl::BuildControlMain(s);
        if (!controller) return;
        screens.calendar = s.FindObjectOfType<CaelixControl::UICalendar>(true);
        screens.speedSlider = s.FindObjectOfType<CaelixControl::ControlUI_ScreenTimePlaySlider>(true);
        screens.dateTime = s.FindObjectOfType<CaelixControl::ControlUI_ScreenDateTime>(true);
        screens.playSpeedTexts = s.FindObjectOfType<CaelixControl::TimePlaySpeedTexts>(true);
        if (screens.playSpeedTexts)
            screens.playSpeedTopics = screens.playSpeedTexts->GetComponent<CaelixControl::TechUI_HideOnTime>();
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!controller || !controller->ui || !screens.calendar || !screens.speedSlider) return false;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window) return false;
        ControlUI& ui = *controller->ui;
        DateControl* clock = CaelixControl::Control::A ? CaelixControl::Control::A->date.get() : nullptr;
        if (!clock) {
            failure = "the scene has no clock";
            return false;
        }
        auto next = [&](Stage s) {
            stage = s;
            stageFrame = frame;
            stageAt = std::chrono::steady_clock::now();
        };
        const int framesIn = frame - stageFrame;
        if (std::chrono::steady_clock::now() - stageAt > kLimit) {
            failure = fmt::format("stage {} timed out on screen {}", static_cast<int>(stage), static_cast<int>(ui.Screen.v()));
            return false;
        }
        switch (stage) {
        case Stage::Settle:
            if (controller->status != ControlSKV3::Status::Running || ui.Screen.v() != UIScreen::Heliocentric ||
                framesIn < kSettleFrames)
                break;
            // The month shown when the date screen opens.
            clock->Pause();
            clock->SetGMTManual(0.0f);
            clock->SetDateLocal(Plat::DateTime(2000, 1, 20, 12, 0, 0));
            dayNumberBefore = clock->JDate;
            sent = sent && ClickAt(window, Centre(*RectOf(ui.CoreBottomPanel->ButtonTime.get())));
            next(Stage::DateOpen);
            break;
        case Stage::DateOpen:
            if (ui.Screen.v() == UIScreen::DateTime && screens.calendar->isActiveAndEnabled() && framesIn > 10) {
                // The bodies at 20 January 2000, the date set before.
                placesBefore = PlacesNow();
                if (!placesBefore.found) {
                    failure = "the scene has no Mars or Jupiter";
                    return false;
                }
                next(Stage::Day);
            }
            break;
        case Stage::Day:
            for (const auto& cell : screens.calendar->cellsDays) {
                if (cell && cell->day == 1 && cell->month == 1 && cell->year == 2000) {
                    sent = sent && ClickAt(window, Centre(*RectOf(&cell->sceneObject())));
                    next(Stage::DayWait);
                    break;
                }
            }
            if (stage == Stage::Day) {
                failure = "the calendar shows no 1 January 2000";
                return false;
            }
            break;
        case Stage::DayWait:
            if (clock->DateLocal.Day() == 1 && clock->DateLocal.Month() == 1 && clock->DateLocal.Year() == 2000) {
                // Until the bodies have gone to their places of that day.
                placesAfter = PlacesNow();
                marsMoved = Distance(placesAfter.mars, placesBefore.mars);
                jupiterMoved = Distance(placesAfter.jupiter, placesBefore.jupiter);
                if (!(marsMoved > 0.0f) || !(jupiterMoved > 0.0f)) break;
                dayNumberAfter = clock->JDate;
                // The date screen's own date text.
                if (auto* d = screens.dateTime->sceneObject().GetComponentInChildren<CaelixControl::DateTimeTexts>(true))
                    if (!d->T_Day.empty() && d->T_Day[0]) dayText = d->T_Day[0]->text();
                sent = sent && ClickAt(window, Centre(*RectOf(&screens.dateTime->ButtonClose->sceneObject())));
                next(Stage::Close);
            }
            break;
        case Stage::Close:
            if (ui.Screen.v() != UIScreen::Heliocentric || framesIn < 10) break;
            sent = sent && ClickAt(window, Centre(*RectOf(ui.CoreBottomPanel->ButtonPlay.get())));
            next(Stage::PlayOpen);
            break;
        case Stage::PlayOpen:
            if (ui.Screen.v() == UIScreen::TimePlay && screens.speedSlider->isActiveAndEnabled() && framesIn > 10) next(Stage::Drag);
            break;
        case Stage::Drag: {
            const Plat::Scrollbar& bar = *screens.speedSlider->slider;
            std::array<Plat::Vector3, 4> c;
            RectOf(&bar.sceneObject())->GetWorldCorners(c);
            const Plat::Vector2 from = Centre(*bar.handleRect);
            const Plat::Vector2 to{c[0].x + (c[2].x - c[0].x) * 0.75f, from.y};
            const auto [x0, y0] = ToDisplay(window, from);
            const auto [x1, y1] = ToDisplay(window, to);
            dragStart = clock->Date;
            sent = sent && Xdotool(fmt::format("mousemove {} {} sleep 0.2 mousedown 1 sleep 0.2 mousemove {} {} sleep 0.2 "
                                               "mousemove {} {} sleep 0.3 mouseup 1",
                                               x0, y0, (x0 + x1) / 2, (y0 + y1) / 2, x1, y1));
            next(Stage::DragWait);
            break;
        }
        case Stage::DragWait:
            // Until the clock plays forward and has run on by a day.
            if (clock->playType == DateControl::PlayType::Play && clock->playSpeed > 0.0f &&
                (clock->Date.Ticks() - dragStart.Ticks()) > Plat::TimeSpan::TicksPerDay) {
                playSpeed = clock->playSpeed;
                if (screens.playSpeedTexts && !screens.playSpeedTexts->T_Speed.empty() && screens.playSpeedTexts->T_Speed[0] &&
                    screens.playSpeedTopics && screens.playSpeedTopics->sceneObject().activeInHierarchy())
                    speedCaption = screens.playSpeedTexts->T_Speed[0]->text();
                next(Stage::Done);
                return false;
            }
            break;
        case Stage::Done: return false;
        }
        return true;
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(controller) << logs.Dump();
    ASSERT_TRUE(sent) << "xdotool failed";
    EXPECT_EQ(failure, "");
    EXPECT_EQ(stage, Stage::Done);
    // 1 January 2000 12:00 UTC is day 1.5 of the orbits' count.
    EXPECT_NEAR(dayNumberAfter, 1.5, 1e-6);
    EXPECT_NE(dayNumberAfter, dayNumberBefore);
    EXPECT_EQ(dayText, "1");
    // Nineteen days back both moved, Mars (about 24 km/s) farther than
    // Jupiter (about 13 km/s).
    EXPECT_GT(marsMoved, 0.0f);
    EXPECT_GT(jupiterMoved, 0.0f);
    EXPECT_GT(marsMoved, jupiterMoved);
    EXPECT_GT(playSpeed, 0.0f);
    // The caption over the bottom panel reads the speed, forward.
    EXPECT_EQ(speedCaption.rfind("+", 0), 0u) << speedCaption;
    EXPECT_NE(speedCaption.find(" / "), std::string::npos) << speedCaption;
    Plat::Application::Reset();
}

}  // namespace
}  // namespace Caelix::Program::Tests
