// The browse tree: the depth-first find with the moons column made on
// demand, sorting by localised name, the first column of each layout, the
// open path down to a selection, the clicks that open a column or act, and
// the texts of the cells.

#include "app/explore/SearchDataRoot.h"
#include "engine/Body.h"
#include "engine/View.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "sky/DSO.h"
#include "sky/StarsGroup.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "sky/SkyComponents.h"

namespace Caelix::SKV3::UI::Screens::Components::Search::Panels::Data {
namespace {

// The fixture builds a small hand-made scene and records what the browse tree reports. Init
// receives two callbacks: the first copies the list of open columns into columns and counts the
// call, the second collects the cells that act instead of opening a column. Tests drive root
// through SetStartingPoint or TriggerAction, then read columns, navigations and actions.
class SearchDataRootTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Stars::RegisterSkyComponents(host.registry());
        Plat::Localization& loc = Plat::Localization::Instance();
        // The localisation service is one shared instance, so terms left by another test would
        // change cell names and their sort order. TearDown clears it again for the same reason.
        loc.Clear();
        Plat::Localization::Source terms;
        terms.name = "test";
        // Only some objects have a term here. Mercury has none, and the comet sorting test relies
        // on its id being used as the name.
        terms.languages.push_back({"English",
                                   "en",
                                   {{"objects/list/comets/halley", "Halley"},
                                    {"objects/list/comets/encke", "Encke"},
                                    {"objects/list/planets/mars", "Mars"},
                                    {"objects/list/planets/mars/phobos", "Phobos"},
                                    {"objects/types/planet_plural", "Planets"},
                                    {"objects/types/moon_plural", "Moons"},
                                    {"objects/list/constellations/array0", "Andromeda"},
                                    {"objects/list/sun", "Sun"}}});
        loc.AddSource(std::move(terms));

        view = Plat::SceneObject::Create("View")->AddComponent<View>();
        // A reference, not a copy: the assignments below write straight into the view that Init
        // receives.
        View::ElementsCategorized& e = view->elementsAll;
        mercury = AddBody("mercury", Body::BodyType::Planet);
        earth = AddBody("earth", Body::BodyType::Planet);
        mars = AddBody("mars", Body::BodyType::Planet);
        jupiter = AddBody("jupiter", Body::BodyType::Planet);
        moon = AddBody("moon", Body::BodyType::Moon);
        phobos = AddBody("phobos", Body::BodyType::Moon);
        deimos = AddBody("deimos", Body::BodyType::Moon);
        io = AddBody("io", Body::BodyType::Moon);
        europa = AddBody("europa", Body::BodyType::Moon);
        ganymede = AddBody("ganymede", Body::BodyType::Moon);
        pluto = AddBody("pluto", Body::BodyType::Dwarf);
        // The order counts: the moons test takes cell 0 of the planets panel as a planet without
        // moons and cell 2 as one with moons, here Mercury and Mars.
        e.planets = {mercury, earth, mars, jupiter};
        e.dwarfs = {pluto};
        // Mercury gets no entry in this map, which is what makes it a planet without moons.
        // Jupiter has the most moons, three, and so decides the largest size of the moons column.
        e.moonsDict[earth] = {moon};
        e.moonsDict[mars] = {phobos, deimos};
        e.moonsDict[jupiter] = {io, europa, ganymede};
        // When the flag is off, halley and encke stay null and the comets list stays empty, so
        // tests of that setup must not use either pointer.
        if (withComets) {
            halley = AddBody("halley", Body::BodyType::Comet);
            encke = AddBody("encke", Body::BodyType::Comet);
            e.comets = {halley, encke};
        }
        galaxy = Plat::SceneObject::Create("milkyWay")->AddComponent<DeepSpace::Galaxy>();
        galaxy->id = "milkyWay";
        e.milkyWay = galaxy;
        stars = Plat::SceneObject::Create("Stars")->AddComponent<Stars::StarsGroup>();
        stars->id = "stars";
        e.starsGroup = stars;
        stars->constellations.data.constellations.resize(3);
        stars->constellations.data.Link();
        stars->constellations.data.nameSource = Stars::ConstellationsData::NameSource::Localized;
        for (auto& c : stars->constellations.data.constellations)
            c.localizedPath = "objects/list/constellations/array" + std::to_string(c.id);
        // Star indices run from 1 to primaryCount, so one more position is needed than there are
        // primary stars. With the default 40 there are 41 positions, indices 0 to 40; index 0 is
        // not a primary star and index 41 does not exist.
        stars->stars.data.starPositions.assign(static_cast<std::size_t>(primaryCount + 1), {1, 0, 0});
        for (int i = 1; i <= primaryCount; ++i) stars->stars.data.primaryStarIDs.push_back(i);

