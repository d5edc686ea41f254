// The intro's whole loop in the main scene, stepped at 1/60 s a frame with
// the recording graphics device (about two minutes of intro): each of the
// five steps logs where it starts, and those dates and camera distances are
// the ones the steps are made of; then the loop starts again. The back key
// ends it as a tap does, a popup over it does not stop it, the view
// selection starts it again and its texts follow the language.

#include "apps/caelix/tests/MainSceneIntroFixture.h"

#include "app/intro/SKV3Intro.h"
#include "app/shell/SKV3UIControl.h"
#include "app/intro/SKV3UIScreen_Intro.h"
#include "app/shell/SKV3UIScreen_Popup.h"
#include "app/explore/SKV3UIScreen_ViewSelectList.h"
#include "engine/Element.h"
#include "engine/View.h"
#include "platform/gfx/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "platform/time/DateTime.h"
#include "sky/DSO.h"
#include "sky/StarsGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

struct StepLine {
    int number = 0;
    std::string name, date;
    double metres = 0.0;
};

class IntroLoop : public MainSceneIntroTest {
protected:
    std::vector<StepLine> StepLines() const
    {
        static const std::regex line(
            R"(SKV3Intro: step (\d) (\w+) begins: date (\d{4}-\d\d-\d\d \d\d:\d\d:\d\d UTC), camera (\S+) m from the focus)");
        std::vector<StepLine> out;
        for (const Plat::Testing::LogLine& l : logs.Lines()) {
            std::smatch m;
            if (l.level != Plat::LogLevel::Info || !std::regex_match(l.message, m, line)) continue;
            out.push_back({std::stoi(m[1]), m[2], m[3], std::stod(m[4])});
        }
        return out;
    }
};

TEST_F(IntroLoop, EachStepLogsItsStartDateAndCameraDistanceAndTheLoopComesBack)
{
    host.SetUtcNow(Plat::DateTime(2024, 3, 10, 12, 0, 0, Plat::DateTimeKind::Utc));
    ASSERT_TRUE(Load());
    ASSERT_NE(engine->intro, nullptr);
    // Up to four minutes of intro, until the first step begins again.
    for (int second = 0; second < 240 && StepLines().size() < 6; ++second) host.Step(60);
    const std::vector<StepLine> steps = StepLines();
    ASSERT_EQ(steps.size(), 6u) << logs.Dump();

    const double earthRadius = 6371.0e3;
    const double au = 1.495978707e11;
    const double milkyWay =
        view->elementsAll.milkyWay ? static_cast<Element*>(view->elementsAll.milkyWay)->radius().GetSize(0) : 0.0;
    ASSERT_GT(milkyWay, 1e20);
    // The step, its date (or the beginning of the present one) and the
    // camera's distance from the focus with its tolerance.
    struct Row {
        int number;
        const char* name;
        const char* datePrefix;
        double metres, tolerance;
    };
    const Row table[] = {
        {1, "ShowSolar", "2024-03-10 12:00:00 UTC", 5.0 * au, 1e-3},            // 5 AU from the Sun, now
        {2, "Nightsky", "2019-04-01 03:00:00 UTC", 1.6, 1e-3},                  // 1.6 m over the observer
        {3, "EarthOrbit", "2018-06-22 09:00:00 UTC", 2.5 * earthRadius, 1e-3},  // 2.5 Earth radii
        {4, "EarthToGalaxy", "2018-06-22 09:00:00 UTC", 2.5 * earthRadius, 1e-3},
        {5, "GalaxyToSaturn", "2024-03-10 12:0", 0.0, 0.0},   // now, where step 4 ended
        {1, "ShowSolar", "2024-03-10 12:0", 5.0 * au, 1e-3},  // and again
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Row& r = table[i];
        const StepLine& s = steps[i];
        SCOPED_TRACE("step line " + std::to_string(i + 1));
        EXPECT_EQ(s.number, r.number);
        EXPECT_EQ(s.name, r.name);
        EXPECT_EQ(s.date.rfind(r.datePrefix, 0), 0u) << s.date;
        if (r.metres > 0.0) {
            EXPECT_NEAR(s.metres / r.metres, 1.0, r.tolerance) << s.metres;
        }
    }
    // The flight back to Saturn starts where the flight out ended: past 0.15
    // of the Milky Way's radius.
    EXPECT_GT(steps[4].metres, 0.15 * milkyWay);
    EXPECT_LT(steps[4].metres, 3.0 * milkyWay);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// Steps until `done`, at most `seconds` of frames; whether it came.
template <class F>
bool StepUntil(Plat::Testing::TestHost& host, double seconds, F done)
{
    for (int i = 0; i < static_cast<int>(seconds * 60.0) && !done(); ++i) host.Step();
    return done();
}

// Steps until the camera has stood still for half a second.
bool Settle(Plat::Testing::TestHost& host, View& view)
{
    View::Target last = view.target();
    int still = 0;
    return StepUntil(host, 20.0, [&] {
        still = view.target().CompareSame(&last) ? still + 1 : 0;
        last = view.target();
        return still >= 30;
    });
}

TEST_F(IntroLoop, EscapeInTheNightSkyEndsItAndTheSceneAnswersADragThenTheViewListStartsItAgain)
{
    ASSERT_TRUE(Load());
    auto* intro = dynamic_cast<SKV3::SKV3Intro*>(engine->intro.get());
    SKV3::UI::SKV3UIControl* ui = engine->ui.get();
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(StepUntil(host, 120.0, [&] { return intro->stepKey == 1 && intro->stepNightsky.time > 1.0f; }))
        << "step " << intro->stepKey;
    host.input().Press(Plat::KeyCode::Escape).NextFrame().Release(Plat::KeyCode::Escape);
    host.Step(2);
    EXPECT_FALSE(intro->running);
    EXPECT_EQ(intro->stepKey, -1);
    EXPECT_EQ(ui->screen(), ui->sceneView.get()) << ui->HistoryLog();
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Info,
                              "SKV3Intro: ended; real time, the observer's location, the "
                              "default settings and the solar-system view restored"));

    // The scene answers a drag across the middle of the screen.
    ASSERT_TRUE(Settle(host, *view));
    const View::Target before = view->target();
    const float w = static_cast<float>(Plat::Screen::width()), h = static_cast<float>(Plat::Screen::height());
    host.input().MoveMouse({w * 0.5f, h * 0.5f});
    host.Step(2);
    host.input().PressMouse(0);
    host.Step(1);
    for (int i = 1; i <= 10; ++i) {
        host.input().MoveMouse({w * 0.5f + 20.0f * static_cast<float>(i), h * 0.5f});
        host.Step(1);
    }
    host.input().ReleaseMouse(0);
    host.Step(2);
    EXPECT_FALSE(view->target().CompareSame(&before)) << "the drag did not turn the view";

    // View > Intro starts it again from its first step, over the list.
    auto* list = dynamic_cast<SKV3::UI::Screens::SKV3UIScreen_ViewSelectList*>(
        ui->Get(SKV3::UI::SKV3UIControl::Managed::ViewSelectList));
    ASSERT_NE(list, nullptr);
    ui->SetScreen(list);
    host.Step(2);
    list->ClickView_Intro();
    host.Step(2);
    EXPECT_TRUE(intro->running);
    EXPECT_EQ(intro->stepKey, 0);
    EXPECT_EQ(ui->screen(), ui->intro.get());
    // And the back key ends it again, back on the list.
    host.input().Press(Plat::KeyCode::Escape).NextFrame().Release(Plat::KeyCode::Escape);
    host.Step(2);
    EXPECT_FALSE(intro->running);
    EXPECT_EQ(ui->screen(), list);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// A popup over the intro (it holds the view back) does not freeze it: the
