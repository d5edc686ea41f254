// The intro in the program's window on a real X display (ctest runs this
// under Xvfb): at a first start it plays over the scene; a click during its
// night-sky step (sent by xdotool as a mouse would) ends it, and within a
// second the view is back at the solar system in real time at the observer's
// place, the settings are the defaults again and the end is logged. Escape
// ends it the same way, and the scene then answers a drag.

#include "apps/caelix/tests/MainSceneIntroFixture.h"

#include "app/intro/SKV3Intro.h"
#include "app/shell/SKV3Options.h"
#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen.h"
#include "app/shell/ViewPresets.h"
#include "engine/base/Date.h"
#include "engine/View.h"
#include "engine/location/Geo.h"
#include "platform/host/Host.h"
#include "platform/input/Input.h"
#include "sky/StarsGroup.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractOrbit.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Caelix::Program::Tests {
namespace {

using Clock = std::chrono::steady_clock;

// A click at the middle of the window, in the background so that the loop
// goes on.
bool ClickMiddle(SDL_Window* window)
{
    int wx = 0, wy = 0, ww = 1, wh = 1;
    SDL_GetWindowPosition(window, &wx, &wy);
    SDL_GetWindowSize(window, &ww, &wh);
    return std::system(fmt::format("xdotool mousemove {} {} sleep 0.3 click 1 &", wx + ww / 2, wy + wh / 2).c_str()) ==
           0;
}

using WindowIntro = MainSceneIntroTest;

TEST_F(WindowIntro, AClickEndsItAndWithinASecondTheDefaultsAreBack)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display; ctest runs this under Xvfb";
    ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0) << "xdotool is missing (scripts/packages.txt)";

    constexpr double kGiveUpSeconds = 180.0;
    const std::string endLine =
        "SKV3Intro: ended; real time, the observer's location, the default settings and the solar-system view "
        "restored";
    bool loaded = false, sent = true, clicked = false, inNightsky = false, changedBefore = false, done = false;
    float latBefore = 0.0f, lonBefore = 0.0f;
    Clock::time_point start, press;
    double restoredAfter = -1.0;
    int framesAfterPress = 0;  // frames drawn from the press until restored
    std::string state, failure;
    SKV3::SKV3Intro* intro = nullptr;

    Plat::HostOptions o;
    o.width = 960;
    o.height = 540;
    o.mode = Plat::HostMode::Window;
    o.drawOnChange = true;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) {
        loaded = Load();
        intro = loaded ? dynamic_cast<SKV3::SKV3Intro*>(engine->intro.get()) : nullptr;
        if (Geo* g = loaded ? engine->geo.get() : nullptr) {
            latBefore = g->lat();
            lonBefore = g->lon();
        }
        start = Clock::now();
    };
    o.onFrame = [&](Plat::Scene&, int) {
        if (!loaded || !intro) return false;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window) return false;
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (elapsed > kGiveUpSeconds) {
            failure = fmt::format("gave up after {} s: step {}, {}", kGiveUpSeconds, intro->stepKey, state);
            return false;
        }
        SKV3::SKV3Options* options = engine->options.get();
        // A second into the night sky: the intro has moved the clock, the
        // place and some settings; click.
        if (!clicked) {
            if (intro->running && intro->stepKey == 1 && intro->stepNightsky.time > 1.0f) {
                inNightsky = true;
                changedBefore = options && !options->cameraDeviceOrientation.v() && engine->date &&
                                engine->date->playType == Date::PlayType::Play;
                sent = ClickMiddle(window);
                clicked = true;
            }
            return true;
        }
        if (press == Clock::time_point{} && Plat::Input::GetMouseButtonDown(0)) press = Clock::now();
        if (press == Clock::time_point{}) return true;
        ++framesAfterPress;
        // The state the end must bring back.
        SKV3::ViewPresets* presets = engine->viewPresets.get();
        auto* list = ViewAddons::ViewAddonsList::ForView(view);
        ViewAddons::ViewInteractOrbit* orbit = list ? list->interactOrbit.get() : nullptr;
        const Geo* g = engine->geo.get();
        state = fmt::format("running {} preset {} clock {} orbit {} screen {} place {},{} end logged {}",
                            intro->running, presets ? static_cast<int>(presets->current()) : -1,
                            engine->date ? static_cast<int>(engine->date->playType) : -1,
                            orbit && orbit->isActiveAndEnabled(),
                            engine->ui && engine->ui->screen() ? std::string(engine->ui->screen()->GetScreenID()) : "",
                            g ? g->lat() : 0.0f, g ? g->lon() : 0.0f, logs.Contains(Plat::LogLevel::Info, endLine));
        const bool restored =
            !intro->running && presets && presets->current() == SKV3::ViewPresets::Type::SolarSystem && engine->date &&
            engine->date->playType == Date::PlayType::Actual && orbit && orbit->isActiveAndEnabled() && engine->ui &&
            engine->ui->screen() == engine->ui->sceneView.get() && g && g->lat() == latBefore &&
            g->lon() == lonBefore && logs.Contains(Plat::LogLevel::Info, endLine);
        if (restored) {
            restoredAfter = std::chrono::duration<double>(Clock::now() - press).count();
            // The settings are the defaults: resetting them again changes nothing.
            const std::string now = options ? options->SerializeString() : "";
            if (options) options->ResetDefaultValues(true);
            done = options && options->SerializeString() == now;
            if (!done) failure = "the settings are not the defaults after the end";
            return false;
        }
        return true;
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded) << logs.Dump();
    ASSERT_TRUE(sent);
    EXPECT_EQ(failure, "");
    EXPECT_TRUE(inNightsky) << "the intro did not reach its night sky";
    EXPECT_TRUE(changedBefore) << "the night sky had not changed the clock and settings";
    EXPECT_TRUE(done) << state;
    EXPECT_GE(restoredAfter, 0.0);
    // Within a second, or, where a busy machine draws a frame in more than a
    // quarter of a second, within the four frames the half-second fade takes
    // there at most.
    EXPECT_TRUE(restoredAfter <= 1.0 || framesAfterPress <= 4)
        << restoredAfter << " s, " << framesAfterPress << " frames: " << state;
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// Escape during the night-sky step, sent by xdotool with the pointer over
// the window, ends the intro as a click does: the scene view is back, and a
// drag across the window then turns the view.
TEST_F(WindowIntro, EscapeEndsItAndADragThenTurnsTheView)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display; ctest runs this under Xvfb";
    ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0) << "xdotool is missing (scripts/packages.txt)";

    constexpr double kGiveUpSeconds = 180.0;
    enum class Stage { Intro, Ended, Settled, Pressed, Moved, Dragged };
    Stage stage = Stage::Intro;
    bool loaded = false, sent = true, turned = false;
    int still = 0;
    View::Target last, before;
    Clock::time_point start;
    std::string failure;
    SKV3::SKV3Intro* intro = nullptr;

    Plat::HostOptions o;
    o.width = 960;
    o.height = 540;
    o.mode = Plat::HostMode::Window;
    o.drawOnChange = true;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) {
        loaded = Load();
        intro = loaded ? dynamic_cast<SKV3::SKV3Intro*>(engine->intro.get()) : nullptr;
        start = Clock::now();
    };
    o.onFrame = [&](Plat::Scene&, int) {
        if (!loaded || !intro) return false;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window) return false;
        if (std::chrono::duration<double>(Clock::now() - start).count() > kGiveUpSeconds) {
            failure = fmt::format("gave up at stage {}, step {}, running {}", static_cast<int>(stage), intro->stepKey,
                                  intro->running);
            return false;
        }
        int wx = 0, wy = 0, ww = 1, wh = 1;
        SDL_GetWindowPosition(window, &wx, &wy);
        SDL_GetWindowSize(window, &ww, &wh);
        const int cx = wx + ww / 2, cy = wy + wh / 2;
        switch (stage) {
        case Stage::Intro:
            if (intro->running && intro->stepKey == 1 && intro->stepNightsky.time > 1.0f) {
                sent = std::system(fmt::format("xdotool mousemove {} {} sleep 0.2 key Escape &", cx, cy).c_str()) == 0;
                stage = Stage::Ended;
            }
            return true;
        case Stage::Ended:
            if (!intro->running && engine->ui && engine->ui->screen() == engine->ui->sceneView.get()) {
                stage = Stage::Settled;
                last = view->target();
                still = 0;
            }
            return true;
        case Stage::Settled:
            // The solar-system view put back; once it stands still, drag.
            still = view->target().CompareSame(&last) ? still + 1 : 0;
            last = view->target();
            if (still >= 30) {
                before = view->target();
                sent = sent && std::system(fmt::format("xdotool mousemove {} {} mousedown 1", cx, cy).c_str()) == 0;
                stage = Stage::Pressed;
            }
            return true;
        // The drag goes one step per frame that has seen the last one (on a
        // loaded machine the whole drag could otherwise arrive within one
        // frame, which reads as a click).
        case Stage::Pressed:
            if (!Plat::Input::GetMouseButton(0)) return true;
            sent = sent && std::system(fmt::format("xdotool mousemove {} {}", cx + 60, cy).c_str()) == 0;
            stage = Stage::Moved;
            return true;
        case Stage::Moved:
            if (Plat::Input::mousePosition().x < static_cast<float>(ww) / 2.0f + 30.0f) return true;
            sent = sent && std::system(fmt::format("xdotool mousemove {} {} sleep 0.1 mouseup 1", cx + 160, cy).c_str()) == 0;
            stage = Stage::Dragged;
            return true;
        case Stage::Dragged:
            if (!view->target().CompareSame(&before)) {
                turned = true;
                return false;
            }
            return true;
        }
        return true;
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded) << logs.Dump();
    ASSERT_TRUE(sent);
    EXPECT_EQ(failure, "");
    EXPECT_TRUE(turned) << "the drag did not turn the view";
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