        // Init comes after the scene is filled, because some tests read the cells of the panels
        // right after SetUp without calling SetStartingPoint first.
        root.Init(
            *view,
            [this](std::vector<Panel*>& opened) {
                // Copies the pointers only. The list is replaced on each navigation, but the
                // panels it points to are the live ones, so their cells and selection marks show
                // the current state.
                columns = opened;
                ++navigations;
            },
            [this](Cell& c) { actions.push_back(&c); });
    }
    void TearDown() override { Plat::Localization::Instance().Clear(); }

    // Adds the body to the flat list and the id map only; the planets, dwarfs, moons and comets
    // lists are filled separately by SetUp. The view must already exist.
    Body* AddBody(const char* id, Body::BodyType type)
    {
        Body* b = Plat::SceneObject::Create(id)->AddComponent<Body>();
        b->id = id;
        b->type = type;
        view->elementsAll.bodies.push_back(b);
        view->elementsAll.bodyIDDict[id] = b;
        return b;
    }
    // Wraps an element's own target in the type that FindCell is called with.
    static Element::TargetIncludingConstellation T(Element* e)
    {
        return Element::TargetIncludingConstellation(e->selfTarget());
    }
    // Lists the cell types in column order, so that one comparison checks both the content and the
    // order of a whole column.
    static std::vector<Cell::Type> Types(const Panel& p)
    {
        std::vector<Cell::Type> out;
        for (const Cell* c : p.cells) out.push_back(c->type);
        return out;
    }
    // The selected cells of a column.
    static std::vector<const Cell*> Selected(const Panel& p)
    {
        std::vector<const Cell*> out;
        for (const Cell* c : p.cells)
            if (c->selected) out.push_back(c);
        return out;
    }
    // Returns the first cell that targets the element, or null when the column has none. The
    // night-sky check uses the null to show that the Earth is left out; callers that dereference
    // the result need the element to be present.
    const Cell* CellOf(const Panel& p, const Element* e)
    {
        for (const Cell* c : p.cells)
            if (c->elementTarget.GetElement() == e) return c;
        return nullptr;
    }

    // This flag and primaryCount are read while SetUp runs, so a derived fixture has to change
    // them before it calls the base SetUp.
    bool withComets = true;
    int primaryCount = 40;
    // Members are destroyed in reverse order, so root and the log capture go before the host.
    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    View* view = nullptr;
    // These pointers have no value until SetUp assigns them. The two comets below start as null
    // because SetUp may skip them.
    Body *mercury, *earth, *mars, *jupiter, *moon, *phobos, *deimos, *io, *europa, *ganymede, *pluto;
    Body* halley = nullptr;
    Body* encke = nullptr;
    DeepSpace::Galaxy* galaxy = nullptr;
    Stars::StarsGroup* stars = nullptr;
    Root root;
    std::vector<Panel*> columns;
    int navigations = 0;
    std::vector<Cell*> actions;
};