// step's time goes on and the camera keeps moving.
TEST_F(IntroLoop, APopupOverTheIntroDoesNotFreezeIt)
{
    ASSERT_TRUE(Load());
    auto* intro = dynamic_cast<SKV3::SKV3Intro*>(engine->intro.get());
    SKV3::UI::SKV3UIControl* ui = engine->ui.get();
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(StepUntil(host, 30.0, [&] { return intro->stepKey == 0 && intro->stepShowSolar.time > 1.0f; }));
    ui->SetPopupMessage("a message", true);
    host.Step(1);
    ASSERT_EQ(ui->screen(), ui->popup.get());
    ASSERT_FALSE(ui->CheckViewUpdateAllowedByUI());
    const float time = intro->stepShowSolar.time;
    const View::Target before = view->target();
    host.Step(60);
    EXPECT_GT(intro->stepShowSolar.time, time + 0.9f);
    EXPECT_FALSE(view->target().CompareSame(&before));
    EXPECT_TRUE(intro->running);
}

// The welcome lines and the prompt are the language's terms.
TEST_F(IntroLoop, TheWelcomeLinesAndThePromptFollowTheLanguage)
{
    ASSERT_TRUE(Load());
    auto* intro = dynamic_cast<SKV3::SKV3Intro*>(engine->intro.get());
    ASSERT_NE(intro, nullptr);
    auto* screen = intro->introScreen.get();
    ASSERT_NE(screen, nullptr);
    host.Step(2);
    EXPECT_EQ(screen->fieldWelcomeHolder->text(), "Welcome");
    EXPECT_EQ(screen->fieldTapToStart->text(), "Tap to start");
    struct English {
        ~English() { Plat::Localization::Instance().CurrentLanguage("English"); }
    } english;
    ASSERT_TRUE(Plat::Localization::Instance().CurrentLanguage("German"));
    host.Step(2);
    EXPECT_EQ(screen->fieldWelcomeHolder->text(), "Willkommen");
    EXPECT_EQ(screen->fieldToTheSolarSystemHolder->text(), "im Sonnensystem");
    EXPECT_EQ(screen->fieldTapToStart->text(), "Zum Starten tippen");
    // The typed line is the German one.
    ASSERT_TRUE(StepUntil(host, 10.0, [&] { return screen->fieldWelcome->text() == "Willkommen"; }))
        << screen->fieldWelcome->text();
}

}  // namespace
}  // namespace Caelix::Program::Tests
