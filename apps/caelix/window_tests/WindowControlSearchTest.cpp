// The Control front end's search in the program's window on a real X display
// (ctest runs this under Xvfb), used with xdotool as a user would: the find
// button opens the search, "mars" typed into its field lists Mars first, and
// a click on that row hands Mars to the find step and closes the screen.
// Each stage waits for what the screen shows, with a generous limit.

#include "apps/caelix/window_tests/WindowKit.h"

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/CorePanels.h"
#include "control/frontend/search/ControlSearchScreens.h"
#include "control/views/ControlViewsBuild.h"
#include "control/frontend/search/ControlUI_ScreenSearch.h"
#include "control/frontend/search/ControlUI_SearchManual.h"
#include "control/render/ControlMainScene.h"
#include "control/scene/CameraOrbitMotionFinder.h"
#include "control/views/ViewHeliocentric.h"
#include "control/views/ViewScene.h"
#include "platform/canvas/InputField.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/host/Host.h"
#include "platform/services/Localization.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace Caelix::Program::Tests {
namespace {

using namespace CaelixControl;
using namespace WindowKit;

TEST(WindowControlSearch, TypingMarsAndPickingItFindsMars)
{
    CAELIX_WINDOW_TEST_START();

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    Plat::Application::Reset();
    ASSERT_TRUE(Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
    Plat::Localization::Instance().CurrentLanguage("English");
    // Stages, each given up to a minute of wall time (a loaded machine
    // draws few frames): 0 click the find button; 1 the search open: click
    // its field and type; 2 Mars listed first: click it; 3 Mars found and
    // the search closed.
    constexpr auto kStageLimit = std::chrono::seconds(60);
    int stage = 0;
    int stageFrame = 30;
    bool sent = true;
    ControlSKV3* controller = nullptr;
    std::string failure;
    // Each click waits a second of wall time after the stage began (a
    // loaded machine draws few frames a second; the layout settles first).
    auto stageTime = std::chrono::steady_clock::now();
    const auto settled = [&stageTime] { return std::chrono::steady_clock::now() - stageTime > std::chrono::seconds(1); };

    Plat::HostOptions o;
    o.width = 960;
    o.height = 540;
    o.mode = Plat::HostMode::Window;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene& s) {
        if (BuildControlMainScene(s)) {
            BuildControlViews(s);
            controller = BuildControlShell(s);
        }
        if (controller) AddControlSearchScreens(*controller);
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!controller || !controller->ui) return false;
        ControlUI& ui = *controller->ui;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window) return false;
        if (frame < stageFrame) return true;
        Plat::SceneObject* panel = ui.panels[static_cast<std::size_t>(ControlUI::Panel::Search)].get();
        auto* screen = panel ? panel->GetComponent<ControlUI_ScreenSearch>() : nullptr;
        if (!screen) {
            failure = "no search screen";
            return false;
        }
        ControlUI_SearchManual& search = *screen->searchManual;
        if (std::chrono::steady_clock::now() - stageTime > kStageLimit) {
            failure = fmt::format("stage {} timed out on screen {} (field [{}], {} rows{})", stage,
                                  static_cast<int>(ui.Screen.v()), search.inputField->text(), search.cells.size(),
                                  search.cells.empty() ? "" : ", first " + search.cells[0]->sceneObject().name);
            return false;
        }
        switch (stage) {
            case 0: {
                if (controller->status != ControlSKV3::Status::Running || !ui.CoreLeftPanel || !settled()) return true;
                auto* find = ui.CoreLeftPanel->ButtonFind->GetComponent<Plat::RectTransform>();
                sent = sent && XdotoolAt(window, Centre(*find), "click 1");
                break;
            }
            case 1: {
                if (ui.Screen.v() != UIScreen::Search || !panel->activeInHierarchy() || !settled()) return true;
                auto* field = search.inputField->GetComponent<Plat::RectTransform>();
                sent = sent && XdotoolAt(window, Centre(*field), "click 1 sleep 0.3 type --delay 60 mars");
                break;
            }
            case 2: {
                if (search.cells.empty() || search.cells[0]->sceneObject().name != "Cell_Mars" || !settled()) return true;
                auto* row = search.cells[0]->GetComponent<Plat::RectTransform>();
                sent = sent && XdotoolAt(window, Centre(*row), "click 1");
                break;
            }
            case 3:
                if (!logs.Contains(Plat::LogLevel::Info, "search: find body [Mars]")) return true;
                if (ui.Screen.v() == UIScreen::Search) return true;
                {
                    // The heliocentric camera turns to Mars.
                    auto* helio = dynamic_cast<ViewHeliocentric*>(controller->view_heliocentric.get());
                    CalcOrbital* mars = ViewBodies::Find("Mars");
                    const CameraOrbitMotionFinder* finder = helio ? helio->orbitMotionFinder.get() : nullptr;
                    if (!finder || !mars || finder->FindObject.get() != &ViewBodies::ModelTransform(*mars)) return true;
                }
                ++stage;
                return false;
            default: return false;
        }
        ++stage;
        stageFrame = frame + 1;
        stageTime = std::chrono::steady_clock::now();
        return true;
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(controller) << logs.Dump();
    ASSERT_TRUE(sent);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(stage, 4);
    Plat::Application::Reset();
}

}  // namespace
}  // namespace Caelix::Program::Tests
