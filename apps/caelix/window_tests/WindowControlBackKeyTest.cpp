// The back key of the Control front end in the program's window on a real X
// display (ctest runs this under Xvfb), sent by xdotool as a keyboard would:
// a screen above the root is left with Escape; on the root Escape opens the
// exit question; Escape again closes it (the question is a back-stack
// entry); Escape once more and Return end the host's loop normally (the
// program then exits with code 0). Each stage waits for the state machine's
// screen, with a generous limit.

#include "apps/caelix/window_tests/WindowKit.h"

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/render/ControlMainScene.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/host/Host.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace Caelix::Program::Tests {
namespace {

using CaelixControl::ControlSKV3;
using CaelixControl::ControlUI;
using CaelixControl::UIScreen;
using namespace WindowKit;

bool KeyAt(SDL_Window* window, const char* key)
{
    int w = 1, h = 1;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return XdotoolAt(window, {w * 0.1f, h * 0.1f}, fmt::format("key {}", key));
}

TEST(WindowControlBackKey, EscapeStepsBackAsksAtTheRootAndReturnQuits)
{
    CAELIX_WINDOW_TEST_START();

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    Plat::Application::Reset();
    // Stages, each given up to ten seconds: 0 on the time-play screen send
    // Escape; 1 back on the root (Escape); 2 the question (Escape); 3 the
    // root again (Escape); 4 the question (Return); 5 quitting.
    constexpr int kStageFrames = 600;
    int stage = 0;
    int stageFrame = 30;
    bool sent = true;
    ControlSKV3* controller = nullptr;
    std::string failure;

    Plat::HostOptions o;
    o.width = 960;
    o.height = 540;
    o.mode = Plat::HostMode::Window;
    o.drawOnChange = true;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene& s) {
        if (CaelixControl::BuildControlMainScene(s)) controller = CaelixControl::BuildControlShell(s);
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!controller || !controller->ui) return false;
        ControlUI& ui = *controller->ui;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window) return false;
        if (frame < stageFrame) return true;
        if (frame > stageFrame + kStageFrames) {
            failure = fmt::format("stage {} timed out on screen {}", stage, static_cast<int>(ui.Screen.v()));
            return false;
        }
        const UIScreen want[] = {UIScreen::TimePlay, UIScreen::Heliocentric, UIScreen::Popup, UIScreen::Heliocentric,
                                 UIScreen::Popup};
        if (stage == 0 && ui.Screen.v() == UIScreen::Heliocentric) ui.SetScreenTimePlay();
        if (stage > 4 || ui.Screen.v() != want[stage]) return true;
        sent = sent && KeyAt(window, stage == 4 ? "Return" : "Escape");
        ++stage;
        stageFrame = frame + 1;
        return true;
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(controller) << logs.Dump();
    ASSERT_TRUE(sent);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(stage, 5);
    EXPECT_TRUE(Plat::Application::quitRequested()) << "Return under the question did not end the run";
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Info, CaelixControl::ControlMainLink::QuitLog));
    Plat::Application::Reset();
}

}  // namespace
}  // namespace Caelix::Program::Tests
