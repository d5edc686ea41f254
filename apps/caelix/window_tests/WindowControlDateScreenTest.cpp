// The Control front end's date screen in the program's window on a real X
// display (ctest runs this under Xvfb), used by xdotool as a user would to
// go from the last evening of 2026 to noon on 1 January 2000: the year list
// jumps a decade a click (2016, 2006, then 1999), a click on the first day
// of January in December 1999's calendar moves into 2000, the hour hand of
// the clock dragged back to 12 o'clock sets about noon, and the minute
// arrows put the last minutes right. Each stage waits for what it should
// bring, up to a generous limit; a dozen clicks in all.

#include "apps/caelix/window_tests/WindowKit.h"

#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/CorePanels.h"
#include "control/frontend/intro/ControlSKV3Intro.h"
#include "control/frontend/intro/ControlStart.h"
#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/widgets/kit/TechUI_ValueArrow.h"
#include "control/widgets/time/DateTimeTexts.h"
#include "control/widgets/time/UICalendar.h"
#include "control/widgets/time/UIClock.h"
#include "platform/canvas/RectTransform.h"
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

TEST(WindowControlDateScreen, TheYearListAndTheClockSetNoonOnTheFirstOfJanuary2000)
{
    CAELIX_WINDOW_TEST_START();

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    Plat::Application::Reset();
    enum class Stage { Settle, Open, Years, Day, Hour, HourWait, Minutes, Done };
    constexpr int kSettleFrames = 30;
    constexpr auto kLimit = std::chrono::seconds(90);
    Stage stage = Stage::Settle;
    int stageFrame = 0;
    auto stageAt = std::chrono::steady_clock::now();
    ControlSKV3* controller = nullptr;
    CaelixControl::UIYearList* years = nullptr;
    CaelixControl::UICalendar* calendar = nullptr;
    CaelixControl::UIClock* clockWidget = nullptr;
    CaelixControl::UIHourMinValueArrows* arrows = nullptr;
    std::string failure;
    // The years clicked in turn, each a cell of the list as it then is.
    const int yearSteps[] = {2016, 2006, 1999};
    int yearStep = 0;
    bool waitingForYear = false;
    bool waitingForMinute = false;
    int minuteBefore = -1;
    int clicks = 0;
    std::string hourText, minuteText, dateRowDay;
    bool sent = true;

    Plat::HostOptions o;
    o.width = 1280;
    o.height = 720;
    o.mode = Plat::HostMode::Window;
    o.scene = &host.scene();
    CaelixControl::ControlSKV3Intro::AutoStart() = false;
    o.onStart = [&](Plat::Scene& s) {
        controller = CaelixControl::BuildControlMain(s);
        if (!controller) return;
        years = s.FindObjectOfType<CaelixControl::UIYearList>(true);
        calendar = s.FindObjectOfType<CaelixControl::UICalendar>(true);
        clockWidget = s.FindObjectOfType<CaelixControl::UIClock>(true);
        arrows = s.FindObjectOfType<CaelixControl::UIHourMinValueArrows>(true);
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!controller || !controller->ui || !years || !calendar || !clockWidget || !arrows) return false;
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
        auto click = [&](const Plat::SceneObject& target) {
            sent = sent && ClickAt(window, Centre(*RectOf(&target)));
            ++clicks;
        };
        const int framesIn = frame - stageFrame;
        if (std::chrono::steady_clock::now() - stageAt > kLimit) {
            failure = fmt::format("stage {} timed out at {}-{}-{} {}:{}", static_cast<int>(stage), clock->DateLocal.Year(),
                                  clock->DateLocal.Month(), clock->DateLocal.Day(), clock->DateLocal.Hour(),
                                  clock->DateLocal.Minute());
            return false;
        }
        const Plat::DateTime local = clock->DateLocal;
        switch (stage) {
        case Stage::Settle:
            if (controller->status != ControlSKV3::Status::Running || ui.Screen.v() != UIScreen::Heliocentric ||
                framesIn < kSettleFrames)
                break;
            // The last evening of 2026, in a zone at UTC.
            clock->SetGMTManual(0.0f);
            clock->Pause();
            clock->SetDateLocal(Plat::DateTime(2026, 12, 31, 17, 42, 30));
            click(*ui.CoreBottomPanel->ButtonTime);
            next(Stage::Open);
            break;
        case Stage::Open:
            if (ui.Screen.v() == UIScreen::DateTime && years->isActiveAndEnabled() && clockWidget->isActiveAndEnabled() &&
                framesIn > 10)
                next(Stage::Years);
            break;
        case Stage::Years: {
            if (waitingForYear) {
                if (local.Year() != yearSteps[yearStep]) break;
                waitingForYear = false;
                if (++yearStep == 3) {
                    next(Stage::Day);
                    break;
                }
            }
            if (framesIn < 5) break;
            const CaelixControl::UIYearListCell* target = nullptr;
            for (const auto& cell : years->cells)
                if (cell && cell->year == yearSteps[yearStep]) target = cell.get();
            if (!target) {
                failure = fmt::format("the year list shows no {} (it shows {} to {})", yearSteps[yearStep],
                                      years->cells.front()->year, years->cells.back()->year);
                return false;
            }
            click(target->sceneObject());
            waitingForYear = true;
            break;
        }
        case Stage::Day:
            if (framesIn < 5) break;
            if (local.Year() == 2000 && local.Month() == 1 && local.Day() == 1) {
                next(Stage::Hour);
                break;
            }
            if (framesIn == 5) {
                // December 1999's calendar ends with the first days of 2000.
                bool found = false;
                for (const auto& cell : calendar->cellsDays)
                    if (!found && cell && cell->year == 2000 && cell->month == 1 && cell->day == 1) {
                        click(cell->sceneObject());
                        found = true;
                    }
                if (!found) {
                    failure = "December 1999's calendar shows no 1 January 2000";
                    return false;
                }
            }
            break;
        case Stage::Hour: {
            if (framesIn < 5) break;
            // The hour grip, at 17:42 a little before 6 o'clock, dragged
            // back along the face to 12 o'clock.
            const Plat::Vector2 centre = Centre(*RectOf(&clockWidget->sceneObject()));
            const Plat::Vector2 grip = Centre(*RectOf(&clockWidget->HandleHour->sceneObject()));
            const float dx = grip.x - centre.x, dy = grip.y - centre.y;
            const float radius = std::sqrt(dx * dx + dy * dy);
            const float from = std::atan2(dy, dx);
            constexpr float Top = 1.5707964f;
            std::string path = fmt::format("mousemove {} {} sleep 0.3 mousedown 1 sleep 0.2", ToDisplay(window, grip).first,
                                           ToDisplay(window, grip).second);
            // Anticlockwise on the screen: the angle grows towards the top.
            const float to = from > Top ? Top + 6.2831855f : Top;
            for (int i = 1; i <= 8; ++i) {
                const float a = from + (to - from) * static_cast<float>(i) / 8.0f;
                const auto [x, y] = ToDisplay(window, {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
                path += fmt::format(" mousemove {} {} sleep 0.15", x, y);
            }
            path += " sleep 0.3 mouseup 1";
            sent = sent && Xdotool(path);
            ++clicks;
            next(Stage::HourWait);
            break;
        }
        case Stage::HourWait:
            // Until the drag has let go near noon.
            if (clockWidget->dragHandle || framesIn < 10) break;
            if ((local.Hour() == 11 && local.Minute() >= 45) || (local.Hour() == 12 && local.Minute() <= 15)) {
                next(Stage::Minutes);
                break;
            }
            if (framesIn > 120) {
                failure = fmt::format("the hour hand's drag left {}:{}", local.Hour(), local.Minute());
                return false;
            }
            break;
        case Stage::Minutes: {
            if (local.Hour() == 12 && local.Minute() == 0) {
                if (framesIn < 5) break;
                hourText = arrows->arrowHour->T_Value->text();
                minuteText = arrows->arrowMinute->T_Value->text();
                next(Stage::Done);
                return false;
            }
            if (waitingForMinute) {
                if (local.Minute() == minuteBefore) break;
                waitingForMinute = false;
                stageFrame = frame;
                break;
            }
            if (framesIn < 3) break;
            // The minute arrows the short way to the full hour.
            const bool forward = local.Hour() == 11;
            CaelixControl::TechUI_ValueArrow& arrow = *arrows->arrowMinute;
            minuteBefore = local.Minute();
            click(forward ? arrow.ButtonRight->sceneObject() : arrow.ButtonLeft->sceneObject());
            waitingForMinute = true;
            break;
        }
        case Stage::Done: return false;
        }
        return true;
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(controller) << logs.Dump();
    ASSERT_TRUE(years && calendar && clockWidget && arrows) << "the date screen lacks its year list, clock or arrows";
    ASSERT_TRUE(sent) << "xdotool failed";
    EXPECT_EQ(failure, "");
    EXPECT_EQ(stage, Stage::Done);
    EXPECT_EQ(hourText, "12");
    EXPECT_EQ(minuteText, "00");
    // The Date button, three years, one day, one drag and at most the
    // fifteen minutes the drag may miss by.
    EXPECT_LE(clicks, 21);
    Plat::Application::Reset();
}

}  // namespace
}  // namespace Caelix::Program::Tests
