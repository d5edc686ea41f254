// The time and location screens in the program's window on a real X display
// (ctest runs this under Xvfb), clicked and dragged by xdotool as a user's
// mouse would: the time-play slider dragged to +0.5 runs the clock at the
// power curve's speed and inside the dead zone stops it; day 12 clicked in
// the calendar pauses a running clock on the 12th; "Tehran" clicked in the
// location screen's list stores its place and moves the world map's
// cross-hair there. The screens are opened through the screen manager.

#include "apps/caelix/tests/MainSceneFixture.h"
#include "apps/caelix/window_tests/WindowKit.h"

#include "app/screens/timeplace/CitiesList.h"
#include "app/shell/SKV3UIControl.h"
#include "app/screens/timeplace/SKV3UIScreen_DateTime.h"
#include "app/screens/timeplace/SKV3UIScreen_Geo.h"
#include "app/screens/timeplace/SKV3UIScreen_TimePlay.h"
#include "engine/base/Date.h"
#include "engine/location/Geo.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Slider.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/host/Host.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/TimePlaySlider.h"
#include "ui/UICalendar.h"
#include "ui/UILatLonWorldMap.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Caelix::Program::Tests {
namespace {

using M = SKV3::UI::SKV3UIControl::Managed;
using namespace WindowKit;

bool ClickAt(SDL_Window* window, Plat::Vector2 at)
{
    const auto [x, y] = ToDisplay(window, at);
    return Xdotool(fmt::format("mousemove {} {} sleep 0.2 click 1", x, y));
}

// Press at `from`, move to `to` in steps, hold (until `release`).
bool DragAt(SDL_Window* window, Plat::Vector2 from, Plat::Vector2 to)
{
    const auto [x0, y0] = ToDisplay(window, from);
    const auto [x1, y1] = ToDisplay(window, to);
    const int xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
    return Xdotool(
        fmt::format("mousemove {} {} sleep 0.2 mousedown 1 sleep 0.2 mousemove {} {} sleep 0.2 "
                    "mousemove {} {}",
                    x0, y0, xm, ym, x1, y1));
}

TEST_F(MainSceneTest, TimeAndLocationScreensUnderTheMouse)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display; ctest runs this under Xvfb";
    ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0) << "xdotool is missing (scripts/packages.txt)";

    // Each step acts, then waits for what it should bring (a loaded machine
    // delivers xdotool's events late), up to a generous limit; a screen just
    // opened is given a few frames to lay out before it is clicked.
    enum class Stage { Settle, Drag, DragWait, DeadMove, DeadWait, Day, DayWait, City, CityWait, Done };
    constexpr int kSettleFrames = 60;
    constexpr auto kLimit = std::chrono::seconds(90);
    Stage stage = Stage::Settle;
    int stageFrame = 0;
    auto stageAt = std::chrono::steady_clock::now();
    bool loaded = false, windowed = true;
    std::string failure;
    float dragSpeed = 0.0f, sliderValue = 0.0f;
    Date::PlayType dragType = Date::PlayType::Pause, deadType = Date::PlayType::Play;
    Date::PlayType dayType = Date::PlayType::Play;
    int day = 0;
    float savedLat = 0.0f, savedLon = 0.0f;
    Plat::Vector2 marker, expected;
    Plat::Vector2 dragTo;

    Plat::HostOptions o;
    o.width = 960;
    o.height = 540;
    o.mode = Plat::HostMode::Window;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) { loaded = Load(); };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded || !engine->ui) return false;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window) {
            windowed = false;
            return false;
        }
        SKV3::UI::SKV3UIControl& ui = *engine->ui;
        Date& date = *engine->date;
        auto* timePlay = static_cast<SKV3::UI::Screens::SKV3UIScreen_TimePlay*>(ui.Get(M::TimePlay));
        auto* dateTime = static_cast<SKV3::UI::Screens::SKV3UIScreen_DateTime*>(ui.Get(M::DateTime));
        auto* geoScreen = static_cast<SKV3::UI::Screens::SKV3UIScreen_Geo*>(ui.Get(M::Geo));
        if (!timePlay || !dateTime || !geoScreen) {
            failure = "a screen is missing from the main scene";
            return false;
        }
        auto next = [&](Stage s) {
            stage = s;
            stageFrame = frame;
            stageAt = std::chrono::steady_clock::now();
        };
        const int framesIn = frame - stageFrame;
        const bool timedOut = std::chrono::steady_clock::now() - stageAt > kLimit;
        const Plat::Slider& slider = *timePlay->timePlaySlider->slider;
        switch (stage) {
        case Stage::Settle:
            if (framesIn < kSettleFrames) break;
            date.Play(0.0f);
            ui.SetScreen(M::TimePlay);
            next(Stage::Drag);
            break;
        case Stage::Drag: {
            if (framesIn < kSettleFrames) break;
            std::array<Plat::Vector3, 4> c;
            slider.sceneObject().Find("HandleArea")->GetComponent<Plat::RectTransform>()->GetWorldCorners(c);
            // The handle's travel: -1 at its left end, +1 at its right.
            const Plat::Vector2 from = Centre(*slider.handleRect);
            dragTo = {c[0].x + (c[2].x - c[0].x) * 0.75f, from.y};
            if (!DragAt(window, from, dragTo)) failure = "xdotool failed";
            next(Stage::DragWait);
            break;
        }
        case Stage::DragWait:
            // Until the held handle stands at +0.5 and the clock plays.
            if ((std::abs(slider.value() - 0.5f) < 0.02f && date.playType == Date::PlayType::Play) || timedOut) {
                dragType = date.playType;
                dragSpeed = date.playSpeed;
                sliderValue = slider.value();
                // Still pressed: back to just right of the centre, then release.
                std::array<Plat::Vector3, 4> c;
                slider.sceneObject().Find("HandleArea")->GetComponent<Plat::RectTransform>()->GetWorldCorners(c);
                const auto [x, y] = ToDisplay(window, {c[0].x + (c[2].x - c[0].x) * 0.51f, dragTo.y});
                Xdotool(fmt::format("mousemove {} {}", x, y));
                next(Stage::DeadMove);
            }
            break;
        case Stage::DeadMove:
            // Released only once the handle has followed the pointer into the
            // dead zone (on a loaded machine the move and the release could
            // otherwise arrive within one frame).
            if (std::abs(slider.value()) < 0.1f || timedOut) {
                Xdotool("sleep 0.2 mouseup 1");
                next(Stage::DeadWait);
            }
            break;
        case Stage::DeadWait:
            if (date.playType != Date::PlayType::Play || timedOut) {
                deadType = date.playType;
                date.Play(3600.0f);
                ui.SetScreen(M::DateTime);
                next(Stage::Day);
            }
            break;
        case Stage::Day: {
            if (framesIn < kSettleFrames) break;
            const int today = date.dateLocal.Day();
            for (auto& cell : dateTime->calendar->cellsDays) {
                if (cell->day == 12 && cell->daysDelta == 12 - today)
                    ClickAt(window, Centre(*cell->GetComponent<Plat::RectTransform>()));
            }
            next(Stage::DayWait);
            break;
        }
        case Stage::DayWait:
            if (date.playType != Date::PlayType::Play || timedOut) {
                day = date.dateLocal.Day();
                dayType = date.playType;
                ui.SetScreen(M::Geo);
                next(Stage::City);
            }
            break;
        case Stage::City: {
            if (framesIn < kSettleFrames) break;
            Plat::RectTransform* tehran = nullptr;
            for (const auto& cell : geoScreen->citiesList->cells()) {
                if (cell && cell->sceneObject().name == "Cell_Tehran_Iran")
                    tehran = cell->GetComponent<Plat::RectTransform>();
            }
            if (!tehran) {
                failure = "Tehran is not in the list";
                return false;
            }
            // Scrolled down the list until its row is in view, then clicked.
            Plat::ScrollRect* scroll = geoScreen->citiesList->scrollView.get();
            std::array<Plat::Vector3, 4> v;
            scroll->GetComponent<Plat::RectTransform>()->GetWorldCorners(v);
            for (float p = 1.0f; p >= 0.0f; p -= 0.05f) {
                const Plat::Vector2 at = Centre(*tehran);
                if (at.y > v[0].y + 40.0f && at.y < v[2].y - 40.0f) break;
                scroll->verticalNormalizedPosition(p);
                Plat::Canvas::ForceUpdateCanvases();
            }
            ClickAt(window, Centre(*tehran));
            next(Stage::CityWait);
            break;
        }
        case Stage::CityWait: {
            savedLat = Plat::PlayerPrefs::GetFloat("GeoLocLat", 0.0f);
            savedLon = Plat::PlayerPrefs::GetFloat("GeoLocLon", 0.0f);
            std::array<Plat::Vector3, 4> m;
            geoScreen->worldMap->GetComponent<Plat::RectTransform>()->GetWorldCorners(m);
            marker = Centre(*geoScreen->worldMap->pointerCenter);
            const Plat::Vector2 uv = Caelix::UI::UILatLonWorldMap::PointOf(35.671944f, 51.424446f);
            expected = {m[0].x + (m[2].x - m[0].x) * uv.x, m[0].y + (m[2].y - m[0].y) * uv.y};
            // Until the place is stored and the cross-hair has had two frames
            // to move there.
            const bool stored = std::abs(savedLat - 35.671944f) < 1e-4f && std::abs(savedLon - 51.424446f) < 1e-4f;
            if (!stored) stageFrame = frame;
            if ((stored && framesIn >= 2) || timedOut) next(Stage::Done);
            break;
        }
        case Stage::Done: return false;
        }
        return failure.empty();
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded) << logs.Dump();
    ASSERT_TRUE(windowed) << "no window on display " << display;
    ASSERT_EQ(failure, "");
    // The slider at +0.5 plays at the default curve's speed.
    EXPECT_NEAR(sliderValue, 0.5f, 0.02f);
    EXPECT_EQ(dragType, Date::PlayType::Play);
    const float curve = 31556924.0f * std::pow(sliderValue, 4.0f);
    EXPECT_NEAR(dragSpeed, curve, curve * 0.01f);
    EXPECT_NEAR(dragSpeed, 1972307.75f, 1972307.75f * 0.1f);
    EXPECT_EQ(deadType, Date::PlayType::Pause) << "inside the dead zone the clock stops";
    EXPECT_EQ(day, 12);
    EXPECT_EQ(dayType, Date::PlayType::Pause) << "the click paused the running clock";
    EXPECT_NEAR(savedLat, 35.671944f, 1e-5f);
    EXPECT_NEAR(savedLon, 51.424446f, 1e-5f);
    EXPECT_NEAR(marker.x, expected.x, 2.0f);
    EXPECT_NEAR(marker.y, expected.y, 2.0f);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
