// The Control front end's way into a body's encyclopedia in the program's
// window on a real X display (ctest runs this under Xvfb), clicked with
// xdotool as a user would: with Mars selected, a tap on the selected-body
// panel opens Mars's planet menu, and its encyclopedia button opens the
// encyclopedia page, which shows Mars's parameter table and article (their
// texts, and lit text pixels where their rows are on screen). Then the
// planet-system view of Jupiter: the planet menu opened over it shows
// Jupiter, and when the view moves on to another body the menu and the page
// go with it. Each stage waits for what the screen shows, with a generous
// limit on the test's own clock.

#include "apps/caelix/window_tests/WindowKit.h"

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/intro/ControlSKV3Intro.h"
#include "control/frontend/intro/ControlStart.h"
#include "control/frontend/search/ControlUI_PlanetViewMenu.h"
#include "control/scene/Control.h"
#include "control/scene/SelControl.h"
#include "control/scene/SolarBody.h"
#include "control/scene/ViewConstruct.h"
#include "control/views/ViewPlanetSystem.h"
#include "control/widgets/encyclopedia/UIEncyclopediaPanels.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/host/Host.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using namespace CaelixControl;
using namespace WindowKit;

// Pixels of light text (white at the texts' opacities over the dark panel)
// inside a rectangle of the canvas, read from a frame of rows bottom to top.
int TextPixels(const std::vector<std::uint8_t>& rgba, int w, int h, const Plat::RectTransform& rt)
{
    std::array<Plat::Vector3, 4> c;
    rt.GetWorldCorners(c);
    const int x0 = std::clamp(static_cast<int>(std::floor(std::min(c[0].x, c[2].x))), 0, w);
    const int x1 = std::clamp(static_cast<int>(std::ceil(std::max(c[0].x, c[2].x))), 0, w);
    const int y0 = std::clamp(static_cast<int>(std::floor(std::min(c[0].y, c[2].y))), 0, h);
    const int y1 = std::clamp(static_cast<int>(std::ceil(std::max(c[0].y, c[2].y))), 0, h);
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
            if (rgba[i] + rgba[i + 1] + rgba[i + 2] > 330) ++count;
        }
    return count;
}

