// The view selection screen on the main scene: the column of views and its
// captions, the choices that place a preset and go back, the schematic
// planets grids and their taps, the star grid with its custom slot and the
// Messier grid with its jump to the selection.

#include "apps/caelix/tests/MainSceneFixture.h"
#include "apps/caelix/tests/ViewSelectListKit.h"

#include "app/intro/SKV3Intro.h"
#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen.h"
#include "app/shell/ViewPresets.h"
#include "app/explore/MessierSelectList.h"
#include "app/explore/MessierSelectListButton.h"
#include "app/explore/MessierSelectListRow.h"
#include "app/explore/StarSelectList.h"
#include "app/explore/StarSelectListButton.h"
#include "app/explore/StarSelectListRow.h"
#include "app/explore/ViewSelectListViewsList.h"
#include "engine/PointerEvents.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "render/BodySnapshot.h"
#include "sky/DSO.h"
#include "sky/DSOMaker.h"
#include "sky/StarsGroup.h"
#include "sky/base/StarGradientMapIcon.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace Caelix::Program::Tests {
namespace {

using Type = SKV3::ViewPresets::Type;
using Content = ViewSelectScreen::ContentType;
using Grid = PlanetsList::ContentType;
using M = SKV3::UI::SKV3UIControl::Managed;
using SKV3::UI::Screens::Components::MessierSelectList::MessierList;
using SKV3::UI::Screens::Components::MessierSelectList::MessierListButton;
using SKV3::UI::Screens::Components::MessierSelectList::MessierListRow;
using SKV3::UI::Screens::Components::StarSelectList::StarList;
using SKV3::UI::Screens::Components::StarSelectList::StarListButton;
using SKV3::UI::Screens::Components::StarSelectList::StarListRow;

// Drives the view selection screen inside the loaded main scene: the column of views, the planet
// grids, the star grid and the Messier grid. A test opens the content it needs, by a button or by
// SetContentType, steps the host where the screen needs frames to update, then clicks and reads
// the result from the screen, the view's target, the selection or the presets. The star and
// Messier fixtures build on this one and work with scroll lists, whose cells can be reached only
// for rows now laid out.
class ViewSelectListTest : public MainSceneTest {
protected:
    // The order matters: the catalogue paths are set before Load, and the screen is opened only
    // after the scene has run three frames. The last two steps let the opened screen update before
    // a test looks at it.
    void SetUp() override
    {
        MainSceneTest::SetUp();
        // The catalogues the build makes: the star and Messier grids list them.
        Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
        DeepSpace::DSOMaker::CatalogueFile() = CAELIX_DSO_CATALOGUE;
        ASSERT_TRUE(Load());
        host.Step(3);
        screen = OpenViewSelect(*engine);
        ASSERT_NE(screen, nullptr);
        presets = engine->viewPresets.get();
        ASSERT_NE(presets, nullptr);
        host.Step(2);
    }
    // The catalogue paths are static and outlive the fixture, so they are emptied here; otherwise
    // a later test in the same process would still see them.
    void TearDown() override
    {
        DeepSpace::DSOMaker::CatalogueFile().clear();
        Stars::StarsGroup::CatalogueFile().clear();
        MainSceneTest::TearDown();
    }
    PlanetsList& planets() const { return *screen->planetsList; }
    // Reads the tween's status, not which screen is current: after a choice the scene view is
    // current at once, while this screen may still be closing.
    bool Open() const { return screen->finalStatus() == Caelix::UI::UITweenScreen::FinalStatus::Opened; }
    std::string Caption(const Plat::Ref<Caelix::UI::UIButton>& b) const
    {
        Plat::TextComponent* t = Caelix::UI::Kit::LabelOf(b.get());
        return t ? t->text() : std::string();
    }

