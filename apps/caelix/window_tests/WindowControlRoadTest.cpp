// The Control front end's road in the program's window on a real X display
// (ctest runs this under Xvfb), as far as its screens exist: the start-up
// scene "SceneSKV3Preloader" with its bar on screen, the held main scene let
// in, the intro playing over the scene, a click (sent by xdotool as a mouse
// would) ending it, and the heliocentric view with the clock on real time
// and the Sun on screen. Each stage waits for what the screen shows (pixels
// read back) or for the state and log, with generous limits.

#include "apps/caelix/ProgramComponents.h"
#include "apps/caelix/window_tests/WindowKit.h"

#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/intro/ControlPreloader.h"
#include "control/frontend/intro/ControlSKV3Intro.h"
#include "control/frontend/intro/ControlStart.h"
#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/scene/ViewConstruct.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/host/Host.h"
#include "sky/StarsGroup.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using CaelixControl::ControlPreloader;
using CaelixControl::ControlSKV3;
using CaelixControl::ControlSKV3Intro;
using CaelixControl::UIScreen;
using namespace WindowKit;

enum class Stage { Preloader, Intro, Click, Heliocentric, Done };

const char* Name(Stage s)
{
    switch (s) {
        case Stage::Preloader: return "the start-up scene's bar";
        case Stage::Intro: return "the intro playing";
        case Stage::Click: return "the click ending the intro";
        case Stage::Heliocentric: return "the heliocentric view";
        case Stage::Done: return "done";
    }
    return "?";
}

// Pixels brighter than the black background in a band of rows.
int LitPixels(const std::vector<std::uint8_t>& rgba, int w, int y0, int y1)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
            if (rgba[i] + rgba[i + 1] + rgba[i + 2] > 90) ++count;
        }
    return count;
}

// The Sun of the heliocentric view: warm yellow pixels.
int SunPixels(const std::vector<std::uint8_t>& rgba, int w, int h)
{
    int count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
            const int r = rgba[i], g = rgba[i + 1], b = rgba[i + 2];
            if (r > 200 && g > 160 && b < 140) ++count;
        }
    return count;
}

TEST(WindowControlRoad, StartUpBarIntroATapEndsItThenTheHeliocentricView)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display; ctest runs this under Xvfb";
    ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0) << "xdotool is missing (scripts/packages.txt)";
    ::unsetenv("CAELIX_WEB_HOST");
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    Plat::Application::Reset();
    RegisterEverything(host.registry(), host.templates());
    CaelixControl::RegisterControlStartComponents(host.registry());
    const std::string content = std::string(CAELIX_SOURCE_DIR) + "/content";
    ASSERT_TRUE(LoadProgramTerms(content));
    Plat::SceneManager::SetContentRoot(content);
    Caelix::Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
    CaelixControl::InstallControlStart({}, true);

    // Each stage may take this long on a loaded machine.
    constexpr double kStageSeconds = 120.0;
    Stage stage = Stage::Preloader;
    double stageStart = 0.0;
    bool loaded = false, sent = true, readFrame = false;
    int barPixels = 0, introPixels = 0, sunPixels = 0;
    float barTarget = 0.0f;
    std::string failure;
    auto next = [&](Stage s) {
        stage = s;
        stageStart = Plat::Time::realtimeSinceStartup();
    };

    Plat::HostOptions o;
    o.width = 960;
    o.height = 540;
    o.mode = Plat::HostMode::Window;
    o.drawOnChange = true;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) { loaded = Plat::SceneManager::LoadScene(CaelixControl::ControlStartSceneName); };
    o.onFrame = [&](Plat::Scene& s, int) {
        if (!loaded) return false;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window) return false;
        if (Plat::Time::realtimeSinceStartup() - stageStart > kStageSeconds) {
            failure = fmt::format("gave up waiting for {}", Name(stage));
            return false;
        }
        readFrame = true;
        ControlSKV3* controller = ControlSKV3::A;
        ControlSKV3Intro* intro = s.FindObjectOfType<ControlSKV3Intro>(true);
        switch (stage) {
            case Stage::Preloader:
                if (const ControlPreloader* p = s.FindObjectOfType<ControlPreloader>()) barTarget = p->barTarget();
                if (controller && intro) next(Stage::Intro);
                break;
            case Stage::Intro:
                if (intro && intro->status == ControlSKV3Intro::Status::Running && introPixels > 0 &&
                    intro->topicKey >= 0)
                    next(Stage::Click);
                break;
            case Stage::Click: {
                int w = 1, h = 1;
                SDL_GL_GetDrawableSize(window, &w, &h);
                sent = sent && XdotoolAt(window, {w * 0.5f, h * 0.5f}, "click 1");
                next(Stage::Heliocentric);
                break;
            }
            case Stage::Heliocentric: {
                CaelixControl::Control* hub = CaelixControl::Control::A;
                const bool onHelio = controller && controller->ui &&
                                     controller->ui->Screen.v() == UIScreen::Heliocentric &&
                                     CaelixControl::ViewConstruct::Current.v().get() ==
                                         controller->view_heliocentric.get();
                const bool realTime = hub && hub->date &&
                                      hub->date->playType == CaelixControl::DateControl::PlayType::Actual;
                if (intro && intro->status == ControlSKV3Intro::Status::None && onHelio && realTime &&
                    sunPixels > 20)
                    next(Stage::Done);
                break;
            }
            case Stage::Done: return false;
        }
        return true;
    };
    o.onFrameDrawn = [&](Plat::Scene&, int) {
        if (!readFrame) return;
        readFrame = false;
        auto* device = dynamic_cast<Plat::GlDevice*>(Plat::GfxDevice::Current());
        std::vector<std::uint8_t> rgba;
        const int w = Plat::Screen::width(), h = Plat::Screen::height();
        if (!device || !device->ReadPixels(0, 0, w, h, rgba)) return;
        if (stage == Stage::Preloader) {
            // The bar lies in the lower part of the start-up scene, which is
            // black elsewhere.
            barPixels = std::max(barPixels, LitPixels(rgba, w, 0, h / 3));
        } else if (stage == Stage::Intro) {
            introPixels = std::max(introPixels, LitPixels(rgba, w, 0, h));
        } else if (stage == Stage::Heliocentric) {
            sunPixels = SunPixels(rgba, w, h);
        }
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded) << logs.Dump();
    EXPECT_TRUE(sent);
    EXPECT_EQ(failure, "") << logs.Dump();
    EXPECT_EQ(stage, Stage::Done);
    EXPECT_GT(barPixels, 0) << "the start-up scene's bar was not on screen";
    EXPECT_GT(barTarget, 0.0f);
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Info, "ControlPreloader: scene [SceneSKV3] ready"));
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Info, "ControlSKV3Intro: finished"));
    Plat::Application::Reset();
}

}  // namespace
}  // namespace Caelix::Program::Tests
