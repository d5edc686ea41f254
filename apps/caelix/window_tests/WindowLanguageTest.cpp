// The language list in the program's window on a real X display (ctest runs
// this under Xvfb): three switches in one run, each by a click of xdotool on
// the language's cell, German, then Persian, then back to English; after each
// the scene view's first bottom button reads the new language's word. Each
// step waits for what it should bring, up to a generous limit.

#include "apps/caelix/tests/MainSceneFixture.h"
#include "apps/caelix/window_tests/WindowKit.h"

#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen.h"
#include "app/screens/settings/SKV3UIScreen_OptionsVList.h"
#include "app/screens/settings/SKV3UIScreen_OptionsVList_Languages.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/host/Host.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using M = SKV3::UI::SKV3UIControl::Managed;
using namespace WindowKit;

TEST_F(MainSceneTest, TheLanguageListSwitchesThreeTimesInOneRunAndTheButtonsReadEachLanguage)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display; ctest runs this under Xvfb";
    ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0) << "xdotool is missing (scripts/packages.txt)";

    // The language, and the word the scene view's first bottom button reads in it.
    const std::array<std::pair<std::string, std::string>, 3> switches{
        {{"German", "Ansicht"}, {"Persian", "نما"}, {"English", "View"}}};
    enum class Stage { Settle, Open, Click, Switched, Back, Done };
    constexpr int kSettleFrames = 30;
    constexpr auto kLimit = std::chrono::seconds(90);
    Stage stage = Stage::Settle;
    int stageFrame = 0;
    auto stageAt = std::chrono::steady_clock::now();
    std::size_t step = 0;
    bool loaded = false, windowed = true;
    std::string failure;
    Plat::Ref<Plat::TextComponent> viewLabel;
    std::vector<std::string> read;  // the button's word after each switch

    Plat::HostOptions o;
    o.width = 960;
    o.height = 540;
    o.mode = Plat::HostMode::Window;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) { loaded = Load(); };
    o.onFrame = [&](Plat::Scene& scene, int frame) {
        if (!loaded || !engine->ui) return false;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window) {
            windowed = false;
            return false;
        }
        SKV3::UI::SKV3UIControl& ui = *engine->ui;
        auto* list = static_cast<SKV3::UI::Screens::SKV3UIScreen_OptionsVList*>(ui.Get(M::OptionsVList));
        if (!list) {
            failure = "the main scene has no option list screen";
            return false;
        }
        auto next = [&](Stage s) {
            stage = s;
            stageFrame = frame;
            stageAt = std::chrono::steady_clock::now();
        };
        const int framesIn = frame - stageFrame;
        if (std::chrono::steady_clock::now() - stageAt > kLimit) {
            failure = fmt::format("stuck at stage {} of switch {}", static_cast<int>(stage), step);
            return false;
        }
        switch (stage) {
        case Stage::Settle: {
            if (framesIn < kSettleFrames) break;
            // The scene view's label that reads "View" in English.
            std::vector<Plat::TextComponent*> texts;
            scene.FindObjectsOfType<Plat::TextComponent>(texts, false);
            for (Plat::TextComponent* t : texts)
                if (t->text() == "View") viewLabel = t;
            if (!viewLabel) {
                failure = "no \"View\" button in the scene view";
                return false;
            }
            next(Stage::Open);
            break;
        }
        case Stage::Open:
            ui.SetScreen(M::Options);
            list->SetContent(SKV3::UI::Screens::SKV3UIScreen_OptionsVList::ContentType::SelectLanguage);
            ui.SetScreen(M::OptionsVList);
            next(Stage::Click);
            break;
        case Stage::Click: {
            if (framesIn < kSettleFrames || !list->contentSelectLanguage) break;
            Plat::SceneObject* cell =
                list->contentSelectLanguage->sceneObject().Find("Content/Cell_" + switches[step].first);
            if (!cell || !cell->activeInHierarchy()) break;
            XdotoolAt(window, Centre(*cell->GetComponent<Plat::RectTransform>()), "click 1");
            next(Stage::Switched);
            break;
        }
        case Stage::Switched:
            if (Plat::Localization::Instance().CurrentLanguage() != switches[step].first) break;
            ui.SetScreen(M::SceneView);
            next(Stage::Back);
            break;
        case Stage::Back:
            // Until the button shows the new word (its screen laid out again).
            if (framesIn < kSettleFrames || !viewLabel || viewLabel->text() != switches[step].second) break;
            read.push_back(viewLabel->text());
            if (++step == switches.size()) {
                next(Stage::Done);
                return false;
            }
            next(Stage::Open);
            break;
        case Stage::Done: return false;
        }
        return failure.empty();
    };
    o.onStop = [&](Plat::Scene& s) { s.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded) << logs.Dump();
    ASSERT_TRUE(windowed) << "no window on display " << display;
    EXPECT_EQ(failure, "") << (viewLabel ? viewLabel->text() : std::string("(no label)")) << " / "
                           << Plat::Localization::Instance().CurrentLanguage();
    ASSERT_EQ(read.size(), switches.size());
    for (std::size_t i = 0; i < switches.size(); ++i) EXPECT_EQ(read[i], switches[i].second);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