// One moons panel serves all planets. Searching the planets panel for a moon fills that panel for
// the moon's planet and links it to the planet's cell, so the search for Io leaves it on Jupiter
// and the next one, for Phobos, moves it to Mars.
TEST_F(SearchDataRootTest, FindingAMoonRefillsTheMoonsColumnForItsPlanetOnly)
{
    Panel& planets = *root.panelPlanets;
    PanelMoons& moons = *root.panelMoons;
    Cell* hit = planets.FindCell(Cell::Type::ElementTarget, T(io));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(moons.planet, jupiter);
    EXPECT_EQ(moons.parent, CellOf(planets, jupiter));
    hit = planets.FindCell(Cell::Type::ElementTarget, T(phobos));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->elementTarget.GetElement(), phobos);
    EXPECT_EQ(moons.planet, mars);
    EXPECT_EQ(moons.parent, CellOf(planets, mars));
    // Heading, Mars, heading, the moons; only the bodies are buttons.
    EXPECT_EQ(Types(moons), (std::vector<Cell::Type>{Cell::Type::Planet, Cell::Type::ElementTarget, Cell::Type::Moons,
                                                     Cell::Type::ElementTarget, Cell::Type::ElementTarget}));
    EXPECT_FALSE(moons.cells[0]->interactive);
    EXPECT_TRUE(moons.cells[1]->interactive);
    // The column now shows Mars with five cells, yet the maximum is that of the planet with the
    // most moons: two headings, the planet's own cell and three moons give 6.
    EXPECT_EQ(moons.cellsMax, 3 + 3);  // Jupiter's three moons
    // Asked for Mars again: the very same cells.
    const std::vector<Cell*> before = moons.cells;
    // The comparison below is of pointers, not of contents, so rebuilding equal cells would not
    // count as the same.
    moons.CreateGenericMoonCells(mars);
    EXPECT_EQ(moons.cells, before);
    // A planet without moons is not opened; the moons panel always holds objects.
    EXPECT_FALSE(moons.ValidOpenFor(*planets.cells[0]));
    EXPECT_TRUE(moons.ValidOpenFor(*planets.cells[2]));
    EXPECT_TRUE(planets.ContainsAnyElementTarget());
    Panel empty;
    EXPECT_FALSE(empty.ContainsAnyElementTarget());
    // The generic panel is never searched itself.
    EXPECT_EQ(moons.FindCell(Cell::Type::ElementTarget, T(phobos)), nullptr);
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Error, "generic panel should never be called FindCell()"));
}

TEST_F(SearchDataRootTest, CometsSortByLocalisedNameAndCellsWithoutBodyGoLast)
{
    Panel& comets = *root.panelComets;
    ASSERT_EQ(comets.cells.size(), 2u);
    // SetUp lists Halley before Encke, so this order shows that the panel was already sorted by
    // name when it was filled.
    EXPECT_EQ(comets.cells[0]->elementTarget.GetElement(), encke);
    EXPECT_EQ(comets.cells[1]->elementTarget.GetElement(), halley);
    // The galaxy is an element but not a body. It is added before Mercury, so the sort has to swap
    // the two.
    comets.AddCell(true, static_cast<Element*>(galaxy));
    comets.AddCell(true, static_cast<Element*>(mercury));  // its id stands for the missing term
    comets.SortCellsByLocalizedNames();
    EXPECT_EQ(comets.cells[0]->elementTarget.GetElement(), encke);
    EXPECT_EQ(comets.cells[2]->elementTarget.GetElement(), mercury);
    EXPECT_EQ(comets.cells[3]->elementTarget.GetElement(), galaxy);
}

TEST_F(SearchDataRootTest, TheLayoutsListTheirFirstColumn)
{
    using CT = Cell::Type;
    root.SetStartingPoint(Root::Type::SolarSystem, nullptr);
    ASSERT_EQ(columns.size(), 1u);
    // The root is itself a panel and serves as the first column; with nothing selected no other
    // column opens.
    EXPECT_EQ(columns[0], &root);
    // The Messier category is left out: this scene has no Messier object.
    std::vector<const Cell*> expect = {root.cellSun,           root.cellPlanets,        root.cellDwarfs,
                                       root.cellComets,        root.cellConstellations, root.cellMajorStars,
                                       root.cellGalacticCenter};
    // The cells are copied into a vector of const pointers because vectors of different element
    // types cannot be compared.
    EXPECT_EQ(std::vector<const Cell*>(root.cells.begin(), root.cells.end()), expect);
    // The planets cell is shared between layouts and its child panel changes with them: the full
    // list here, the one without the Earth in the night sky. Each layout therefore has to set the
    // link again.
    EXPECT_EQ(root.cellPlanets->child, root.panelPlanets.get());
    // Same type again: the same cells, only the path moves.
    const std::vector<Cell*> cells = root.cells;
    root.SetStartingPoint(Root::Type::SolarSystem, Element::Target(mars));
    EXPECT_EQ(root.cells, cells);

    root.SetStartingPoint(Root::Type::Nightsky, nullptr);
    EXPECT_EQ(root.cells[1], root.cellMoon);
    EXPECT_EQ(root.cellPlanets->child, root.panelPlanetsWithoutEarth.get());
    EXPECT_EQ(CellOf(*root.panelPlanetsWithoutEarth, earth), nullptr);

    // The far layouts list the whole planets list again (the Earth was
    // missing there after a night-sky visit).
    for (Root::Type far : {Root::Type::StarSystem, Root::Type::NearStars, Root::Type::Galaxy}) {
        // Going back to the night sky in each round puts the shorter planets list in place again.
        // Without it, only the first far layout would have a link to restore.
        root.SetStartingPoint(Root::Type::Nightsky, nullptr);
        root.SetStartingPoint(far, nullptr);
        EXPECT_EQ(Types(root), (std::vector<CT>{CT::SolarSystem, CT::MajorStars, CT::ElementTarget}));
        EXPECT_EQ(root.cellPlanets->child, root.panelPlanets.get());
    }
    EXPECT_EQ(root.panelMajorStars->cells.size(), 40u);
}

