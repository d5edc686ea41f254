// The back key in the program's window on a real X display (ctest runs this
// under Xvfb), sent by xdotool as a keyboard would: on the root screen
// Escape opens the exit question; Escape again returns to the root screen
// and the history is logged; Escape once more and a click on the question's
// Quit button end the host's loop normally (the program then exits with
// code 0). The main scene gets a plain root screen for the test, since its
// scene-view screen may not be there yet.

#include "apps/caelix/tests/MainSceneFixture.h"
#include "apps/caelix/window_tests/WindowKit.h"

#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen_Popup.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/host/GlWindow.h"
#include "platform/host/Host.h"
#include "ui/base/UIButton.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Caelix::Program::Tests {
namespace {

using SKV3::UI::SKV3UIControl;
using SKV3::UI::Screens::SKV3UIScreen_Popup;
using namespace WindowKit;

// Escape with the pointer over the window (the key goes to the window under
// it), in the background so that the loop goes on.
bool EscapeAt(SDL_Window* window)
{
    int w = 1, h = 1;
    SDL_GL_GetDrawableSize(window, &w, &h);
    const auto [x, y] = ToDisplay(window, {w * 0.1f, h * 0.1f});
    return std::system(fmt::format("xdotool mousemove {} {} sleep 0.2 key Escape &", x, y).c_str()) == 0;
}

bool ClickAt(SDL_Window* window, Plat::Vector2 at)
{
    const auto [x, y] = ToDisplay(window, at);
    return std::system(fmt::format("xdotool mousemove {} {} sleep 0.3 click 1 &", x, y).c_str()) == 0;
}

// The main scene with a plain root screen in the manager's scene-view slot.
std::string SceneWithRootScreen()
{
    nlohmann::json scene = nlohmann::json::parse(ReadMainScene(), nullptr, false);
    if (scene.is_discarded()) return {};
    for (auto& o : scene["objects"]) {
        if (o.value("name", "") != "Main") continue;
        for (auto& c : o["children"]) {
            if (c.value("name", "") != "Canvas") continue;
            nlohmann::json root = nlohmann::json::object();
            root["name"] = "TestRoot";
            root["components"] = nlohmann::json::array();
            for (const char* type : {"Plat.RectTransform", "Caelix.SKV3.UI.Screens.SKV3UIScreen_Loading"}) {
                nlohmann::json component = nlohmann::json::object();
                component["type"] = type;
                root["components"].push_back(component);
            }
            c["children"].insert(c["children"].begin(), root);
            for (auto& comp : c["components"])
                if (comp.value("type", "") == "Caelix.SKV3.UI.SKV3UIControl")
                    comp["fields"]["sceneView"] = "Main/Canvas/TestRoot";
        }
    }
    return scene.dump();
}

class WindowBackKey : public MainSceneTest {
protected:
    bool LoadWithRoot()
    {
        RegisterEverything(host.registry(), host.templates());
        if (!LoadProgramTerms(std::string(CAELIX_SOURCE_DIR) + "/content")) return false;
        const std::string text = SceneWithRootScreen();
        if (text.empty() || !host.LoadSceneText(text)) return false;
        Plat::SceneObject* e = host.scene().Find("Main/Engine");
        engine = e ? e->GetComponent<SKV3::SKV3Engine>() : nullptr;
        view = engine ? engine->view.get() : nullptr;
        return engine && view;
    }
};

TEST_F(WindowBackKey, EscapeAsksBeforeQuittingReturnsFromAScreenAndQuitEndsTheRun)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display; ctest runs this under Xvfb";
    ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0) << "xdotool is missing (scripts/packages.txt)";

    // Stages, each given up to five seconds: 0 Escape on the root screen,
    // 1 the exit question shows (Escape again), 2 back on the root screen
    // (Escape once more), 3 the question shows (click Quit), 4 quitting.
    constexpr int kStageFrames = 300;
    int stage = 0;
    int stageFrame = 60;
    bool loaded = false, sent = true, exitQuestion = false, returned = false, asked = false;
    SKV3UIControl* ui = nullptr;
    SKV3UIScreen_Popup* popup = nullptr;
    std::string failure;

    Plat::HostOptions o;
    o.width = 960;
    o.height = 540;
    o.mode = Plat::HostMode::Window;
    o.drawOnChange = true;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene& s) {
        loaded = LoadWithRoot();
        ui = loaded ? s.FindObjectOfType<SKV3UIControl>() : nullptr;
        popup = ui ? ui->popupScreen() : nullptr;
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded || !ui || !popup) return false;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window) return false;
        if (frame < stageFrame) return true;
        if (frame > stageFrame + kStageFrames) {
            failure = fmt::format("stage {} timed out; history [{}]", stage, ui->HistoryLog());
            return false;
        }
        const bool questionUp = ui->screen() == popup && popup->preset == SKV3UIScreen_Popup::Preset::ExitApp;
        const auto next = [&] {
            ++stage;
            stageFrame = frame + 1;
        };
        switch (stage) {
        case 0:
            sent = sent && EscapeAt(window);
            next();
            break;
        case 1:
            if (!questionUp) break;
            exitQuestion = ui->HistoryLog() == "SceneView > Popup";
            sent = sent && EscapeAt(window);
            next();
            break;
        case 2:
            if (ui->screen() != ui->Get(SKV3UIControl::Managed::SceneView)) break;
            returned = ui->HistoryLog() == "SceneView";
            sent = sent && EscapeAt(window);
            next();
            break;
        case 3: {
            // Clicked once the question has opened (its tween ended).
            if (!questionUp || popup->tweenStatus() != SKV3UIScreen_Popup::TweenStatus::Opened) break;
            asked = true;
            Plat::Canvas::ForceUpdateCanvases();
            std::array<Plat::Vector3, 4> c;
            popup->contentExitApp->buttonYes->GetComponent<Plat::RectTransform>()->GetWorldCorners(c);
            const Plat::Vector2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
            sent = sent && ClickAt(window, centre);
            next();
            break;
        }
        default: break;
        }
        return true;
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded) << logs.Dump();
    ASSERT_TRUE(sent);
    EXPECT_EQ(failure, "");
    EXPECT_TRUE(exitQuestion) << "Escape on the root screen did not open the exit question";
    EXPECT_TRUE(returned) << "Escape under the question did not return to the root screen";
    EXPECT_TRUE(asked);
    EXPECT_TRUE(Plat::Application::quitRequested()) << "Quit did not end the run";
    EXPECT_EQ(stage, 4);
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Info, "SKV3UIControl: back, history [SceneView]"));
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