TEST(WindowControlExplore, TheSelectedBodyPanelOpensThePlanetMenuAndItsEncyclopedia)
{
    CAELIX_WINDOW_TEST_START();

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    Plat::Application::Reset();
    // The program's terms and its encyclopedia articles.
    ASSERT_TRUE(Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
    ASSERT_TRUE(Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms/encyclopedia"));
    Plat::Localization::Instance().CurrentLanguage("English");

    enum class Stage { Start, Selected, MenuOpen, Encyclopedia, Drawn, Jupiter, JupiterMenu, Saturn, Done };
    Stage stage = Stage::Start;
    constexpr auto kLimit = std::chrono::seconds(60);
    auto stageAt = std::chrono::steady_clock::now();
    // Clicks wait a second of wall time after their stage began (a loaded
    // machine draws few frames; the layout settles first).
    const auto settled = [&stageAt] { return std::chrono::steady_clock::now() - stageAt > std::chrono::seconds(1); };
    ControlSKV3* controller = nullptr;
    std::string failure;
    bool sent = true;
    bool readFrame = false;
    int rowPixels = 0, articlePixels = 0;
    std::string firstRowName, firstRowValue, firstParagraph, menuTopic;
    std::size_t rowCount = 0;
    std::string jupiterTopic, jupiterArticle, saturnTopic, saturnArticle;

    Plat::HostOptions o;
    o.width = 1280;
    o.height = 720;
    o.mode = Plat::HostMode::Window;
    o.scene = &host.scene();
    // Straight to the heliocentric view, without the intro.
    ControlSKV3Intro::AutoStart() = false;
    o.onStart = [&](Plat::Scene& s) { controller = BuildControlMain(s); };

    const auto panelOf = [&](ControlUI::Panel p) -> Plat::SceneObject* {
        return controller && controller->ui ? controller->ui->panels[static_cast<std::size_t>(p)].get() : nullptr;
    };
    const auto menuOf = [&]() -> ControlUI_PlanetViewMenu* {
        Plat::SceneObject* panel = panelOf(ControlUI::Panel::PlanetMenu);
        return panel ? panel->GetComponent<ControlUI_PlanetViewMenu>() : nullptr;
    };
    const auto firstText = [](Plat::SceneObject& page) -> std::string {
        auto* texts = page.GetComponentInChildren<UIEncyclopediaTexts>();
        return texts && !texts->texts.empty() && texts->texts[0] ? texts->texts[0]->text() : std::string();
    };

    o.onFrame = [&](Plat::Scene&, int) {
        if (!controller || !controller->ui) return false;
        ControlUI& ui = *controller->ui;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window) return false;
        ControlUI_PlanetViewMenu* menu = menuOf();
        if (!menu) {
            failure = "no planet menu";
            return false;
        }
        Plat::SceneObject* selPanel = panelOf(ControlUI::Panel::SelBodyPanel);
        auto* sel = selPanel ? selPanel->GetComponent<ControlUI_SelBodyPanel>() : nullptr;
        SelControl* hub = Control::A ? Control::A->sel.get() : nullptr;
        if (std::chrono::steady_clock::now() - stageAt > kLimit) {
            failure = fmt::format("stuck at stage {} (screen {}, selected [{}], panel {}, menu [{}], {} rows)",
                                  static_cast<int>(stage), static_cast<int>(ui.Screen.v()),
                                  hub && hub->selBody.v() ? hub->selBody.v()->gameObject().name : "",
                                  selPanel && selPanel->activeInHierarchy(),
                                  menu->T_BodyTopic ? menu->T_BodyTopic->text() : "", rowCount);
            return false;
        }
        const auto next = [&](Stage s) {
            stage = s;
            stageAt = std::chrono::steady_clock::now();
        };
        auto* systemView = dynamic_cast<ViewPlanetSystem*>(ui.views.planetSystem.get());
        switch (stage) {
            case Stage::Start:
                // Mars selected as the find step selects a picked body.
                if (controller->status != ControlSKV3::Status::Running || ui.Screen.v() != UIScreen::Heliocentric ||
                    !controller->link || !hub)
                    return true;
                controller->link->Select({ControlShellLink::FindTarget::Kind::Body, "Mars", nullptr});
                next(Stage::Selected);
                return true;
            case Stage::Selected: {
                // The panel shows Mars and its button: tap it.
                if (!sel || !selPanel->activeInHierarchy() || !sel->button ||
                    !sel->button->sceneObject().activeInHierarchy() || !sel->T_Topic ||
                    sel->T_Topic->text() != "Mars" || !settled())
                    return true;
                auto* rt = sel->button->GetComponent<Plat::RectTransform>();
                sent = sent && XdotoolAt(window, Centre(*rt), "click 1");
                next(Stage::MenuOpen);
                return true;
            }
            case Stage::MenuOpen: {
                if (ui.Screen.v() != UIScreen::PlanetMenu || !menu->sceneObject().activeInHierarchy() ||
                    !menu->T_BodyTopic || menu->T_BodyTopic->text() != "Mars" || !menu->ButtonViewEncyclopedia ||
                    !menu->ButtonViewEncyclopedia->sceneObject().activeInHierarchy() || !settled())
                    return true;
                auto* rt = menu->ButtonViewEncyclopedia->GetComponent<Plat::RectTransform>();
                sent = sent && XdotoolAt(window, Centre(*rt), "click 1");
                next(Stage::Encyclopedia);
                return true;
            }
            case Stage::Encyclopedia: {
                if (ui.Screen.v() != UIScreen::PlanetMenuEncyclopedia || !menu->EncyclopediaTexts ||
                    !menu->EncyclopediaTexts->activeInHierarchy())
                    return true;
                auto* table = menu->EncyclopediaTexts->GetComponentInChildren<UIEncyclopediaBodyParametersTable>();
                if (!table || table->rows.empty() || !table->rows[0] || firstText(*menu->EncyclopediaTexts).empty() ||
                    !settled())
                    return true;
                rowCount = table->rows.size();
                firstRowName = table->rows[0]->T_ParamName->text();
                firstRowValue = table->rows[0]->T_ParamValue->text();
                firstParagraph = firstText(*menu->EncyclopediaTexts);
                menuTopic = menu->T_BodyTopic->text();
                readFrame = true;
                next(Stage::Drawn);
                return true;
            }
            case Stage::Drawn:
                // A drawn frame of the page read back: its first row and its
                // first paragraph are lit with text.
                if (rowPixels < 20 || articlePixels < 200) {
                    readFrame = true;
                    return true;
                }
                // The chooser's planet-system grid opens Jupiter's system.
                ui.SetViewPlanetSystemLast("Jupiter");
                next(Stage::Jupiter);
                return true;
            case Stage::Jupiter:
                if (ui.Screen.v() != UIScreen::PlanetSystem || !systemView || systemView->BodyName() != "Jupiter")
                    return true;
                // The planet menu over the view the screen shows.
                ui.SetScreenAndView(UIScreen::PlanetMenu);
                next(Stage::JupiterMenu);
                return true;
            case Stage::JupiterMenu:
                if (ui.Screen.v() != UIScreen::PlanetMenu || !menu->T_BodyTopic || menu->T_BodyTopic->text() != "Jupiter")
                    return true;
                jupiterTopic = menu->T_BodyTopic->text();
                ui.SetScreenAndView(UIScreen::PlanetMenuEncyclopedia);
                if (ui.Screen.v() != UIScreen::PlanetMenuEncyclopedia) return true;
                jupiterArticle = firstText(*menu->EncyclopediaTexts);
                // The view goes on to Saturn on its own (as it does for its
                // start body), the screen's entry still naming Jupiter.
                if (systemView) systemView->SetBodyByName("Saturn");
                next(Stage::Saturn);
                return true;
            case Stage::Saturn:
                if (!menu->T_BodyTopic || menu->T_BodyTopic->text() != "Saturn") return true;
                saturnTopic = menu->T_BodyTopic->text();
                saturnArticle = firstText(*menu->EncyclopediaTexts);
                next(Stage::Done);
                return false;
            case Stage::Done: return false;
        }
        return true;
    };
    o.onFrameDrawn = [&](Plat::Scene&, int) {
        if (!readFrame || stage != Stage::Drawn) return;
        readFrame = false;
        ControlUI_PlanetViewMenu* menu = menuOf();
        auto* device = dynamic_cast<Plat::GlDevice*>(Plat::GfxDevice::Current());
        std::vector<std::uint8_t> rgba;
        const int w = Plat::Screen::width(), h = Plat::Screen::height();
        if (!menu || !menu->EncyclopediaTexts || !device || !device->ReadPixels(0, 0, w, h, rgba)) return;
        auto* table = menu->EncyclopediaTexts->GetComponentInChildren<UIEncyclopediaBodyParametersTable>();
        auto* texts = menu->EncyclopediaTexts->GetComponentInChildren<UIEncyclopediaTexts>();
        if (table && !table->rows.empty() && table->rows[0])
            if (auto* rt = table->rows[0]->GetComponent<Plat::RectTransform>()) rowPixels = TextPixels(rgba, w, h, *rt);
        if (texts && !texts->texts.empty() && texts->texts[0])
            if (auto* rt = texts->texts[0]->GetComponent<Plat::RectTransform>())
                articlePixels = TextPixels(rgba, w, h, *rt);
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(controller) << logs.Dump();
    EXPECT_TRUE(sent);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(stage, Stage::Done);
    // Mars's page: its table of nine parameters and its article.
    EXPECT_EQ(menuTopic, "Mars");
    EXPECT_EQ(rowCount, 9u);
    EXPECT_EQ(firstRowName, "Equatorial diameter");
    EXPECT_NE(firstRowValue.find("km"), std::string::npos) << firstRowValue;
    EXPECT_EQ(firstParagraph.rfind("Mars is the fourth planet", 0), 0u) << firstParagraph;
    EXPECT_GE(rowPixels, 20);
    EXPECT_GE(articlePixels, 200);
    // Jupiter's menu and page over its system, then Saturn's.
    EXPECT_EQ(jupiterTopic, "Jupiter");
    EXPECT_NE(jupiterArticle.find("Jupiter"), std::string::npos) << jupiterArticle;
    EXPECT_EQ(saturnTopic, "Saturn");
    EXPECT_NE(saturnArticle.find("Saturn"), std::string::npos) << saturnArticle;
    Plat::Application::Reset();
}

}  // namespace
}  // namespace Caelix::Program::Tests
