// The Control front end with its real views in the program's window on a
// real X display (ctest runs this under Xvfb), started on the night sky as
// `--view nightsky` starts it: the sky shows its star names, Escape steps
// back one screen to the heliocentric view, Escape on that root opens the
// exit question (its prompt in the log) and Return ends the host's loop
// normally (the program then exits with code 0). Each stage waits for the
// state machine's screen and the current view, with a generous limit.

#include "apps/caelix/window_tests/WindowKit.h"

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/render/ControlMainScene.h"
#include "control/render/sky/SCStars.h"
#include "control/render/sky/SkyTopicScreenList.h"
#include "control/render/sky/SkyTopics.h"
#include "control/scene/Control.h"
#include "control/scene/ViewConstruct.h"
#include "control/views/ControlViewsBuild.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/host/Host.h"
#include "sky/StarsGroup.h"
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
using CaelixControl::ViewConstruct;
using namespace WindowKit;

bool KeyAt(SDL_Window* window, const char* key)
{
    int w = 1, h = 1;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return XdotoolAt(window, {w * 0.1f, h * 0.1f}, fmt::format("key {}", key));
}

// Whether the star names are on and at least one is shown.
bool StarNamesShown()
{
    CaelixControl::Control* hub = CaelixControl::Control::A;
    CaelixControl::SCStars* stars = hub ? hub->stars.get() : nullptr;
    if (!stars || !stars->starsTopics) return false;
    auto* adapter = dynamic_cast<CaelixControl::SkyTopicScreenList*>(stars->starsTopics->list);
    CaelixControl::ScreenTopicList* list = adapter ? adapter->list.get() : nullptr;
    if (!list || !list->isActive) return false;
    for (const Plat::Ref<CaelixControl::ScreenTopic>& t : list->topics)
        if (t && t->gameObject().activeSelf()) return true;
    return false;
}

std::string CurrentViewId()
{
    const ViewConstruct* v = ViewConstruct::Current.v().get();
    return v ? v->id : std::string();
}

TEST(WindowControlViewBack, FromTheNightSkyEscapeStepsBackThenAsksAndReturnQuits)
{
    CAELIX_WINDOW_TEST_START();

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    Plat::Application::Reset();
    // Stages, each given up to twenty seconds: 0 the night sky with its star
    // names (Escape); 1 the heliocentric root (Escape); 2 the question with
    // its prompt logged (Return); 3 quitting.
    constexpr int kStageFrames = 1200;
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
    Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
    o.onStart = [&](Plat::Scene& s) {
        if (!CaelixControl::BuildControlMainScene(s)) return;
        CaelixControl::BuildControlViews(s, "nightsky");
        controller = CaelixControl::BuildControlShell(s);
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!controller || !controller->ui) return false;
        ControlUI& ui = *controller->ui;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window) return false;
        if (frame < stageFrame) return true;
        if (frame > stageFrame + kStageFrames) {
            failure = fmt::format("stage {} timed out on screen {}, view [{}]", stage, static_cast<int>(ui.Screen.v()),
                                  CurrentViewId());
            return false;
        }
        bool ready = false;
        switch (stage) {
            case 0:
                ready = ui.Screen.v() == UIScreen::Nightsky && CurrentViewId() == "nightsky" && StarNamesShown();
                break;
            case 1: ready = ui.Screen.v() == UIScreen::Heliocentric && CurrentViewId() == "heliocentric"; break;
            case 2:
                ready = ui.Screen.v() == UIScreen::Popup &&
                        logs.Contains(Plat::LogLevel::Info, CaelixControl::ControlMainLink::QuestionLog);
                break;
            default: return true;
        }
        if (!ready) return true;
        sent = sent && KeyAt(window, stage == 2 ? "Return" : "Escape");
        ++stage;
        stageFrame = frame + 1;
        return true;
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(controller) << logs.Dump();
    ASSERT_TRUE(sent);
    EXPECT_EQ(failure, "") << logs.Dump();
    EXPECT_EQ(stage, 3);
    EXPECT_TRUE(Plat::Application::quitRequested()) << "Return under the question did not end the run";
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Info, CaelixControl::ControlMainLink::QuitLog));
    Plat::Application::Reset();
}

}  // namespace
}  // namespace Caelix::Program::Tests