    ViewSelectScreen* screen = nullptr;
    SKV3::ViewPresets* presets = nullptr;
};

TEST_F(ViewSelectListTest, OpensOnTheColumnOfViewsWithTwoLineCaptions)
{
    EXPECT_EQ(engine->ui->screen(), screen);
    EXPECT_EQ(screen->contentType, Content::SelectView);
    EXPECT_EQ(screen->GetScreenID(), "ViewSelectList");
    EXPECT_EQ(screen->GetSubScreenID(), "SelectView");
    auto* views = screen->viewsList.get();
    ASSERT_NE(views, nullptr);
    EXPECT_TRUE(views->sceneObject().activeInHierarchy());
    EXPECT_FALSE(planets().sceneObject().activeSelf());
    // The enlarged line can be either one, the first in "Solar system" and the second in "Explore
    // a planet", so the place of the size tag is checked for each button. A single word gets no
    // tag.
    EXPECT_EQ(Caption(views->buttonSolarSystem), "<size=140%>Solar</size>\nsystem");
    EXPECT_EQ(Caption(views->buttonPlanetExplore), "Explore\n<size=140%>a planet</size>");
    EXPECT_EQ(Caption(views->buttonMessier), "<size=140%>Messier</size>\nobjects");
    EXPECT_EQ(Caption(views->buttonIntro), "Intro");
    // German: one word stays one line, a hyphen splits.
    ASSERT_TRUE(Plat::Localization::Instance().CurrentLanguage("German"));
    // A language change is given one frame to reach the captions before they are read.
    host.Step(1);
    EXPECT_EQ(Caption(views->buttonNightsky), "Nachthimmel");
    EXPECT_EQ(Caption(views->buttonMessier), "<size=140%>Messier</size>\nObjekte");
    // The intro's caption follows the language like the others.
    ASSERT_TRUE(Plat::Localization::Instance().CurrentLanguage("Chinese"));
    host.Step(1);
    EXPECT_EQ(Caption(views->buttonIntro), "开场");
    // The localization object is a shared instance, so English is put back for the tests that
    // follow.
    Plat::Localization::Instance().CurrentLanguage("English");
    host.Step(1);
    EXPECT_EQ(Caption(views->buttonNightsky), "Night\n<size=140%>sky</size>");
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

TEST_F(ViewSelectListTest, ChoosingAViewPlacesItsPresetAndGoesBackToTheSceneView)
{
    struct Case {
        Plat::Ref<Caelix::UI::UIButton> SKV3::UI::Screens::Components::ViewSelectList::ViewsList::*button;
        Type preset;
    };
    using VL = SKV3::UI::Screens::Components::ViewSelectList::ViewsList;
    for (const Case& c : {Case{&VL::buttonNightsky, Type::Nightsky}, Case{&VL::buttonSolarSystem, Type::SolarSystem},
                          Case{&VL::buttonNearStars, Type::NearStars}}) {
        SCOPED_TRACE(std::string(SKV3::ViewPresets::TypeName(c.preset)));
        OpenViewSelect(*engine);
        host.Step(2);
        ((*screen->viewsList).*c.button)->ClickTrigger();
        // The scene view is current right after the click, though closing takes simulated time;
        // the three seconds cover both the closing and the preset's tween.
        EXPECT_EQ(engine->ui->screen(), engine->ui->sceneView.get());
        host.StepSeconds(3.0);
        EXPECT_FALSE(Open());
        EXPECT_EQ(presets->current(), c.preset);
        // Closing forgot the content; the next opening shows the column.
        EXPECT_EQ(screen->contentType, Content::None);
    }
}

TEST_F(ViewSelectListTest, IntroOpensOverTheScreenWhichStaysInTheHistory)
{
    screen->ClickView_Intro();
    // The intro plays over this screen; a tap ends it and comes back here.
    ASSERT_TRUE(engine->intro);
    EXPECT_TRUE(engine->intro->running);
    EXPECT_EQ(engine->ui->screen(), engine->ui->intro.get());
    EXPECT_EQ(engine->ui->screenHistory.size(), 3u);
    engine->ui->intro->ActionClose();
    EXPECT_FALSE(engine->intro->running);
    EXPECT_EQ(engine->ui->screen(), screen);
}

TEST_F(ViewSelectListTest, BackLeavesAListForTheColumnThenClosesTheScreen)
{
    screen->viewsList->buttonStarExplore->ClickTrigger();
    EXPECT_EQ(screen->contentType, Content::SelectStarExplore);
    EXPECT_TRUE(screen->starList->sceneObject().activeSelf());
    EXPECT_FALSE(screen->viewsList->sceneObject().activeSelf());
    // Back works in two stages: from a list it returns to the column with the same screen still
    // current, and only from the column does it leave the screen.
    screen->buttonBack->ClickTrigger();
    EXPECT_EQ(screen->contentType, Content::SelectView);
    EXPECT_TRUE(screen->viewsList->sceneObject().activeSelf());
    EXPECT_EQ(engine->ui->screen(), screen);
    screen->buttonBack->ClickTrigger();
    EXPECT_EQ(engine->ui->screen(), engine->ui->sceneView.get());
}

TEST_F(ViewSelectListTest, SolarSystemGridHoldsTheSunPlutoAndThePlanetsWithTheirMoons)
{
    screen->viewsList->buttonPlanetExplore->ClickTrigger();
    host.Step(2);
    ASSERT_EQ(planets().contentType, Grid::PlanetExplore_Root);
    EXPECT_EQ(planets().table->colCount(), 4);
    EXPECT_EQ(planets().table->rowCount(), 3);
    // Cells are numbered row by row, four to a row, so 0 and 1 are in the first row and 4 starts
    // the second; 5 means row 1, column 1.
    PlanetButton* sun = CellAt(planets(), 0);
    ASSERT_NE(sun, nullptr);
    // The Sun is held as entry 0 of the stars group, not as a body, so the group and its key are
    // checked where other cells are compared by element.
    EXPECT_EQ(sun->targetMain.GetElementGroup(), view->elementsAll.starsGroup);
    EXPECT_EQ(sun->targetMain.GetElementGroupKey(), 0);
    PlanetButton* pluto = CellAt(planets(), 1);
    ASSERT_NE(pluto, nullptr);
    EXPECT_EQ(pluto->targetMain.GetElement(), BodyNamed(*view, "pluto"));
    EXPECT_EQ(pluto->topicMain->text(), "Dwarf planets");
    EXPECT_FLOAT_EQ(pluto->renderMain->scale, 0.6f);
    // The planets from the second row on, in the view's order.
    for (std::size_t i = 0; i < view->elementsAll.planets.size() && i < 8; ++i) {
        PlanetButton* b = CellAt(planets(), 4 + static_cast<int>(i));
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->targetMain.GetElement(), view->elementsAll.planets[i]);
    }
    PlanetButton* earth = CellOf(planets(), BodyNamed(*view, "earth"));
    ASSERT_NE(earth, nullptr);
    // The Earth's single moon is itself the second target of the cell. Jupiter and Saturn show a
    // down arrow and the word Moons instead, and planets without moons have the second button
    // hidden.
    EXPECT_EQ(earth->targetSub.GetElement(), BodyNamed(*view, "moon"));
    EXPECT_TRUE(earth->topicSub->sceneObject().activeSelf());
    for (const char* id : {"jupiter", "saturn"}) {
        PlanetButton* b = CellOf(planets(), BodyNamed(*view, id));
        ASSERT_NE(b, nullptr) << id;
        EXPECT_TRUE(b->arrowSubDown->activeSelf()) << id;
        EXPECT_EQ(b->topicSub->text(), "Moons");
    }
    for (const char* id : {"mercury", "venus"}) {
        PlanetButton* b = CellOf(planets(), BodyNamed(*view, id));
        ASSERT_NE(b, nullptr) << id;
        EXPECT_FALSE(b->buttonSub->sceneObject().activeSelf()) << id;
    }
    PlanetButton* mercury = CellOf(planets(), BodyNamed(*view, "mercury"));
    EXPECT_FLOAT_EQ(mercury->renderMain->scale, 0.5f);
    EXPECT_EQ(mercury->topicMain->text(), "Mercury");
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

TEST_F(ViewSelectListTest, MoonsArrowUpArrowAndPlutoCellMoveBetweenTheGrids)
{
    screen->SetContentType(Content::SelectPlanetExplore);
    Body* saturn = BodyNamed(*view, "saturn");
    CellOf(planets(), saturn)->buttonSub->ClickTrigger();
    ASSERT_EQ(planets().contentType, Grid::PlanetExplore_Moons);
    // In the moons grid cell 0 leads up, cell 1 holds the planet and the moons begin in the second
    // row. Cells are looked up again after a click, because an index changes its meaning: 1 is
    // Saturn here and Pluto in the root grid.
    EXPECT_EQ(CellAt(planets(), 1)->targetMain.GetElement(), saturn);
    EXPECT_TRUE(CellAt(planets(), 0)->arrowMainUp->activeSelf());
    const auto& moons = view->elementsAll.moonsDict.at(saturn);
    for (std::size_t i = 0; i < moons.size() && i < 8; ++i)
        EXPECT_EQ(CellAt(planets(), 4 + static_cast<int>(i))->targetMain.GetElement(), moons[i]);
    CellAt(planets(), 0)->buttonMain->ClickTrigger();
    EXPECT_EQ(planets().contentType, Grid::PlanetExplore_Root);
    CellAt(planets(), 1)->buttonMain->ClickTrigger();
    ASSERT_EQ(planets().contentType, Grid::PlanetExplore_Dwarfs);
    PlanetButton* pluto = CellOf(planets(), BodyNamed(*view, "pluto"));
    ASSERT_NE(pluto, nullptr);
    EXPECT_FLOAT_EQ(pluto->renderMain->scale, 1.0f);
    // In the dwarf-planet grid Pluto is chosen for exploring.
    pluto->buttonMain->ClickTrigger();
    EXPECT_EQ(engine->ui->screen(), engine->ui->sceneView.get());
    EXPECT_TRUE(view->target().focus().EqualsCountingWithCreatedGroupChild(&BodyNamed(*view, "pluto")->selfTarget()));
}

TEST_F(ViewSelectListTest, EveryMoonsGridAndTheDwarfsGridShowWhatFitsWithoutErrors)
{
    for (const auto& [planet, moons] : view->elementsAll.moonsDict) {
        SCOPED_TRACE(planet->id);
        // A moon as the target opens the grid of its planet, so the first moon is enough to reach
        // the whole family. front() needs at least one moon in each entry of the dictionary.
        screen->SetContentType(Content::SelectPlanetExplore, &moons.front()->selfTarget());
        // The 2 counts the up cell and the planet; the moons are cut at the eight cells below
        // them. One moon gives 3 items, twenty give 10.
        EXPECT_EQ(planets().items.size(), std::min<std::size_t>(moons.size(), 8) + 2);
    }
    screen->SetContentType(Content::SelectPlanetExplore, &BodyNamed(*view, "pluto")->selfTarget());
    EXPECT_EQ(planets().contentType, Grid::PlanetExplore_Dwarfs);
    EXPECT_EQ(planets().items.size(), std::min<std::size_t>(view->elementsAll.dwarfs.size(), 8) + 1);
    host.Step(2);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

TEST_F(ViewSelectListTest, ListAroundATargetAndThePlanetSystemsGrid)
{
    Body* europa = BodyNamed(*view, "europa");
    ASSERT_NE(europa, nullptr);
    screen->SetContentType(Content::SelectPlanetExplore, &europa->selfTarget());
    ASSERT_EQ(planets().contentType, Grid::PlanetExplore_Moons);
    EXPECT_EQ(CellAt(planets(), 1)->targetMain.GetElement(), BodyNamed(*view, "jupiter"));
    // The picture's scale depends on the body: Europa is drawn at 0.6, Deimos at half of that.
    // Deimos is checked only if the scene has it, while Europa is required.
    EXPECT_FLOAT_EQ(CellOf(planets(), europa)->renderMain->scale, 0.6f);
    if (Body* deimos = BodyNamed(*view, "deimos")) {
        screen->SetContentType(Content::SelectPlanetExplore, &deimos->selfTarget());
        EXPECT_FLOAT_EQ(CellOf(planets(), deimos)->renderMain->scale, 0.3f);
    }
    // A planet with a single moon is no moons grid; a moonless planet neither.
    screen->SetContentType(Content::SelectPlanetExplore, &BodyNamed(*view, "earth")->selfTarget());
    EXPECT_EQ(planets().contentType, Grid::PlanetExplore_Root);

    // The column is inactive while a grid is shown, so it is switched on by hand before its button
    // is clicked.
    screen->viewsList->sceneObject().SetActive(true);
    screen->viewsList->buttonPlanetSystem->ClickTrigger();
    ASSERT_EQ(planets().contentType, Grid::PlanetSystem);
    EXPECT_EQ(planets().table->colCount(), 3);
    EXPECT_EQ(planets().table->rowCount(), 2);
    std::vector<Body*> withMoons;
    for (Body* p : view->elementsAll.planets)
        if (view->elementsAll.moonsDict.count(p)) withMoons.push_back(p);
    ASSERT_EQ(planets().items.size(), withMoons.size());
    for (std::size_t i = 0; i < withMoons.size(); ++i)
        EXPECT_EQ(CellAt(planets(), static_cast<int>(i))->targetMain.GetElement(), withMoons[i]);
    // The system choice places the planet-system preset.
    Body* jupiter = BodyNamed(*view, "jupiter");
    CellOf(planets(), jupiter)->buttonMain->ClickTrigger();
    host.StepSeconds(3.0);
    EXPECT_EQ(presets->current(), Type::PlanetSystem);
    EXPECT_TRUE(view->target().focus().EqualsCountingWithCreatedGroupChild(&jupiter->selfTarget()));
}

TEST_F(ViewSelectListTest, SelectionMarksFollowTheViewsSelection)
{
    screen->SetContentType(Content::SelectPlanetExplore);
    host.Step(1);
    Body* mars = BodyNamed(*view, "mars");
    Body* moon = BodyNamed(*view, "moon");
    view->Select(mars->selfTarget());
    host.Step(1);
    EXPECT_TRUE(CellOf(planets(), mars)->buttonMain->sel().v());
    EXPECT_FALSE(CellOf(planets(), BodyNamed(*view, "earth"))->buttonMain->sel().v());
    view->Select(moon->selfTarget());
    host.Step(1);
    EXPECT_FALSE(CellOf(planets(), mars)->buttonMain->sel().v());
    // The Moon has no cell of its own in this grid, so its mark goes to the second button of the
    // Earth's cell.
    EXPECT_TRUE(CellOf(planets(), BodyNamed(*view, "earth"))->buttonSub->sel().v());
}

// Adds lookups by name and by star id to the screen fixture. StarNamed searches the principal
// stars only and gives -1 for others. A button can be found only in a row the recycled list has
// laid out, so the star must be scrolled into view before its button is asked for.
class StarGridTest : public ViewSelectListTest {
protected:
    StarList& stars() const { return *screen->starList; }
    Stars::StarsGroup* group() const { return view->elementsAll.starsGroup; }
    int StarNamed(const std::string& name) const
    {
        for (int id : group()->stars.data.primaryStarIDs)
            if (group()->stars.data.GetStarNameCombined(id, true) == name) return id;
        return -1;
    }
    // Gives null for a star whose row is out of sight. The list recycles its cells, so the button
    // should be looked up again after scrolling.
    StarListButton* VisibleButton(int starID) const
    {
        Plat::RecycledScrollList& list = *stars().scrollList;
        for (int r = 0; r < list.cellCount(); ++r)
            if (Plat::RectTransform* cell = list.VisibleCell(r))
                if (auto* row = cell->GetComponent<StarListRow>())
                    for (auto& b : row->buttons)
                        if (b && b->starID == starID) return b.get();
        return nullptr;
    }
};

TEST_F(StarGridTest, HundredStarsThenACustomSlotOfItsOwn)
{
    screen->viewsList->buttonStarExplore->ClickTrigger();
    host.Step(2);
    ASSERT_TRUE(stars().initDone);
    // The list is cut at 100 stars, and one entry is added behind them for the custom slot, marked
    // by -1 while it is empty.
    const int listed = std::min(static_cast<int>(group()->stars.data.primaryStarIDs.size()), 100);
    ASSERT_GT(listed, 0);
    ASSERT_EQ(static_cast<int>(stars().starIDsMain.size()), listed + 1);
    EXPECT_EQ(stars().starIDsMain.back(), -1);
    // Adding 2 before the division rounds up to rows of three: 101 entries give 103 / 3 = 34 rows,
    // the last with two entries.
    EXPECT_EQ(static_cast<int>(stars().starIDsRow.size()), (listed + 1 + 2) / 3);
    EXPECT_EQ(stars().scrollList->cellCount(), static_cast<int>(stars().starIDsRow.size()));
    // The hundredth star is a real star, the slot after it the custom one.
    EXPECT_EQ(stars().starIDsMain[static_cast<std::size_t>(listed - 1)],
              group()->stars.data.primaryStarIDs[static_cast<std::size_t>(listed - 1)]);
    EXPECT_EQ(stars().customStarID(), -1);

    // A star outside the list fills the custom slot while it is selected.
    int outside = -1;
    // Takes the lowest catalogue id that is not listed. The search starts at 1, since 0 is the
    // Sun, and the custom slot's -1 cannot match an id.
    for (int id = 1; id < group()->stars.data.starCount() && outside < 0; ++id)
        if (std::find(stars().starIDsMain.begin(), stars().starIDsMain.end(), id) == stars().starIDsMain.end())
            outside = id;
    ASSERT_GE(outside, 0);
    view->Select(Element::Target(group(), outside));
    host.Step(2);
    EXPECT_EQ(stars().customStarID(), outside);
    EXPECT_EQ(stars().starIDSel, outside);
    view->pointerEvents->Deselect();
    host.Step(2);
    EXPECT_EQ(stars().customStarID(), -1);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

TEST_F(StarGridTest, TenPrincipalStarsMakeElevenEntriesInFourRows)
{
    std::vector<int>& primary = group()->stars.data.primaryStarIDs;
    ASSERT_GE(primary.size(), 10u);
    // The list is the group's own data and is shortened in place, so a copy is kept and put back
    // as soon as the grid has been built.
    const std::vector<int> kept = primary;
    primary.resize(10);
    screen->SetContentType(Content::SelectStarExplore);
    host.Step(2);
    primary = kept;
    ASSERT_EQ(stars().starIDsMain.size(), 11u);
    ASSERT_EQ(stars().starIDsRow.size(), 4u);
    // Eleven entries give (11 + 2) / 3 = 4 rows: three full ones with nine stars, then the tenth
    // star and the custom slot.
    for (std::size_t r = 0; r < 4; ++r) EXPECT_EQ(stars().starIDsRow[r].starIDs.size(), r < 3 ? 3u : 2u) << r;
    // The tenth star is listed; the eleventh entry is the empty custom slot.
    EXPECT_EQ(stars().starIDsRow[3].starIDs[0], kept[9]);
    EXPECT_EQ(stars().customStarID(), -1);
    // A star that is not among the ten shows in the custom slot.
    view->Select(Element::Target(group(), kept[10]));
    host.Step(2);
    EXPECT_EQ(stars().customStarID(), kept[10]);
    // Row 3 is brought to the middle and the cells are refreshed before the lookup; VisibleButton
    // would miss the button if its row were out of view.
    stars().scrollList->JumpToDataIndex(3, 0.5f, 0.5f);
    stars().scrollList->Refresh();
    StarListButton* custom = VisibleButton(kept[10]);
    ASSERT_NE(custom, nullptr);
    EXPECT_TRUE(custom->holder->activeSelf());
    EXPECT_TRUE(custom->sel().v());
}

TEST_F(StarGridTest, TheSunIsHighlightedWhenSelectedNotWhenFocused)
{
    screen->SetContentType(Content::SelectStarExplore);
    host.Step(2);
    // The view looks at the Earth, below the Sun: the Sun through the focus
    // counts as none.
    view->pointerEvents->Deselect();
    host.Step(1);
    EXPECT_EQ(stars().GetSelectedStarID(), -1);
    EXPECT_EQ(stars().starIDSel, -1);
    // A body of the Sun's system names the Sun.
    view->Select(BodyNamed(*view, "earth")->selfTarget());
    host.Step(1);
    EXPECT_EQ(stars().starIDSel, 0);
    view->pointerEvents->Deselect();
    view->Select(Element::Target(group(), 0));
    host.Step(1);
    EXPECT_EQ(stars().GetSelectedStarID(), 0);
    EXPECT_EQ(stars().starIDSel, 0);
}

TEST_F(StarGridTest, IconsAreSizedByTheStarsRadius)
{
    screen->SetContentType(Content::SelectStarExplore);
    host.Step(2);
    // Selecting the star brings its row into view, so that its button can be found. A result of -1
    // stands for a missing star or button and fails the positive check on Sirius below.
    const auto iconSide = [&](const std::string& name) {
        const int id = StarNamed(name);
        const Element::Target target(group(), id);
        stars().SelectStarFromTarget(&target);
        host.Step(1);
        // The id is checked first because -1 is also the entry of the empty custom slot.
        StarListButton* b = id >= 0 ? VisibleButton(id) : nullptr;
        return b ? b->icon->GetComponent<Plat::RectTransform>()->sizeDelta().x : -1.0f;
    };
    const float betelgeuse = iconSide("Betelgeuse");
    const float sirius = iconSide("Sirius");
    ASSERT_GT(sirius, 0.0f);
    EXPECT_GT(betelgeuse, sirius * 2.0f);
    EXPECT_LE(betelgeuse, 64.0f);
    EXPECT_GE(sirius, 16.0f);
}

TEST_F(StarGridTest, OpensAtTheSelectedStarAndATapFliesToIt)
{
    const int sirius = StarNamed("Sirius");
    ASSERT_GE(sirius, 0);
    const Element::Target target(group(), sirius);
    screen->SetContentType(Content::SelectStarExplore, &target);
    host.Step(2);
    StarListButton* button = VisibleButton(sirius);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->sceneObject().name, "ButtonStar_Sirius");
    EXPECT_EQ(button->fieldStarName->text(), "Sirius");
    EXPECT_FALSE(button->fieldStarType->text().empty());
    button->ClickTrigger();
    EXPECT_EQ(engine->ui->screen(), engine->ui->sceneView.get());
    host.StepSeconds(3.0);
    EXPECT_TRUE(view->target().focus().EqualsCountingWithCreatedGroupChild(&target));
    EXPECT_EQ(StarList::ScrollButtonSpeed, 50.0f);
}

TEST_F(StarGridTest, AVisitedStarsBodyOpensTheGridAtItsRow)
{
    // Visited, the star stands as bodies of its system: the selection is a
    // body, not a catalogue entry; the grid still opens at the star's row.
    const int sirius = StarNamed("Sirius");
    ASSERT_GE(sirius, 0);
    Body* body = group()->genericStarSystem.AddStar(sirius, view);
    ASSERT_NE(body, nullptr);
    view->Select(body->selfTarget());
    screen->viewsList->buttonStarExplore->ClickTrigger();
    host.Step(2);
    // The body is traced back to its star, which is already listed; treated as an unlisted star it
    // would fill the custom slot.
    EXPECT_EQ(stars().customStarID(), -1);
    StarListButton* button = VisibleButton(sirius);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->sel().v());
    Plat::RecycledScrollList& list = *stars().scrollList;
    // ContentLength minus ViewLength is the end of the scroll range. Stopping more than a row
    // before it shows that the grid went to the star's row and not to the custom slot at the
    // bottom.
    EXPECT_LT(list.ScrollPosition(), list.ContentLength() - list.ViewLength() - stars().rowHeight);
}

TEST_F(StarGridTest, ScrollButtonsPushTheListWhileHeld)
{
    screen->SetContentType(Content::SelectStarExplore);
    host.Step(2);
    Plat::ScrollRect& scroll = *stars().scrollList->scrollRect;
    scroll.StopMovement();
    stars().scrollButtonDown->down().v(true);
    host.Step(1);
    // The velocity is read after one held frame and again after a second, and must not fall in
    // between. The button is released before the checks, but no frame runs after that, so the
    // value is still that of the hold.
    const float once = scroll.velocity().y;
    host.Step(1);
    stars().scrollButtonDown->down().v(false);
    EXPECT_GT(scroll.velocity().y, 0.0f);
    EXPECT_GE(scroll.velocity().y, once);
}

// A wheel notch over a grid moves it by a row: down, then back up.
TEST_F(StarGridTest, AWheelNotchScrollsTheGridByARow)
{
    screen->SetContentType(Content::SelectStarExplore);
    host.Step(2);
    Plat::RecycledScrollList& list = *stars().scrollList;
    Plat::ScrollRect& scroll = *list.scrollRect;
    scroll.StopMovement();
    list.ScrollPosition(0.0f);
    host.Step(1);
    // The list needs more than three rows of travel, so that its end cannot cut short a notch,
    // which may move it by up to two rows.
    ASSERT_GT(list.ContentLength() - list.ViewLength(), 3.0f * stars().rowHeight);
    std::array<Plat::Vector3, 4> c;
    scroll.GetComponent<Plat::RectTransform>()->GetWorldCorners(c);
    const Plat::Vector2 middle{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    Plat::Input::SetSource(&host.input());
    // The pointer is over the grid one frame before the wheel turns, so that the grid is what
    // receives the notch.
    host.input().MoveMouse(middle).NextFrame().Wheel(-1.0f).NextFrame();
    host.Step(3);
    const float down = list.ScrollPosition();
    EXPECT_GE(down, stars().rowHeight * 0.99f) << "one notch down";
    EXPECT_LE(down, stars().rowHeight * 2.0f);
    host.input().Wheel(1.0f).NextFrame();
    host.Step(3);
    EXPECT_NEAR(list.ScrollPosition(), 0.0f, 1.0f) << "one notch back up";
    // The input source is set through a static call and points into this test's host, so it is
    // taken back at the end.
    Plat::Input::SetSource(nullptr);
}

TEST(StarListIcon, ScaleByRadius)
{
    using B = StarListButton;
    // The expected values lie on a straight line from 0.25 at radius 1 to 1 at radius 100 and stay
    // at those ends outside it. Radius 50.5 is midway, 49.5 / 99 = 0.5, which gives 0.25 + 0.5 x
    // 0.75 = 0.625. A radius that is not a number gets the smallest icon.
    EXPECT_FLOAT_EQ(B::IconScale(0.5f), 0.25f);
    EXPECT_FLOAT_EQ(B::IconScale(1.0f), 0.25f);
    EXPECT_FLOAT_EQ(B::IconScale(50.5f), 0.625f);
    EXPECT_FLOAT_EQ(B::IconScale(100.0f), 1.0f);
    EXPECT_FLOAT_EQ(B::IconScale(900.0f), 1.0f);
    EXPECT_FLOAT_EQ(B::IconScale(std::nanf("")), 0.25f);
}

// Adds access to the Messier objects by their number. Numbers start at 1 and the view's list at 0,
// so 45 reads index 44.
class MessierGridTest : public ViewSelectListTest {
protected:
    MessierList& messier() const { return *screen->messierList; }
    DeepSpace::DSO* M(int n) const { return view->elementsAll.messier[static_cast<std::size_t>(n - 1)]->dso(); }
};

TEST_F(MessierGridTest, HundredTenObjectsInThirtySevenRowsAndAJumpToTheSelection)
{
    ASSERT_EQ(view->elementsAll.messier.size(), 110u);
    view->Select(M(45)->selfTarget());
    screen->viewsList->buttonMessier->ClickTrigger();
    host.Step(2);
    Plat::RecycledScrollList& list = *messier().scrollList;
    EXPECT_EQ(list.cellCount(), 37);
    // M45 is in row 14 (numbers 43 to 45), jumped to with its centre in the middle.
    Plat::RectTransform* row14 = list.VisibleCell(14);
    ASSERT_NE(row14, nullptr);
    auto* row = row14->GetComponent<MessierListRow>();
    ASSERT_NE(row, nullptr);
    // Rows count from 0 and row r begins with number 3r + 1, so row 14 begins with 43. The other
    // way round, (45 - 1) / 3 = 14. The 110 objects fill 36 rows, and the 37th holds two.
    EXPECT_EQ(row->buttons[0]->messierID, 43);
    EXPECT_EQ(row->buttons[2]->messierID, 45);
    EXPECT_TRUE(row->buttons[2]->sel().v());
    EXPECT_FALSE(row->buttons[1]->sel().v());
    // The middle of the row, measured from the top of the view, must be half the view's length,
    // within one unit.
    EXPECT_NEAR(list.CellStart(14) + messier().rowHeight * 0.5f - list.ScrollPosition(), list.ViewLength() * 0.5f,
                1.0f);
    EXPECT_EQ(row->buttons[2]->sceneObject().name, "ButtonMessier_45");
    EXPECT_EQ(row->buttons[2]->fieldMessierID->text(), view->elementsAll.messier[44]->GetLocalizedMessierIDName());
    EXPECT_EQ(row->buttons[2]->fieldMessierName->text(), "Pleiades");

    // The last row: M109, M110 and a hidden button.
    list.JumpToDataIndex(36, 0.5f, 0.5f);
    list.Refresh();
    auto* last = list.VisibleCell(36)->GetComponent<MessierListRow>();
    EXPECT_EQ(last->buttons[0]->messierID, 109);
    EXPECT_EQ(last->buttons[1]->messierID, 110);
    // The third place would be number 111, which does not exist; -1 marks it and its holder is
    // hidden, while the row keeps its three buttons.
    EXPECT_EQ(last->buttons[2]->messierID, -1);
    EXPECT_EQ(last->buttons[2]->sceneObject().name, "ButtonMessier_Empty");
    EXPECT_FALSE(last->buttons[2]->holder->activeSelf());

    // A tap selects the object and goes back.
    last->buttons[0]->ClickTrigger();
    EXPECT_EQ(engine->ui->screen(), engine->ui->sceneView.get());
    EXPECT_EQ(view->pointerEvents->GetElementSel().GetElementOrCreatedGroupKeyElement(), M(109));
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
