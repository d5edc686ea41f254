// The screen's full-screen switch in the program's window on a real X
// display (ctest runs this under Xvfb): a click of xdotool on the settings'
// full-screen button makes the window fill the display at its mode, and the
// screen button's label reads the size; the switch again brings the window
// back.
// Each step waits for what it should bring, up to a generous limit.

#include "apps/caelix/tests/MainSceneFixture.h"
#include "apps/caelix/window_tests/WindowKit.h"

#include "app/screens/settings/SKV3UIScreen_Options.h"
#include "app/screens/settings/SKV3UIScreen_Options_SystemSettings.h"
#include "app/shell/SKV3UIControl.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/DisplayModes.h"
#include "platform/gfx/Screen.h"
#include "platform/host/Host.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIButton.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace Caelix::Program::Tests {
namespace {

using M = SKV3::UI::SKV3UIControl::Managed;
using namespace WindowKit;

// Adds no members of its own. GoogleTest names the suite after the fixture class, so this test
// gets its own suite while still using MainSceneTest's host, engine, logs and Load().
class WindowScreenMode : public MainSceneTest {};

// Plat::Host::Run drives the whole test. onFrame is a small state machine that does at most one
// stage's work per frame and keeps what it sees in the locals captured by reference, and the
// checks on those values come after Run has returned.
TEST_F(WindowScreenMode, TheFullScreenButtonFillsTheDisplayAndASecondClickBringsTheWindowBack)
{
    CAELIX_WINDOW_TEST_START();
    // The order matters for reading failures, because a timeout prints the stage as a number:
    // "stuck at stage 2" means Full, so the first click was sent but the display was not seen
    // filled.
    enum class Stage { Settle, Click, Full, ClickBack, Windowed, Done };
    constexpr int kSettleFrames = 30;
    constexpr auto kLimit = std::chrono::seconds(60);
    Stage stage = Stage::Settle;
    int stageFrame = 0;
    // This clock starts before the host runs, so the time spent in Load() counts towards the 60
    // seconds of Settle.
    auto stageAt = std::chrono::steady_clock::now();
    bool loaded = false;
    bool full = false, back = false;
    int displayWidth = 0, displayHeight = 0, fullWidth = 0, fullHeight = 0;
    std::string label, failure;

    Plat::HostOptions o;
    o.width = 960;
    o.height = 540;
    o.mode = Plat::HostMode::Window;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) { loaded = Load(); };
    o.onFrame = [&](Plat::Scene&, int frame) {
        // Returning false ends the run. No failure text is set here; a failed load is caught by
        // the ASSERT on loaded, and a missing ui by full staying false.
        if (!loaded || !engine->ui) return false;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window) {
            failure = "no window";
            return false;
        }
        SKV3::UI::SKV3UIControl& ui = *engine->ui;
        auto* options = dynamic_cast<SKV3::UI::Screens::SKV3UIScreen_Options*>(ui.Get(M::Options));
        if (!options) {
            failure = "the main scene has no settings screen";
            return false;
        }
        // Restarts both measures of a stage together: the frame count used for settling and the
        // wall clock used for the limit.
        const auto next = [&](Stage s) {
            stage = s;
            stageFrame = frame;
            stageAt = std::chrono::steady_clock::now();
        };
        const int framesIn = frame - stageFrame;
        if (std::chrono::steady_clock::now() - stageAt > kLimit) {
            failure = fmt::format("stuck at stage {}", static_cast<int>(stage));
            return false;
        }
        // SDL's desktop full-screen flag contains the SDL_WINDOW_FULLSCREEN bit, so this is true
        // for either kind of full screen.
        const bool fullScreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
        auto* system = options->contentSystemSettings;
        // Dereferences system without a check, so it may only be called once the Click stage has
        // found it non-null.
        const auto clickSwitch = [&] {
            auto* rt = system->buttonWebglFullscreen->sceneObject().GetComponent<Plat::RectTransform>();
            XdotoolAt(window, Centre(*rt), "click 1");
        };
        switch (stage) {
        case Stage::Settle:
            if (framesIn < kSettleFrames) break;
            ui.SetScreen(M::Options);
            options->ActionContentSystemSettings();
            next(Stage::Click);
            break;
        case Stage::Click:
            // system is tested before its button is touched, and the button must be active in the
            // hierarchy, since a real pointer click can only hit what is shown.
            if (framesIn < kSettleFrames || !system ||
                !system->buttonWebglFullscreen->sceneObject().activeInHierarchy())
                break;
            // If SDL can't give the mode, both sizes stay 0, the width test in Full can't match a
            // real screen, and the run ends at the time limit.
            if (SDL_DisplayMode mode{}; SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0) {
                displayWidth = mode.w;
                displayHeight = mode.h;
            }
            clickSwitch();
            next(Stage::Full);
            break;
        case Stage::Full:
            // Until the window fills the display and the page is laid out
            // at its new size.
            if (!fullScreen || Plat::Screen::width() != displayWidth || !Plat::DisplayModes::fullScreen()) break;
            if (framesIn < kSettleFrames) break;
            // The sizes and the label are copied now because the next stage leaves full screen and
            // would change them.
            full = true;
            fullWidth = Plat::Screen::width();
            fullHeight = Plat::Screen::height();
            label = system->buttonDesktopResolutionField->text();
            next(Stage::ClickBack);
            break;
        case Stage::ClickBack:
            if (framesIn < kSettleFrames) break;
            // The switch again (as its click: where xdotool's pointer lands
            // over a full-screen window depends on the window system).
            system->buttonWebglFullscreen->ClickTrigger();
            next(Stage::Windowed);
            break;
        case Stage::Windowed:
            // Both SDL's window flag and the program's own state must have left full screen; one
            // alone is not enough.
            if (fullScreen || Plat::DisplayModes::fullScreen()) break;
            back = true;
            next(Stage::Done);
            return false;
        case Stage::Done: return false;
        }
        return failure.empty();
    };
    o.onStop = [&](Plat::Scene& s) { s.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded) << logs.Dump();
    EXPECT_EQ(failure, "") << logs.Dump();
    EXPECT_TRUE(full) << "the window never filled the display";
    EXPECT_EQ(fullWidth, displayWidth);
    EXPECT_EQ(fullHeight, displayHeight);
    // On a 1280 by 720 display, for example, the label must read "Screen: 1280 x 720".
    EXPECT_EQ(label, fmt::format("Screen: {} x {}", displayWidth, displayHeight));
    EXPECT_TRUE(back) << "the window never came back";
    // The keys hold the saved resolution choice and are removed so that it doesn't carry over into
    // a later run. The EXPECT checks above let the test continue to this point even when they
    // fail.
    for (const char* key : {"DesktopResolutionWidth", "DesktopResolutionHeight", "DesktopResolutionFullscreen"})
        Plat::PlayerPrefs::DeleteKey(key);
    Plat::DisplayModes::Reset();
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
