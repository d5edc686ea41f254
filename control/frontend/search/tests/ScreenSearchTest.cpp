// The search screen: base columns per view, categories opening their lists
// beside, the selected body opened and marked, picks handed to the find
// step or the planet menu, and the columns' row sizes.

#include "control/frontend/search/ControlUI_ScreenSearch.h"
#include "control/frontend/search/ControlUI_SearchManual.h"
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

#include <array>
#include "platform/text/TextComponents.h"

namespace CaelixControl::Tests {
namespace {

using D = ControlUI_SearchListCellData;
using DT = D::Type;
using LT = ControlUI_SearchList::Type;

// Tests the search screen as a row of columns over a fake search link. SetView picks the base
// column, and activating the screen opens and marks the way to the selected body. A picked
// category opens the next column, while a picked body or constellation goes to the link's find
// step and fires the close callback. Typed results take a separate entry, which may open the
// planet menu instead. The fixture only records the callbacks, so the screen stays open and a test
// can make several picks in a row.
class ScreenSearch : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    FakeSearchLink link;
    ControlUI_ScreenSearch* screen = nullptr;
    int closed = 0;
    std::vector<std::string> menus;

    void SetUp() override
    {
        Plat::Screen::SetResolution(1920, 1080);
        Plat::RegisterCoreComponents(host.registry());
        Plat::RegisterCanvasComponents(host.registry());
        Plat::RegisterTextComponents(host.registry());
        RegisterControlWidgetKitComponents(host.registry());
        RegisterControlSearchComponents(host.registry());
        Plat::SceneObject* canvas = Plat::SceneObject::Create("Canvas");
        canvas->AddComponent<Plat::Canvas>();
        auto* root = canvas->AddComponent<Plat::RectTransform>();
        screen = ControlUI_ScreenSearch::Create(*root);
        screen->onButtonClose = [this] { ++closed; };
        screen->onOpenPlanetMenu = [this](const std::string& b) { menus.push_back(b); };
        screen->sceneObject().SetActive(false);
        host.Step();
    }
    void TearDown() override { Plat::Screen::Reset(); }