// The calls run one after another on the same root, so each also checks that the marks and opened
// flags of the previous path are gone. Comparing the whole list of selected cells proves that
// nothing else in the column is still marked.
TEST_F(SearchDataRootTest, SelectionsOpenThePathDownToThem)
{
    // Phobos, solar system: root (planets), planets (Mars), moons of Mars (Phobos).
    root.SetStartingPoint(Root::Type::SolarSystem, Element::Target(phobos));
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0], &root);
    EXPECT_EQ(Selected(root), (std::vector<const Cell*>{root.cellPlanets}));
    EXPECT_EQ(columns[1], root.panelPlanets.get());
    EXPECT_EQ(Selected(*columns[1]), (std::vector<const Cell*>{CellOf(*columns[1], mars)}));
    EXPECT_EQ(columns[2], root.panelMoons.get());
    EXPECT_EQ(Selected(*columns[2]), (std::vector<const Cell*>{CellOf(*columns[2], phobos)}));
    EXPECT_TRUE(root.opened && columns[1]->opened && columns[2]->opened);

    // The Moon in the night sky: the root's own Moon cell, nothing else open.
    root.SetStartingPoint(Root::Type::Nightsky, Element::Target(moon));
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(Selected(root), (std::vector<const Cell*>{root.cellMoon}));
    // The Phobos selection above opened this panel, so the flag must have been reset.
    EXPECT_FALSE(root.panelMoons->opened);
    EXPECT_FALSE(root.panelPlanetsWithoutEarth->opened);

    // Mars from a star system: four columns, the moons column of Mars with
    // nothing selected.
    root.SetStartingPoint(Root::Type::StarSystem, Element::Target(mars));
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(Selected(root), (std::vector<const Cell*>{root.cellSolarSystem}));
    EXPECT_EQ(columns[1], root.panelSolarSystem.get());
    EXPECT_EQ(Selected(*columns[1]), (std::vector<const Cell*>{root.cellPlanets}));
    EXPECT_EQ(Selected(*columns[2]), (std::vector<const Cell*>{CellOf(*columns[2], mars)}));
    EXPECT_EQ(columns[3], root.panelMoons.get());
    // The column has an entry for Mars itself, but the mark stays on the cell in the planets
    // column.
    EXPECT_TRUE(Selected(*columns[3]).empty());

    // Mercury has no moons: two columns.
    root.SetStartingPoint(Root::Type::SolarSystem, Element::Target(mercury));
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(Selected(*columns[1]), (std::vector<const Cell*>{CellOf(*columns[1], mercury)}));

    // A star of the major-stars panel; one outside it (none here) and an
    // object the tree does not hold open the root alone.
    root.SetStartingPoint(Root::Type::SolarSystem, Element::Target(stars, 7));
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[1], root.panelMajorStars.get());
    const int before = navigations;
    root.SetStartingPoint(Root::Type::SolarSystem, Element::Target(stars, 41));
    // Star 41 is one past the last primary star, 40. The count shows that the callback still ran,
    // exactly once, for a target that was not found.
    EXPECT_EQ(navigations, before + 1);
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_TRUE(Selected(root).empty());

    // A selected constellation of the star field selects its cell.
    stars->constellations.constellationIDSel = 2;
    // The target passed is that of the whole star group; the constellation comes from the id set
    // just before, so that assignment has to come first. Ids 0 to 2 match the cell positions, so
    // id 2 selects cell 2.
    root.SetStartingPoint(Root::Type::SolarSystem, stars->selfTarget());
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[1], root.panelConstellations.get());
    ASSERT_EQ(Selected(*columns[1]).size(), 1u);
    EXPECT_EQ(Selected(*columns[1])[0], columns[1]->cells[2]);
}

