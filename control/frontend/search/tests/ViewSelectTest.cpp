// The view chooser: the first page's captions and marks, the grid pages
// chosen by the body it opens with, their buttons and the way down into a
// planet's moons and back up.

#include "control/frontend/search/ControlUI_ScreenViewSelect.h"
#include "control/frontend/search/tests/FakeSearchLink.h"
#include "control/widgets/kit/KitComponents.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

namespace CaelixControl::Tests {
namespace {

using LT = ControlUI_ViewSelectPlanets::ListType;
using BT = ControlUI_ViewSelectBaseButton::Type;

// Exercises the view chooser on a bare canvas, with a fake link that supplies the bodies by index
// and callbacks that record what is picked. SetUp puts terms and the picture hook in place before
// the screen is created. SetView takes a page and a body index, with -1 for no body, and chooses
// the list that fills the grid. A click then either changes the list inside the chooser or hands a
// body name to the systems or menus record.
class ViewSelect : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    FakeSearchLink link;
    ControlUI_ScreenViewSelect* screen = nullptr;
    ControlUI_ViewSelectPlanets* grid = nullptr;
    std::vector<std::string> systems, menus;
    std::vector<std::pair<int, float>> pictures;

    void SetUp() override
    {
        Plat::Screen::SetResolution(1920, 1080);
        RegisterControlWidgetKitComponents(host.registry());
        Plat::Localization::Source terms;
        terms.name = "test";
        terms.languages.push_back({"English", "en",
                                   {{"objects/list/solarSystem", "Solar system"},
                                    {"ui/view/nightsky", "Night sky"},
                                    {"ui/view/planetSystem", "Planet systems"},
                                    {"ui/view/planetExplore", "Explore"},
                                    {"ui/view/nearStars", "Near stars"},
                                    {"objects/types/moon_plural", "Moons"},
                                    {"objects/types/dwarfPlanet_plural", "Dwarf planets"},
                                    {"objects/list/mars", "Mars"}}});
        Plat::Localization::Instance().AddSource(std::move(terms));
        Plat::Localization::Instance().CurrentLanguage("English");
        // Calls with a negative index, which stand for no body, are left out, so the record holds
        // real bodies with their scales.
        ViewSelectPictures() = [this](Plat::SceneObject&, int body, float scale) {
            if (body >= 0) pictures.emplace_back(body, scale);
        };
        Plat::SceneObject* canvas = Plat::SceneObject::Create("Canvas");
        canvas->AddComponent<Plat::Canvas>();
        auto* root = canvas->AddComponent<Plat::RectTransform>();
        screen = ControlUI_ScreenViewSelect::Create(*root);
        grid = screen->contentPlanets.get();
        grid->onSelectPlanetSystem = [this](const std::string& b) { systems.push_back(b); };
        grid->onSelectPlanetMenu = [this](const std::string& b) { menus.push_back(b); };
        host.Step();
    }
    void TearDown() override
    {
        // The hook is shared and its lambda holds this fixture's pointer, so it must be cleared
        // before the fixture goes.
        ViewSelectPictures() = nullptr;
        Plat::Screen::Reset();
    }
    // Reduces the grid to one number per button: -2 for a button that is switched off, -1 for an
    // active one without a body of its own, and otherwise its main body.
    std::vector<int> Mains() const
    {
        std::vector<int> out;
        for (const auto& b : grid->buttons) out.push_back(b->sceneObject().activeSelf() ? b->bodyMain : -2);
        return out;
    }
};

TEST_F(ViewSelect, TheExplorePageIsChosenByTheBodyItOpensWith)
{
    // A moon does not always open a moon page: 2 is shown beside Earth on the solar-system page
    // and so opens that one, while 7 opens the page of its planet.
    const struct {
        int body;
        LT type;
    } cases[] = {{2, LT::SelectPlanetExplore_SolarSystem}, {13, LT::SelectPlanetExplore_SolarSystem},
                 {7, LT::SelectPlanetExplore_PlanetSystem}, {19, LT::SelectPlanetExplore_Dwarfs},
                 {0, LT::SelectPlanetExplore_SolarSystem},  {11, LT::SelectPlanetExplore_SolarSystem}};
    for (const auto& c : cases) {
        screen->SetView(UIScreen::ViewSelectPlanetExplore, c.body);
        EXPECT_EQ(grid->listType, c.type) << c.body;
        EXPECT_TRUE(grid->sceneObject().activeSelf());
        EXPECT_FALSE(screen->contentBase->sceneObject().activeSelf());
    }
    screen->SetView(UIScreen::ViewSelectPlanetExplore, 7);  // Io: Jupiter's moon page
    // Twelve buttons in three rows make four to a row. The first row holds the way up and the
    // planet, 6, with two cells off; the moons start the second row at index 4.
    EXPECT_EQ(Mains(), (std::vector<int>{-1, 6, -2, -2, 7, 8, -2, -2, -2, -2, -2, -2}));
    EXPECT_TRUE(grid->buttons[0]->arrowMainUp->activeSelf());
    // Going up changes only the list; the same twelve buttons are filled again.
    grid->buttons[0]->ClickMain();  // up: the solar-system page, same screen
    EXPECT_EQ(grid->listType, LT::SelectPlanetExplore_SolarSystem);
    ASSERT_EQ(grid->buttons.size(), 12u);
    EXPECT_EQ(grid->rows.size(), 3u);
}

TEST_F(ViewSelect, TheSolarSystemPageLeadsDownIntoMoonsOrToAMoonsMenu)
{
    screen->SetView(UIScreen::ViewSelectPlanetExplore, 0);
    // The first row holds the whole system and the entry for the dwarf planets, the second and
    // third the planets.
    EXPECT_EQ(Mains(), (std::vector<int>{0, 10, -2, -2, 1, 3, 6, 9, 12, 14, 16, -2}));
    EXPECT_EQ(grid->buttons[1]->topicMain->text(), "Dwarf\nplanets");
    ControlUI_ViewSelectPlanetsButton* earth = grid->buttons[4].get();
    // Earth's sub button stands for the Moon itself, so a click opens a menu. Venus has nothing to
    // go down to and shows the alternative in its place, while Mars gets the moons' caption and a
    // down arrow.
    EXPECT_EQ(earth->bodySub, 2);
    EXPECT_FALSE(earth->buttonSubAlt->activeSelf());
    ControlUI_ViewSelectPlanetsButton* venus = grid->buttons[7].get();
    EXPECT_FALSE(venus->buttonSub->sceneObject().activeSelf());
    EXPECT_TRUE(venus->buttonSubAlt->activeSelf());
    ControlUI_ViewSelectPlanetsButton* mars = grid->buttons[5].get();
    EXPECT_TRUE(mars->arrowSubDown->activeSelf());
    EXPECT_EQ(mars->topicSub->text(), "Moons");
    earth->ClickSub();
    EXPECT_EQ(menus, (std::vector<std::string>{"Moon"}));
    mars->ClickSub();  // the down arrow passes the planet
    EXPECT_EQ(grid->listType, LT::SelectPlanetExplore_PlanetSystem);
    EXPECT_EQ(grid->planet, 3);
    EXPECT_EQ(Mains(), (std::vector<int>{-1, 3, -2, -2, 4, 5, -2, -2, -2, -2, -2, -2}));
    // The index now means something else: button 1 was the dwarf planets' entry before the list
    // changed and is the planet itself here.
    grid->buttons[1]->ClickMain();
    EXPECT_EQ(menus.back(), "Mars");
    // The grid was reused: still 12 buttons and nothing pooled.
    EXPECT_EQ(grid->buttons.size(), 12u);
    // An empty pool shows that the buttons were refilled in place; a rebuilt grid would have put
    // some aside.
    EXPECT_TRUE(grid->poolButtons.empty());
}

TEST_F(ViewSelect, ThePlanetSystemPageSkipsTheFourthColumn)
{
    screen->SetView(UIScreen::ViewSelectPlanetSystem, -1);
    // The fourth cell stays off, so 12 begins the second row. Venus, 9, is not listed, as it has
    // no moons to show.
    EXPECT_EQ(Mains(), (std::vector<int>{1, 3, 6, -2, 12, 14, 16, -2, -2, -2, -2, -2}));
    // On this page the same click reports a planet system, where the explore pages report a menu.
    grid->buttons[1]->ClickMain();
    EXPECT_EQ(systems, (std::vector<std::string>{"Mars"}));
    EXPECT_TRUE(menus.empty());
}

TEST_F(ViewSelect, IconSizesByName)
{
    screen->SetView(UIScreen::ViewSelectPlanetExplore, 17);  // Triton: Neptune's moons
    EXPECT_FLOAT_EQ(grid->GetSchemSize(18), 0.5f);           // Proteus
    EXPECT_FLOAT_EQ(grid->GetSchemSize(17), 1.0f);
    EXPECT_FLOAT_EQ(grid->GetSchemSize(16), 1.0f);  // the planet itself
    // The size goes by the body's current name, not its index: the same 18 falls from the special
    // 0.5 back to 1.0 once renamed.
    link.bodies[18].name = "Unnamed";
    EXPECT_FLOAT_EQ(grid->GetSchemSize(18), 1.0f);
    // The sizes depend on the open list as well, so the page is changed before the next group is
    // read.
    screen->SetView(UIScreen::ViewSelectPlanetExplore, 0);
    EXPECT_FLOAT_EQ(grid->GetSchemSize(3), 0.8f);   // Mars
    EXPECT_FLOAT_EQ(grid->GetSchemSize(10), 0.6f);  // a dwarf planet
    EXPECT_FLOAT_EQ(grid->GetSchemSize(2), 1.0f);   // the Moon as a sub picture
    // The pair compares its float exactly, so the scale has to reach the hook as the same 0.8f
    // that the size lookup returns.
    const auto seen = std::find(pictures.begin(), pictures.end(), std::pair<int, float>{3, 0.8f});
    EXPECT_NE(seen, pictures.end());
}

TEST_F(ViewSelect, BaseCaptionsAndMarks)
{
    // The number picks the word to shrink, counted from 0. The space or hyphen between the words
    // becomes the line break, and a single word comes back unchanged, whatever the number.
    EXPECT_EQ(ControlUI_ViewSelectBaseButton::Caption("Solar system", 1), "Solar\n<size=70%>system</size>");
    EXPECT_EQ(ControlUI_ViewSelectBaseButton::Caption("Night sky", 0), "<size=70%>Night</size>\nsky");
    EXPECT_EQ(ControlUI_ViewSelectBaseButton::Caption("X-ray", 1), "X\n<size=70%>ray</size>");
    EXPECT_EQ(ControlUI_ViewSelectBaseButton::Caption("Explore", 1), "Explore");

    ControlUI_ViewSelectBase* base = screen->contentBase.get();
    ControlUI_ViewSelectBase::Marks marks{"planetSystem", true};
    // The callback reads the local by reference, so a later change to it shows at the next update
    // of the marks.
    base->marks = [&marks] { return marks; };
    screen->SetView(UIScreen::ViewSelectBase, -1);
    host.Step();
    EXPECT_EQ(base->buttonSolarSystem->buttonTopic->text(), "Solar\n<size=70%>system</size>");
    // With the flag set, the planet-system view marks the explore button instead of its own.
    EXPECT_TRUE(base->buttonPlanetExplore->stats().sel.v());
    EXPECT_FALSE(base->buttonPlanetSystem->stats().sel.v());
    marks = {"heliocentric", false};
    // Changing the local alone moves nothing; this call reads it again, and must also clear the
    // earlier mark.
    base->UpdateMarks();
    EXPECT_TRUE(base->buttonSolarSystem->stats().sel.v());
    EXPECT_FALSE(base->buttonPlanetExplore->stats().sel.v());
    // Starts at a value other than the expected one, so a callback that never fires fails the
    // check.
    BT clicked = BT::StarsNear;
    base->onButton = [&clicked](BT t) { clicked = t; };
    base->buttonNightsky->ClickTrigger();
    EXPECT_EQ(clicked, BT::Nightsky);
}

}  // namespace
}  // namespace CaelixControl::Tests