    // The view is set first, so that activation already works on the right base column. A body of
    // -1 means the view has none.
    void Open(const std::string& view, int body = -1)
    {
        screen->SetView(view, body);
        screen->sceneObject().SetActive(true);
        host.Step(2);
    }
    // Returns a copy, so a result stays valid when the column is later replaced. Asking for a
    // column that is not open throws.
    std::vector<D> Column(std::size_t level) const { return screen->listsOpened.at(level)->data; }
    // The types in opening order, base column first.
    std::vector<LT> OpenTypes() const
    {
        std::vector<LT> out;
        for (const auto& l : screen->listsOpened) out.push_back(l->type);
        return out;
    }
};

TEST_F(ScreenSearch, BaseColumnsByView)
{
    Open("nightsky");
    EXPECT_EQ(Column(0), (std::vector<D>{{DT::SolarBody, 0},
                                         {DT::SolarBody, 2},
                                         {DT::Planets, -1},
                                         {DT::DwarfPlanets, -1},
                                         {DT::Comets, -1},
                                         {DT::Constellations, -1},
                                         {DT::Stars, -1}}));
    EXPECT_TRUE(screen->searchManualHolder->activeSelf());
    EXPECT_EQ(screen->listsOpened[0]->sceneObject().name, "BaseNightsky");

    // The screen is still open from the night sky, so this also checks a change of view in place.
    Open("starsNear");
    EXPECT_EQ(Column(0), (std::vector<D>{{DT::Stars, -1}}));
    EXPECT_FALSE(screen->searchManualHolder->activeSelf());

    // No frame is stepped here: SetView itself must have rebuilt the column by the time it
    // returns.
    const auto planetBase = [&](int body) {
        screen->SetView("planetSystem", body);
        return Column(0);
    };
    // The viewed body is listed directly and is also the key of its Moons category. The other
    // categories carry -1, as they belong to no body.
    EXPECT_EQ(planetBase(6), (std::vector<D>{{DT::SolarBody, 0},
                                             {DT::SolarBody, 6},
                                             {DT::Moons, 6},
                                             {DT::Planets, -1},
                                             {DT::Constellations, -1},
                                             {DT::Stars, -1}}));
    EXPECT_EQ(planetBase(1)[2], (D{DT::SolarBody, 2}));  // the Earth: its Moon directly
    // With no moon entry the list closes up, so Planets moves to index 2, where the moon or Moons
    // row would stand.
    EXPECT_EQ(planetBase(9)[2], (D{DT::Planets, -1}));    // Venus: no moon
    // One column per type, reused with the new key.
    int bases = 0;
    // Each comparison adds 0 or 1. Three bodies were viewed, yet one base column of this type may
    // exist.
    for (const auto& l : screen->lists) bases += l->type == LT::BasePlanetSystem;
    EXPECT_EQ(bases, 1);
}

TEST_F(ScreenSearch, TheSelectedBodyIsOpenedAndMarked)
{
    // Set before opening, as the path to the selection is opened on activation. Mars is not in the
    // night sky's base column, so its category has to be opened beside it.
    link.selected = 3;  // Mars
    Open("nightsky");
    ASSERT_EQ(OpenTypes(), (std::vector<LT>{LT::BaseNightsky, LT::Planets}));
    EXPECT_EQ(screen->listsOpened[0]->dataSel, (D{DT::Planets, -1}));
    EXPECT_EQ(screen->listsOpened[1]->dataSel, (D{DT::SolarBody, 3}));

    // Closing keeps only the base column, unmarked.
    screen->sceneObject().SetActive(false);
    EXPECT_EQ(OpenTypes(), (std::vector<LT>{LT::BaseNightsky}));
    EXPECT_EQ(screen->listsOpened[0]->dataSel, D::Empty);

    // Here the base column lists body 3 itself, so it is marked there and no second column opens.
    Open("planetSystem", 3);
    ASSERT_EQ(OpenTypes(), (std::vector<LT>{LT::BasePlanetSystem}));
    EXPECT_EQ(screen->listsOpened[0]->dataSel, (D{DT::SolarBody, 3}));
}

TEST_F(ScreenSearch, AMoonBehindAMoonsCategoryOpensItsPlanetsMoons)
{
    // The Moons category is keyed by the viewed moon, 7, not by its planet. The selected moon, 8,
    // must still be found behind it, so the column has to list the moons of the planet they share.
    screen->SetView("planetSystem", 7);  // Io is viewed: the key is Io's
    link.selected = 8;                   // Europa
    screen->sceneObject().SetActive(true);
    ASSERT_EQ(OpenTypes(), (std::vector<LT>{LT::BasePlanetSystem, LT::Moons}));
    EXPECT_EQ(screen->listsOpened[0]->dataSel, (D{DT::Moons, 7}));
    EXPECT_EQ(Column(1), (std::vector<D>{{DT::SolarBody, 7}, {DT::SolarBody, 8}}));
    EXPECT_EQ(screen->listsOpened[1]->dataSel, (D{DT::SolarBody, 8}));
}

TEST_F(ScreenSearch, InARightToLeftLanguageTheColumnsRunFromTheRight)
{
    Plat::Localization::Source source;
    source.name = "test-rtl";
    source.languages.push_back({"English", "en", {{"ui/sceneView/search", "Search"}}});
    source.languages.push_back({"Persian", "fa", {{"ui/sceneView/search", "\u062C\u0633\u062A\u062C\u0648"}}});
    auto& l10n = Plat::Localization::Instance();
    l10n.AddSource(std::move(source));
    // The x of one fixed corner is enough, as the columns are only compared with each other.
    const auto left = [](const Plat::SceneObject& o) {
        std::array<Plat::Vector3, 4> c;
        o.GetComponent<Plat::RectTransform>()->GetWorldCorners(c);
        return c[0].x;
    };
    // Selected so that two columns are open and their order can be compared.
    link.selected = 3;  // Mars: the base column and the planets beside it
    const struct {
        const char* language;
        bool rtl;
    } cases[] = {{"English", false}, {"Persian", true}, {"English", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        l10n.CurrentLanguage(c.language);
        Open("nightsky");
        ASSERT_EQ(OpenTypes(), (std::vector<LT>{LT::BaseNightsky, LT::Planets}));
        // The typed search at the reading side, the columns following it.
        EXPECT_FLOAT_EQ(screen->searchManualHolder->GetComponent<Plat::RectTransform>()->anchorMin().x,
                        c.rtl ? 1.0f : 0.0f);
        const float base = left(screen->listsOpened[0]->sceneObject());
        const float planets = left(screen->listsOpened[1]->sceneObject());
        const float manual = left(*screen->searchManualHolder);
        // Comparing with the flag checks both directions: typed search, base, planets from left to
        // right in English, and the reverse in Persian.
        EXPECT_EQ(planets < base, c.rtl);
        EXPECT_EQ(base < manual, c.rtl);
        EXPECT_EQ(screen->title->alignment(), c.rtl ? Plat::TextAlignment::Right : Plat::TextAlignment::Left);
        EXPECT_EQ(screen->title->rightToLeft(), c.rtl);
        screen->sceneObject().SetActive(false);
        host.Step();
    }
}

TEST_F(ScreenSearch, PicksOpenCategoriesOrFindAndClose)
{
    Open("heliocentric");
    // Calls the handler directly, so no row has to be laid out or clicked.
    screen->OnSearchButton({DT::Planets, -1});
    EXPECT_EQ(OpenTypes(), (std::vector<LT>{LT::BaseHeliocentric, LT::Planets}));
    screen->OnSearchButton({DT::Stars, -1});  // replaces the Planets column
    ASSERT_EQ(OpenTypes(), (std::vector<LT>{LT::BaseHeliocentric, LT::Stars}));
    const auto stars = Column(1);
    EXPECT_EQ(stars.size(), 100u);
    // The star with index 3 must be left out of the list.
    EXPECT_EQ(std::count(stars.begin(), stars.end(), D{DT::Star, 3}), 0);  // "Sol"
    // Opening categories does not count as a pick, so nothing has closed yet.
    EXPECT_EQ(closed, 0);

    screen->OnSearchButton({DT::SolarBody, 3});
    screen->OnSearchButton({DT::Constellation, 1});
    EXPECT_EQ(link.found, (std::vector<std::string>{"body Mars", "constellation 1"}));
    // One close for each of the two picks.
    EXPECT_EQ(closed, 2);

    // A typed result the view does not show opens its planet menu.
    link.bodies[8].shown = false;
    screen->OnSearchManual({SearchResult::Type::Body, 8, 0});
    EXPECT_EQ(menus, (std::vector<std::string>{"Europa"}));
    screen->OnSearchManual({SearchResult::Type::Body, 3, 0});
    EXPECT_EQ(link.found.back(), "body Mars");
    link.bodies[11].shown = false;  // a comet not shown: nothing
    screen->OnSearchManual({SearchResult::Type::Body, 11, 0});
    EXPECT_EQ(menus.size(), 1u);
    // All three typed picks close the screen, even the comet that opens nothing: 2 + 3 = 5.
    EXPECT_EQ(closed, 5);
}

TEST_F(ScreenSearch, HiddenBodiesAreNotListed)
{
    // Hidden is separate from shown: it takes the body out of the lists, so 3 is missing between 1
    // and 6 below.
    link.bodies[3].hidden = true;
    Open("heliocentric");
    screen->OnSearchButton({DT::Planets, -1});
    EXPECT_EQ(Column(1), (std::vector<D>{{DT::SolarBody, 1},
                                         {DT::SolarBody, 6},
                                         {DT::SolarBody, 9},
                                         {DT::SolarBody, 12},
                                         {DT::SolarBody, 14},
                                         {DT::SolarBody, 16}}));
}

TEST_F(ScreenSearch, FewRowsStretchOverTheColumnAndManyMakeRoomForTheScrollbar)
{
    Open("heliocentric");
    ControlUI_SearchList* column = screen->listsOpened[0].get();
    // Gives the column enough frames to measure its height and finish its reloads before the
    // height is read.
    host.Step(6);
    const float h = column->lastHeight;
    ASSERT_GT(h, 0.0f);
    Plat::RecycledScrollList& list = *column->scroller;
    // Only the data changes and the size is asked for directly. Three rows share the height
    // evenly, but none goes below 50.
    column->data.resize(3);
    EXPECT_FLOAT_EQ(column->CellSize(list, 0), std::max(50.0f, h / 3.0f));
    // A round height makes the share plain: 600 / 3 = 200, well above the least height of 50.
    column->lastHeight = 600.0f;
    EXPECT_FLOAT_EQ(column->CellSize(list, 0), 200.0f);
    // The measured height is put back, because the next part runs real frames on this column.
    column->lastHeight = h;

    // Forty rows at the least height of 50 need 2000, more than the column has, so the scrollbar
    // must appear.
    column->data.assign(40, D{DT::SolarBody, 1});
    // The data was replaced from outside, so the column is told to rebuild its rows on the next
    // frame.
    column->updateContent = true;
    host.Step();
    EXPECT_TRUE(column->scrollbarVisibile);
    EXPECT_TRUE(column->scrollbar->sceneObject().activeSelf());
    EXPECT_FLOAT_EQ(column->CellSize(list, 0), 50.0f);
    EXPECT_GT(list.cellCount(), 0);
    // Five reloads after the size change, then none.
    host.Step(6);
    // -1 is the resting value, reached once the repeated reloads have run out.
    EXPECT_EQ(column->updateSizeCount, -1);
}

}  // namespace
}  // namespace CaelixControl::Tests