// In these cases a click either opens a column, seen in columns, or acts, seen in actions. The
// actions list is never emptied here, so its size grows by one with each acting click.
TEST_F(SearchDataRootTest, ClicksOpenColumnsOrAct)
{
    root.SetStartingPoint(Root::Type::SolarSystem, nullptr);
    root.cellPlanets->TriggerAction();
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_TRUE(actions.empty());
    // A planet with moons opens its moons column and selects nothing in the scene.
    Cell* marsCell = const_cast<Cell*>(CellOf(*root.panelPlanets, mars));
    // The helper returns a const pointer, hence the cast: triggering a cell needs a mutable one.
    marsCell->TriggerAction();
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_TRUE(actions.empty());
    // The planet's own entry in its moons column acts, as does Mercury.
    root.panelMoons->cells[1]->TriggerAction();
    // Cell 1 follows the heading in cell 0. The cell of Mars in the planets column only opens its
    // moons, so this entry is the one that reaches the planet itself.
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0]->elementTarget.GetElement(), mars);
    const_cast<Cell*>(CellOf(*root.panelPlanets, mercury))->TriggerAction();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[1]->elementTarget.GetElement(), mercury);
}

TEST_F(SearchDataRootTest, CellTextsComeFromTermsAndNames)
{
    EXPECT_EQ(Root::GetLocalizedCellTopic(*root.cellPlanets), "Planets");
    EXPECT_EQ(Root::GetLocalizedCellTopic(*CellOf(*root.panelComets, halley)), "Halley");
    EXPECT_EQ(Root::GetLocalizedCellTopic(*root.cellSun), "Sun");
    EXPECT_EQ(Root::GetLocalizedCellTopic(*root.panelConstellations->cells[0]), "Andromeda");
    Cell none;
    EXPECT_EQ(Root::GetLocalizedCellTopic(none), "");
    // A cell with no type and no target gives an empty text and an error in the log.
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Error, "could not find cell name : cell[(None)]"));
    // A cell outside any tree still gives its text and logs the missing root.
    Cell loose(true, Cell::Type::Moons);
    EXPECT_EQ(loose.GetLocalizedTopic(), "Moons");
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Error, "root not found"));
    EXPECT_EQ(root.cellPlanets->ToString(), "(Planets)");
}

class SearchDataRootWithoutCometsTest : public SearchDataRootTest {
protected:
    void SetUp() override
    {
        withComets = false;
        primaryCount = 5000;
        // Runs last because the base SetUp reads both settings; set afterwards, they would change
        // nothing.
        SearchDataRootTest::SetUp();
    }
};

TEST_F(SearchDataRootWithoutCometsTest, EmptyCategoriesAreLeftOutAndTheMajorStarsStopAtAHundred)
{
    root.SetStartingPoint(Root::Type::SolarSystem, nullptr);
    for (const Cell* c : root.cells) EXPECT_NE(c, root.cellComets);
    // The loop above would also pass on an empty list, so this makes sure that the other
    // categories are still there.
    EXPECT_NE(std::find(root.cells.begin(), root.cells.end(), root.cellPlanets), root.cells.end());
    // The fixture supplies 5000 primary stars, and the panel takes 100 of them; the default 40 are
    // all listed.
    EXPECT_EQ(root.panelMajorStars->cells.size(), 100u);
}

}  // namespace
}  // namespace Caelix::SKV3::UI::Screens::Components::Search::Panels::Data
