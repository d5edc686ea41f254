// The search screen and the planet menu in the Control shell: the find
// button opens the search of the current view, a typed name picked closes
// it, and the planet menu's encyclopedia form shows the body's parameter
// table and article from the program's terms.

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/CorePanels.h"
#include "control/frontend/search/ControlSearchScreens.h"
#include "control/frontend/search/ControlUI_PlanetViewMenu.h"
#include "control/frontend/search/ControlUI_ScreenSearch.h"
#include "control/frontend/search/ControlUI_SearchManual.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/SolarBody.h"
#include "control/widgets/encyclopedia/UIEncyclopediaPanels.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/Canvas.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>
#include "platform/text/TextComponents.h"

namespace CaelixControl::Tests {
namespace {

// Builds the Control scene and its shell in a test host and drives them through the shell's UI
// object. SetUp keeps a fixed order: components and terms, the scene, the bodies' components, the
// shell, the search screens, then host steps until the controller runs. The tests change the
// screen through that UI, step the host where panels need frames to fill, and read the widgets
// back. Localization is one shared instance, so SetUp chooses English again for every test.
class ShellScreens : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    ControlSKV3* controller = nullptr;
    ControlUI* ui = nullptr;

    void SetUp() override
    {
        Plat::Screen::SetResolution(1920, 1080);
        Plat::RegisterCoreComponents(host.registry());
        Plat::RegisterCanvasComponents(host.registry());
        Plat::RegisterTextComponents(host.registry());
        auto& l10n = Plat::Localization::Instance();
        ASSERT_TRUE(l10n.LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
        ASSERT_TRUE(l10n.LoadFolder(CAELIX_SOURCE_DIR "/content/terms/encyclopedia"));
        l10n.CurrentLanguage("English");
        BuildControlScene(host.scene());
        // The bodies' components, as the scene's drawing adds them.
        std::vector<CalcOrbital*> calcs;
        host.scene().FindObjectsOfType(calcs, true);
        for (CalcOrbital* calc : calcs) {
            SolarBody* b = calc->sceneObject().AddComponent<SolarBody>();
            b->Calc = calc;
            // A two-way choice that is enough here: Mars, the body these tests open, becomes a
            // planet and everything else a moon, Earth included. A test that opens another planet
            // has to set its type as well.
            b->type = calc->sceneObject().name == "Mars" ? SolarBody::Type::Planet : SolarBody::Type::Moon;
        }
        controller = BuildControlShell(host.scene());
        ASSERT_NE(AddControlSearchScreens(*controller), nullptr);
        ui = controller->ui.get();
        // Start-up takes a number of steps that is not fixed, so the loop ends as soon as the
        // controller runs. After 20 steps without that, the assertion below stops the test before
        // its body begins.
        for (int i = 0; i < 20 && controller->status != ControlSKV3::Status::Running; ++i) host.Step();
        ASSERT_EQ(controller->status, ControlSKV3::Status::Running);
    }
    void TearDown() override
    {
        // The source is a shared hook that outlives the fixture; clearing it keeps one test's
        // article source from reaching the next.
        UIEncyclopediaViewBody::source() = nullptr;
        Plat::Screen::Reset();
    }
    // The enum's numeric value is the index, so the panels must stay in the enum's order. The
    // result is a borrowed pointer that the shell goes on owning.
    Plat::SceneObject* Panel(ControlUI::Panel p) const { return ui->panels[static_cast<std::size_t>(p)].get(); }
};

TEST_F(ShellScreens, TheFindButtonOpensTheSearchAndAPickedNameClosesIt)
{
    ASSERT_TRUE(ui->CoreLeftPanel);
    // No step follows the click: the screen value, the active panel and the opened lists must all
    // be in place when the call returns.
    ui->CoreLeftPanel->ClickFind();
    EXPECT_EQ(ui->Screen.v(), UIScreen::Search);
    Plat::SceneObject* panel = Panel(ControlUI::Panel::Search);
    ASSERT_TRUE(panel && panel->activeInHierarchy());
    auto* screen = panel->GetComponent<ControlUI_ScreenSearch>();
    ASSERT_FALSE(screen->listsOpened.empty());
    screen->searchManual->inputField->text("Mars");
    // The typed text becomes result cells over the next frames, so the cells are read only after
    // these steps.
    host.Step(3);
    ASSERT_FALSE(screen->searchManual->cells.empty());
    EXPECT_EQ(screen->searchManual->cells[0]->sceneObject().name, "Cell_Mars");
    // The pick has to leave the search within the click itself. Which screen comes next is left
    // open.
    screen->searchManual->cells[0]->OnClick();
    EXPECT_NE(ui->Screen.v(), UIScreen::Search);
}

TEST_F(ShellScreens, TheEncyclopediaFormShowsTheTableAndTheArticle)
{
    ui->SetViewPlanetEncyclopedia("Mars");
    host.Step(2);
    EXPECT_EQ(ui->Screen.v(), UIScreen::PlanetMenuEncyclopedia);
    Plat::SceneObject* panel = Panel(ControlUI::Panel::PlanetMenu);
    ASSERT_TRUE(panel && panel->activeInHierarchy());
    auto* menu = panel->GetComponent<ControlUI_PlanetViewMenu>();
    EXPECT_EQ(menu->type, ControlUI_PlanetViewMenu::Type::Encyclopedia);
    auto* table = panel->GetComponentInChildren<UIEncyclopediaBodyParametersTable>();
    auto* texts = panel->GetComponentInChildren<UIEncyclopediaTexts>();
    ASSERT_TRUE(table && texts);
    // A fatal check, because the next line indexes the first row.
    ASSERT_EQ(table->rows.size(), 9u);
    EXPECT_EQ(table->rows[0]->T_ParamName->text(), "Equatorial diameter");
    ASSERT_GE(texts->texts.size(), 2u);
    // Searching backwards from position 0 can match only at the very start, so 0 means the article
    // begins with these words; the same words further in would give npos.
    EXPECT_EQ(texts->texts[0]->text().rfind("Mars is the fourth planet", 0), 0u);
    EXPECT_EQ(menu->T_BodyTopic->text(), "Mars");
}

TEST_F(ShellScreens, BodyNamesAreTheScenesNameTermsInEveryLanguage)
{
    // A planet's name term sits below "objects/list/planets/", as the
    // scene's labels have it.
    Plat::Localization::Source source;
    source.name = "test-names";
    // Both languages carry the same key, so the name shown depends on the current language alone.
    source.languages.push_back({"English", "en", {{"objects/list/planets/mars", "Mars"}}});
    source.languages.push_back({"Persian", "fa", {{"objects/list/planets/mars", "\u0628\u0647\u0631\u0627\u0645"}}});
    auto& l10n = Plat::Localization::Instance();
    l10n.AddSource(std::move(source));
    l10n.CurrentLanguage("Persian");
    // The menu is opened with Persian already current, so its topic must come from the term and
    // not from the scene name passed in.
    ui->SetViewPlanetMenu("Mars");
    host.Step(2);
    auto* menu = Panel(ControlUI::Panel::PlanetMenu)->GetComponent<ControlUI_PlanetViewMenu>();
    EXPECT_EQ(menu->T_BodyTopic->text(), "\u0628\u0647\u0631\u0627\u0645");
    SearchSceneLink& link = SearchSceneLink::Current();
    const int mars = link.BodyFromName("Mars");
    // The term is a key and stays the same in each language; only the localized name below changes
    // with it.
    EXPECT_EQ(link.BodyNameTerm(mars), "objects/list/planets/mars");
    EXPECT_EQ(link.BodyLocalizedName(mars), "\u0628\u0647\u0631\u0627\u0645");
    l10n.CurrentLanguage("English");
    // Read without a host step: the open menu has to renew its topic as part of the language
    // change.
    EXPECT_EQ(menu->T_BodyTopic->text(), "Mars");
}

}  // namespace
}  // namespace CaelixControl::Tests
