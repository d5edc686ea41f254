// The four views' display switches: keys, defaults and the reset from any
// state, what each switch does to the scene while its view is attached, and
// the ripples of the master, radio and shared (cross-view) groups.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "control/render/sky/StarsList.h"
#include "control/viewoptions/tests/OptionsFixture.h"
#include "platform/sensors/Gyroscope.h"

namespace {

using namespace CaelixControl;
using CaelixControl::Testing::OptionsScene;
using GridType = NightskyGrid::Type;

// Keeps the order of the options list, so comparing the result checks the order as well as the
// names.
std::vector<std::string> Keys(const Options& set)
{
    std::vector<std::string> keys;
    for (const Options::Value* v : set.options) keys.push_back(v->name);
    return keys;
}

// Sorted and without order, so this checks only which switches are on; the order is left to Keys.
std::set<std::string> OnKeys(const Options& set)
{
    std::set<std::string> on;
    for (const Options::Value* v : set.options)
        if (v->v()) on.insert(v->name);
    return on;
}

// Saving and re-sending both walk the options list, so moving a key here means that the order of
// the set itself has changed.
const std::vector<std::string> kHeliocentricKeys{
    "sizes_large",          "show_planets",           "show_planet_names",         "show_planet_orbits",
    "show_dwarfPlanets",    "show_dwarfPlanet_names", "show_dwarfPlanet_orbits",   "show_comets",
    "show_comet_names",     "show_comet_trajs",       "show_constellations",       "show_constellation_names",
    "show_constellation_lines", "show_star_names",    "show_asteroidBelt",         "show_groundGrid",
    "show_screenTopics",    "constellation_names_latin", "selectable_constellations", "selectable_stars"};
const std::vector<std::string> kNightskyKeys{
    "orientation_device",   "show_planets",         "show_planet_names",        "show_dwarfPlanets",
    "show_dwarfPlanet_names", "show_comets",        "show_comet_names",         "show_constellations",
    "show_constellation_names", "show_constellation_lines", "show_star_names",  "show_screenTopics",
    "show_line_azimutal",   "show_line_equatorial", "show_line_ecliptic",       "show_grid_azimutal",
    "show_grid_equatorial", "show_grid_ecliptic",   "show_groundAndAtmosphere", "constellation_names_latin",
    "selectable_constellations", "selectable_stars"};
const std::vector<std::string> kPlanetSystemKeys{
    "sizes_large",         "show_moons",          "show_moon_names",          "show_moon_orbits",
    "show_planets",        "show_planet_names",   "show_constellations",      "show_constellation_names",
    "show_constellation_lines", "show_star_names", "show_groundGrid",         "constellation_names_latin",
    "selectable_constellations", "selectable_stars"};
const std::vector<std::string> kStarsNearKeys{
    "show_constellation_lines", "show_constellation_lines_local", "show_majorstars", "show_majorstars_names",
    "show_majorstars_lines",    "show_groundGrid",                "show_screenTopics", "selectable_stars"};

// Off by default are the comet names and trajectories, the constellation and star names, the Latin
// names and both selectable switches.
const std::set<std::string> kHeliocentricOn{
    "sizes_large",       "show_planets",        "show_planet_names",       "show_planet_orbits",
    "show_dwarfPlanets", "show_dwarfPlanet_names", "show_dwarfPlanet_orbits", "show_comets",
    "show_constellations", "show_constellation_lines", "show_asteroidBelt", "show_groundGrid",
    "show_screenTopics"};
// Without an orientation sensor (the desktop) orientation_device is off.
const std::set<std::string> kNightskyOn{
    "show_planets",       "show_planet_names",        "show_dwarfPlanets", "show_dwarfPlanet_names",
    "show_comets",        "show_constellations",      "show_constellation_lines", "show_screenTopics",
    "show_groundAndAtmosphere"};
// The same key can have another default in another set: show_planet_names is off here but on in
// the heliocentric and night sky sets.
const std::set<std::string> kPlanetSystemOn{"show_moons",          "show_moon_names",          "show_moon_orbits",
                                            "show_planets",        "show_constellations",      "show_constellation_lines",
                                            "show_groundGrid"};
// show_constellation_lines_local has to be off here, since it and show_majorstars_lines exclude
// each other.
const std::set<std::string> kStarsNearOn{"show_constellation_lines", "show_majorstars", "show_majorstars_names",
                                         "show_majorstars_lines",    "show_groundGrid", "show_screenTopics"};

// Compares the complete set of switches that are on, so an extra one fails just as a missing one
// does.
void ExpectDefaults(const OptionsScene& f)
{
    EXPECT_EQ(OnKeys(*f.h), kHeliocentricOn);
    EXPECT_EQ(OnKeys(*f.n), kNightskyOn);
    EXPECT_EQ(OnKeys(*f.p), kPlanetSystemOn);
    EXPECT_EQ(OnKeys(*f.s), kStarsNearOn);
}

// Checks the structure first, then the values that the fixture's own reset has left.
TEST(ViewOptionSets, EachSetListsItsSwitchesInOrderAndTheSixteenSharedSettingsAreBuilt)
{
    OptionsScene f;
    EXPECT_EQ(Keys(*f.h), kHeliocentricKeys);
    EXPECT_EQ(Keys(*f.n), kNightskyKeys);
    EXPECT_EQ(Keys(*f.p), kPlanetSystemKeys);
    EXPECT_EQ(Keys(*f.s), kStarsNearKeys);
    // Sharing does not simply follow equal keys: the heliocentric show_planets, for example, is
    // tied to show_moons of the planet system.
    EXPECT_EQ(f.all->combined.size(), 16u);
    ExpectDefaults(f);
}

// Scrambles all switches, resets once and compares. A single pass of the reset has to be enough,
// although each assignment may ripple through master, radio and shared groups and undo one made
// before it.
TEST(ViewOptionSets, ResetReachesEveryDefaultFromAnyState)
{
    OptionsScene f;
    // The fixed seed makes every run go through the same states, so a failing round can be
    // repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        // Half the rounds with a view attached, so handlers that set other
        // switches (the Latin names turning the names on) take part.
        Options* attached[] = {nullptr, f.h, f.n, f.p, f.s};
        // Round 7 gives 7 % 5 = 2 and attaches the night sky. Index 0 attaches nothing new, so
        // round 5 still runs with the near stars attached in round 4.
        if (Options* a = attached[round % 5]) f.Attach(*a);
        // Later assignments can change earlier switches through the groups, so the result is a
        // state the groups allow, not one random bit for each switch.
        for (Options* set : std::vector<Options*>{f.h, f.n, f.p, f.s})
            for (Options::Value* v : set->options) v->v(random() % 2 == 0);
        f.all->ResetDefaults();
        // Adds the round number to any failure that ExpectDefaults reports.
        SCOPED_TRACE(round);
        ExpectDefaults(f);
    }
}

// One switch and what in the scene shows it while the set is attached.
struct SceneCase {
    const char* key;
    // Must give the same answer as the switch in both positions; a check that only holds for on
    // would fail the middle step of the helper.
    std::function<bool(OptionsScene&)> shown;
};

// Takes each switch from its default to the opposite and back, comparing the scene with the switch
// at every stop. A switch that starts on is seen as true, false, true, so both directions are
// covered whatever the default is.
void ExpectEachSwitchMovesTheScene(OptionsScene& f, Options& set, const std::vector<SceneCase>& cases)
{
    for (const SceneCase& c : cases) {
        SCOPED_TRACE(c.key);
        // Every case starts from the defaults, so ripples of the previous switch, such as a master
        // it turned off, can't leak into this one.
        f.all->ResetDefaults();
        f.Attach(set);
        Options::Value* value = set.Find(c.key);
        // Leaves only this helper when it fails: the remaining cases are skipped, but the calling
        // test goes on after the call.
        ASSERT_NE(value, nullptr);
        const bool initial = value->v();
        // Nothing has been changed since Attach, so this checks the values it sent. It matters for
        // switches that start on, which no later call would report before the first flip.
        EXPECT_EQ(c.shown(f), initial);
        value->v(!initial);
        EXPECT_EQ(c.shown(f), !initial);
        value->v(initial);
        EXPECT_EQ(c.shown(f), initial);
    }
}

// Looks for the key before reading it, since at() throws on a missing one. A hook that was never
// called therefore reads as false, so an expected false alone does not prove that the hook ran.
bool Seen(OptionsScene& f, const char* key) { return f.seen.count(key) && f.seen.at(key); }

// Covers all twenty switches of the set, so a new switch needs a row here as well as in the key
// list.
TEST(ViewOptionSets, EveryHeliocentricSwitchActsOnTheScene)
{
    OptionsScene f;
    // show_constellations is watched through the lines, which are its child that is on by default:
    // they go off with the master and return with it. The names would not do, as they are off by
    // default and stay off.
    ExpectEachSwitchMovesTheScene(
        f, *f.h,
        {{"sizes_large", [](OptionsScene& f) { return Seen(f, "h.sizes"); }},
         {"show_planets", [](OptionsScene& f) { return f.earth->active && f.mars->active; }},
         {"show_planet_names", [](OptionsScene& f) { return Seen(f, "labels.sun") && Seen(f, "labels.planets"); }},
         {"show_planet_orbits", [](OptionsScene& f) { return f.Orbit("Earth") && f.Orbit("Mars"); }},
         {"show_dwarfPlanets", [](OptionsScene& f) { return f.pluto->active; }},
         {"show_dwarfPlanet_names", [](OptionsScene& f) { return Seen(f, "labels.dwarfs"); }},
         {"show_dwarfPlanet_orbits", [](OptionsScene& f) { return f.Orbit("Pluto"); }},
         {"show_comets", [](OptionsScene& f) { return f.comet->active; }},
         {"show_comet_names", [](OptionsScene& f) { return Seen(f, "labels.comets"); }},
         {"show_comet_trajs", [](OptionsScene& f) { return f.Orbit("Halley"); }},
         {"show_constellations", [](OptionsScene& f) { return Seen(f, "constellationLines"); }},
         {"show_constellation_names", [](OptionsScene& f) { return Seen(f, "constellationNames"); }},
         {"show_constellation_lines", [](OptionsScene& f) { return Seen(f, "constellationLines"); }},
         {"show_star_names", [](OptionsScene& f) { return Seen(f, "starNames"); }},
         {"show_asteroidBelt", [](OptionsScene& f) { return Seen(f, "belts"); }},
         {"show_groundGrid", [](OptionsScene& f) { return Seen(f, "h.groundGrid"); }},
         {"show_screenTopics", [](OptionsScene& f) { return Seen(f, "h.screenTopics"); }},
         {"constellation_names_latin", [](OptionsScene& f) { return Seen(f, "latin"); }},
         {"selectable_constellations", [](OptionsScene& f) { return Seen(f, "constellationsPickable"); }},
         {"selectable_stars", [](OptionsScene& f) { return Seen(f, "starsPickable"); }}});
    // The Sun and the moons are no planets.
    f.h->show_planets.v(false);
    // Earth and Mars are hidden at this point. The Moon is a child object of Earth, so its own
    // flag has to be read to see that the switch left it alone.
    EXPECT_TRUE(f.sun->active);
    EXPECT_TRUE(f.moon->active);
}

// Runs every switch except orientation_device, which cannot follow the pattern: without a sensor,
// turning it on leaves the camera's device control off. OrientationFollowsTheDevicesSensor covers
// it.
TEST(ViewOptionSets, EveryNightskySwitchActsOnTheScene)
{
    OptionsScene f;
    // Planets are judged by Mars alone, because Earth is the observer's body and stays visible.
    // The azimuthal grid is expected as SphereTop since the ground is on by default; the other two
    // grids are full spheres.
    ExpectEachSwitchMovesTheScene(
        f, *f.n,
        {{"show_planets", [](OptionsScene& f) { return f.mars->active; }},
         {"show_planet_names",
          [](OptionsScene& f) {
              // One switch drives three kinds of label here, so moon names go with the planet
              // names, unlike in the heliocentric view.
              return Seen(f, "labels.sun") && Seen(f, "labels.planets") && Seen(f, "labels.moons");
          }},
         {"show_dwarfPlanets", [](OptionsScene& f) { return f.pluto->active; }},
         {"show_dwarfPlanet_names", [](OptionsScene& f) { return Seen(f, "labels.dwarfs"); }},
         {"show_comets", [](OptionsScene& f) { return f.comet->active; }},
         {"show_comet_names", [](OptionsScene& f) { return Seen(f, "labels.comets"); }},
         {"show_constellations", [](OptionsScene& f) { return Seen(f, "constellationLines"); }},
         {"show_constellation_names", [](OptionsScene& f) { return Seen(f, "constellationNames"); }},
         {"show_constellation_lines", [](OptionsScene& f) { return Seen(f, "constellationLines"); }},
         {"show_star_names", [](OptionsScene& f) { return Seen(f, "starNames"); }},
         {"show_screenTopics", [](OptionsScene& f) { return Seen(f, "n.screenTopics"); }},
         {"show_line_azimutal",
          [](OptionsScene& f) { return f.n->view.gridAzimutal->type == GridType::CircleBase; }},
         {"show_line_equatorial",
          [](OptionsScene& f) { return f.n->view.gridEquatorial->type == GridType::CircleBase; }},
         {"show_line_ecliptic", [](OptionsScene& f) { return f.n->view.gridEcliptic->type == GridType::CircleBase; }},
         {"show_grid_azimutal", [](OptionsScene& f) { return f.n->view.gridAzimutal->type == GridType::SphereTop; }},
         {"show_grid_equatorial",
          [](OptionsScene& f) { return f.n->view.gridEquatorial->type == GridType::SphereFull; }},
         {"show_grid_ecliptic", [](OptionsScene& f) { return f.n->view.gridEcliptic->type == GridType::SphereFull; }},
         {"show_groundAndAtmosphere", [](OptionsScene& f) { return Seen(f, "n.ground"); }},
         {"constellation_names_latin", [](OptionsScene& f) { return Seen(f, "latin"); }},
         {"selectable_constellations", [](OptionsScene& f) { return Seen(f, "constellationsPickable"); }},
         {"selectable_stars", [](OptionsScene& f) { return Seen(f, "starsPickable"); }}});
    // The observer's own planet stays.
    f.n->show_planets.v(false);
    // Makes sure that the switch really took effect, so that Earth staying visible means
    // something.
    EXPECT_FALSE(f.mars->active);
    EXPECT_TRUE(f.earth->active);
}

// All fourteen switches of the set are run, followed by the two special treatments of the planet
// in the centre.
TEST(ViewOptionSets, EveryPlanetSystemSwitchActsOnTheScene)
{
    OptionsScene f;
    // Mars stands for the planets again: Earth is the planet this view is centred on and would not
    // go off.
    ExpectEachSwitchMovesTheScene(
        f, *f.p,
        {{"sizes_large", [](OptionsScene& f) { return Seen(f, "p.sizes"); }},
         {"show_moons", [](OptionsScene& f) { return f.moon->active; }},
         {"show_moon_names", [](OptionsScene& f) { return Seen(f, "labels.moons"); }},
         {"show_moon_orbits", [](OptionsScene& f) { return f.Orbit("Moon"); }},
         {"show_planets", [](OptionsScene& f) { return f.mars->active; }},
         {"show_planet_names", [](OptionsScene& f) { return Seen(f, "labels.planets") && Seen(f, "labels.sun"); }},
         {"show_constellations", [](OptionsScene& f) { return Seen(f, "constellationLines"); }},
         {"show_constellation_names", [](OptionsScene& f) { return Seen(f, "constellationNames"); }},
         {"show_constellation_lines", [](OptionsScene& f) { return Seen(f, "constellationLines"); }},
         {"show_star_names", [](OptionsScene& f) { return Seen(f, "starNames"); }},
         {"show_groundGrid", [](OptionsScene& f) { return Seen(f, "p.groundGrid"); }},
         {"constellation_names_latin", [](OptionsScene& f) { return Seen(f, "latin"); }},
         {"selectable_constellations", [](OptionsScene& f) { return Seen(f, "constellationsPickable"); }},
         {"selectable_stars", [](OptionsScene& f) { return Seen(f, "starsPickable"); }}});
    // The system's planet stays; its own label is forced while either kind
    // of name is shown.
    f.p->show_planets.v(false);
    EXPECT_TRUE(f.earth->active);
    f.p->show_moon_names.v(false);
    // Moon names are on and planet names off by default, so turning off the moon names leaves
    // neither kind, and Earth's forced label goes.
    EXPECT_FALSE(Seen(f, "force.Earth"));
    f.p->show_planet_names.v(true);
    // Planet names alone are enough to bring the forced label back, with the moon names still off.
    EXPECT_TRUE(Seen(f, "force.Earth"));
}

// All eight switches of the set are run. This view has its own hook for constellation lines, which
// reports the global and the local kind separately.
TEST(ViewOptionSets, EveryNearStarsSwitchActsOnTheScene)
{
    OptionsScene f;
    // show_majorstars is judged by the star lines, a child that is on by default, so it shares its
    // check with show_majorstars_lines.
    ExpectEachSwitchMovesTheScene(
        f, *f.s,
        {{"show_constellation_lines", [](OptionsScene& f) { return Seen(f, "s.linesGlobal"); }},
         {"show_constellation_lines_local", [](OptionsScene& f) { return Seen(f, "s.linesLocal"); }},
         {"show_majorstars", [](OptionsScene& f) { return Seen(f, "s.starLinesLines"); }},
         {"show_majorstars_names",
          [](OptionsScene& f) { return Seen(f, "starNames") && Seen(f, "labels.sun") && Seen(f, "s.starLinesTopics"); }},
         {"show_majorstars_lines", [](OptionsScene& f) { return Seen(f, "s.starLinesLines"); }},
         {"show_groundGrid", [](OptionsScene& f) { return Seen(f, "s.groundGrid"); }},
         {"show_screenTopics", [](OptionsScene& f) { return Seen(f, "s.screenTopics"); }},
         {"selectable_stars", [](OptionsScene& f) { return Seen(f, "starsPickable") && Seen(f, "bodiesSelectable"); }}});
    // The star names leave only the Sun's label among the body labels.
    f.s->show_majorstars_names.v(true);
    // The names are on by default and setting an unchanged value sends nothing, so this reads what
    // Attach has sent.
    EXPECT_FALSE(Seen(f, "labels.planets"));
    // Either kind of constellation line keeps the lines on.
    f.s->show_constellation_lines.v(false);
    f.s->show_constellation_lines_local.v(true);
    // The hook was last told global false and local true, which the fixture records as false ||
    // true.
    EXPECT_TRUE(Seen(f, "s.lines"));
}

// Separates the two effects of a switch: handlers that move the scene come and go with the
// attachment, while the links between the sets stay in place.
TEST(ViewOptionSets, ADetachedSetKeepsItsValuesButMovesNothing)
{
    OptionsScene f;
    // Attached once, so that the comet has been told to be on before the set is let go.
    f.Attach(*f.h);
    f.h->RemoveListeners();
    f.h->show_comets.v(false);
    // Still holds the state sent while attached; nobody has told the comet that the switch went
    // off.
    EXPECT_TRUE(f.comet->active);
    EXPECT_FALSE(f.n->show_comets.v());  // the shared setting still follows
    // Attaching twice runs each handler once.
    f.h->AddListeners();
    // The second call must not register the handlers again, or the single removal below would
    // leave one behind.
    f.h->AddListeners();
    f.h->RemoveListeners();
    f.h->show_comets.v(true);
    EXPECT_TRUE(f.comet->active);
    // The comet was never told to go off, so its state can't show a leftover handler; the count of
    // zero does.
    EXPECT_EQ(f.h->show_comets.changeBool.Count(), 0u);
}

// Follows one switch through all three mechanisms: the master turns off its own children, the
// shared groups carry the change to the other sets, and the handlers of the attached view move the
// bodies and orbit lines.
TEST(ViewOptionSetsRipples, PlanetsOffInOneViewTurnsThemOffInTheOthers)
{
    OptionsScene f;
    f.Attach(*f.h);
    f.h->show_planets.v(false);
    EXPECT_FALSE(f.h->show_planet_names.v());
    EXPECT_FALSE(f.h->show_planet_orbits.v());
    EXPECT_FALSE(f.earth->active);
    EXPECT_FALSE(f.Orbit("Earth"));
    EXPECT_FALSE(f.n->show_planets.v());
    // The heliocentric planets are shared with the moons of the planet system, not with the switch
    // of the same name there.
    EXPECT_FALSE(f.p->show_moons.v());

    // Back on from the night sky: the masters return, the heliocentric
    // children come back as remembered, but the children that went off
    // through the shared names and orbits stay off.
    f.n->show_planets.v(true);
    EXPECT_TRUE(f.h->show_planets.v());
    EXPECT_TRUE(f.p->show_moons.v());
    // The heliocentric master goes on through the shared group here, and its children still return
    // as they were before it went off.
    EXPECT_TRUE(f.h->show_planet_names.v());
    EXPECT_TRUE(f.h->show_planet_orbits.v());
    // The heliocentric names return while show_planets is being carried over, and a change caused
    // by a carry is not carried on. The shared names therefore don't reach the night sky, nor the
    // names and orbits the planet system.
    EXPECT_FALSE(f.n->show_planet_names.v());
    EXPECT_FALSE(f.p->show_moon_names.v());
    EXPECT_FALSE(f.p->show_moon_orbits.v());
}

// Turns off a child instead of the master. The names are already off by default, so the lines are
// the last child that is on, and their going off takes the master with them.
TEST(ViewOptionSetsRipples, ConstellationLinesOffTakesTheMastersAndReturnsBothChildren)
{
    // No view is attached, so only the switches are tested, not the scene.
    OptionsScene f;
    f.h->show_constellation_lines.v(false);
    EXPECT_FALSE(f.h->show_constellations.v());
    EXPECT_FALSE(f.n->show_constellations.v());
    EXPECT_FALSE(f.n->show_constellation_lines.v());
    // The near stars set has no show_constellations, so it takes part through the shared lines
    // alone.
    EXPECT_FALSE(f.s->show_constellation_lines.v());

    f.h->show_constellations.v(true);
    // With the master turned off by its last child there is no useful selection to restore, so
    // every child comes on. That includes the names, which were off before the test began.
    for (Options::Value* v : {&f.h->show_constellation_names, &f.h->show_constellation_lines,
                              &f.n->show_constellation_names, &f.n->show_constellation_lines}) {
        SCOPED_TRACE(v->name);
        EXPECT_TRUE(v->v());
    }
}

// The counterpart of the test above: here the master itself is turned off while the lines are on
// and the names off, and exactly that selection returns.
TEST(ViewOptionSetsRipples, ConstellationsOffAndOnRestoreTheDefaultChildren)
{
    OptionsScene f;
    f.h->show_constellations.v(false);
    EXPECT_FALSE(f.h->show_constellation_lines.v());
    f.h->show_constellations.v(true);
    EXPECT_TRUE(f.h->show_constellation_lines.v());
    EXPECT_FALSE(f.h->show_constellation_names.v());
}

// Each sky grid object serves two switches, a line and a full grid. The three grids exclude one
// another, while the lines are independent, so the type of each object has to be worked out from
// both of its switches.
TEST(ViewOptionSetsRipples, SkyGridsAreOneAtATimeAndTheHorizonLineStays)
{
    OptionsScene f;
    f.Attach(*f.n);
    f.n->show_line_azimutal.v(true);
    f.n->show_grid_azimutal.v(true);
    // Line and grid of the same system are both on, and the grid decides the type; it is the upper
    // half because the ground is shown.
    EXPECT_EQ(f.n->view.gridAzimutal->type, GridType::SphereTop);
    EXPECT_TRUE(f.n->view.gridAzimutal->linesCreatePending);

    f.n->show_grid_equatorial.v(true);
    EXPECT_FALSE(f.n->show_grid_azimutal.v());
    EXPECT_EQ(f.n->view.gridEquatorial->type, GridType::SphereFull);
    // The equatorial grid has pushed out the azimuthal one, but show_line_azimutal is still on, so
    // that object falls back to its circle instead of going blank.
    EXPECT_EQ(f.n->view.gridAzimutal->type, GridType::CircleBase);

    // Lines go with any grid.
    f.n->show_line_ecliptic.v(true);
    EXPECT_EQ(f.n->view.gridEcliptic->type, GridType::CircleBase);
    // Turning on a line must not count as choosing another grid.
    EXPECT_TRUE(f.n->show_grid_equatorial.v());
}

// The type of the azimuthal grid depends on a second switch, so the ground handler has to refresh
// the grid too; the grid's own switch is not touched between the two checks.
TEST(ViewOptionSetsRipples, WithoutGroundTheAzimuthalGridIsTheWholeSphere)
{
    OptionsScene f;
    f.Attach(*f.n);
    f.n->show_grid_azimutal.v(true);
    EXPECT_EQ(f.n->view.gridAzimutal->type, GridType::SphereTop);
    f.n->show_groundAndAtmosphere.v(false);
    EXPECT_EQ(f.n->view.gridAzimutal->type, GridType::SphereFull);
    EXPECT_FALSE(Seen(f, "n.ground"));
}

// Runs the same set with and without a sensor. The default of orientation_device depends on the
// device, so the sensor must be in place before a fixture is built, because its constructor
// applies the defaults.
TEST(ViewOptionSetsRipples, OrientationFollowsTheDevicesSensor)
{
    // The input default is static and may hold an answer from an earlier test.
    CameraDeviceOrientation::ResetInputDefault();
    {
        // No sensor: off after reset, and on keeps the camera off.
        OptionsScene f;
        f.Attach(*f.n);
        EXPECT_FALSE(f.n->orientation_device.v());
        f.n->orientation_device.v(true);
        // The switch may be on, but without a sensor the component must not take over the camera.
        EXPECT_FALSE(f.n->view.deviceOrientation->enabled());
    }
    // An empty reading is enough to make the sensor count as present.
    Plat::Gyroscope::Main().Inject(Plat::GyroscopeReading{});
    CameraDeviceOrientation::ResetInputDefault();
    {
        OptionsScene f;
        f.Attach(*f.n);
        EXPECT_TRUE(f.n->orientation_device.v());
        EXPECT_TRUE(f.n->view.deviceOrientation->enabled());
        f.n->orientation_device.v(false);
        EXPECT_FALSE(f.n->view.deviceOrientation->enabled());
    }
    // The gyroscope is shared by the whole process, so it is put back, and the input default with
    // it; later tests expect the night sky defaults of a device without a sensor.
    Plat::Gyroscope::Main().Reset();
    CameraDeviceOrientation::ResetInputDefault();
}

// Shows a radio pair and a master group that share a member: the pair can turn off a child of
// show_majorstars without turning off the master, as long as another child is on.
TEST(ViewOptionSetsRipples, LocalLinesAndStarLinesAreOneAtATime)
{
    OptionsScene f;
    f.s->show_constellation_lines_local.v(true);
    EXPECT_FALSE(f.s->show_majorstars_lines.v());
    // The star names are still on, so the master stays on after losing its lines.
    EXPECT_TRUE(f.s->show_majorstars.v());
    f.s->show_majorstars_names.v(false);
    // With the lines already off, the names were the last child, so the master goes off now.
    EXPECT_FALSE(f.s->show_majorstars.v());
}

// Starts in the one set without selectable_constellations. The star switch is carried to the other
// three sets, and in each of them the radio pair then turns the constellations off.
TEST(ViewOptionSetsRipples, SelectableStarsAnywhereTurnsConstellationsOffInTheThreeOtherSets)
{
    OptionsScene f;
    f.h->selectable_constellations.v(true);
    // Stops the test if the constellations never came on, since the checks for off below would
    // then pass without any change.
    ASSERT_TRUE(f.n->selectable_constellations.v());
    ASSERT_TRUE(f.p->selectable_constellations.v());
    f.Attach(*f.n);
    // Attaching re-sends every switch and may already have cleared picks, so only the growth from
    // here on counts.
    const int before = f.cleared["constellations"];
    f.s->selectable_stars.v(true);
    for (Options::Value* v : {&f.h->selectable_constellations, &f.n->selectable_constellations,
                              &f.p->selectable_constellations}) {
        SCOPED_TRACE(v->name);
        EXPECT_FALSE(v->v());
    }
    EXPECT_TRUE(f.h->selectable_stars.v());
    EXPECT_GT(f.cleared["constellations"], before);
    // The night sky is the attached view, so these hooks were told through it, although the change
    // was made in the near stars set.
    EXPECT_TRUE(Seen(f, "starsPickable"));
    EXPECT_FALSE(Seen(f, "constellationsPickable"));
}

// The same switch is treated differently by the sets: the planet system changes only the language,
// while the heliocentric view also shows the names.
TEST(ViewOptionSetsRipples, LatinNamesTurnTheNamesOnExceptInThePlanetSystem)
{
    OptionsScene f;
    f.Attach(*f.p);
    f.p->constellation_names_latin.v(true);
    EXPECT_TRUE(Seen(f, "latin"));
    EXPECT_FALSE(f.p->show_constellation_names.v());

    // Turns the language switch off again, so that setting it in the heliocentric view is a
    // change; an unchanged value would send nothing.
    f.all->ResetDefaults();
    f.Attach(*f.h);
    f.h->constellation_names_latin.v(true);
    EXPECT_TRUE(f.h->show_constellation_names.v());
    EXPECT_TRUE(Seen(f, "constellationNames"));
}

// Destroys the parts one after the other, first a set and then the component that links them. The
// shared groups must forget a set that is gone and keep serving the others.
TEST(ViewOptionSets, ASetDestroyedFirstLeavesTheSharedSettingsOfTheOthersWorking)
{
    OptionsScene f;
    Plat::Object::DestroyImmediate(&f.h->sceneObject());
    // Nulled so that no later line can use the destroyed set; Attach can't be called from here on.
    f.h = nullptr;
    f.n->show_planets.v(false);
    EXPECT_FALSE(f.p->show_moons.v());
    f.s->show_groundGrid.v(false);
    EXPECT_FALSE(f.p->show_groundGrid.v());
    Plat::Object::DestroyImmediate(&f.all->sceneObject());
    f.all = nullptr;
    f.n->show_planets.v(true);  // no group left, nothing follows
    // The moons went off through the shared group earlier and have nothing left to bring them
    // back.
    EXPECT_FALSE(f.p->show_moons.v());
}

// Only its enabled flag matters: it stands in for the view that the follower watches.
class FakeView : public Plat::Behaviour {};

// Takes the view from disabled to enabled and back, stepping the host each time, because the
// follower notices the change only in a step. The comet shows whether the handlers are connected.
TEST(ViewOptionSets, TheFollowerAttachesWhileTheViewIsEnabledAndBringsTheSceneInLine)
{
    OptionsScene f;
    FakeView* view = f.h->sceneObject().AddComponent<FakeView>();
    // Disabled before the first step, so that the follower starts out detached.
    view->enabled(false);
    OptionsViewFollower* follower = f.h->sceneObject().AddComponent<OptionsViewFollower>();
    follower->viewComponent = view;
    follower->options = f.h;
    f.host.Step();
    EXPECT_FALSE(follower->attached());
    f.h->show_comets.v(false);
    EXPECT_TRUE(f.comet->active);

    view->enabled(true);
    f.host.Step();
    EXPECT_TRUE(follower->attached());
    // The switch went off while nobody was listening, so the comet can only have learnt it from
    // the values sent on attaching.
    EXPECT_FALSE(f.comet->active);  // re-sent on attach
    f.h->show_comets.v(true);
    EXPECT_TRUE(f.comet->active);

    view->enabled(false);
    f.host.Step();
    EXPECT_FALSE(follower->attached());
    f.h->show_comets.v(false);
    // Detaching does not undo anything: the comet keeps the last state it was told, although the
    // switch is off by now.
    EXPECT_TRUE(f.comet->active);
}

}  // namespace

// A view enabled again re-sends every switch, the names' language too: the
// same language must not turn the constellation names on in the sets whose
// language switch shows them.
TEST(ViewOptionSetsRipples, TheSameNamesLanguageSentAgainLeavesTheNamesOff)
{
    // This test stands after the unnamed namespace has closed, yet the names brought in there are
    // still found, because its contents are visible in the rest of the file.
    OptionsScene f;
    // The star list starts with Latin names, the switches with local ones.
    StarsList::constellationNamesInLatin = true;
    // Only these two are run, since the planet system's language switch doesn't show the names in
    // any case.
    for (Options* set : std::initializer_list<Options*>{f.h, f.n}) {
        f.all->ResetDefaults();
        f.Attach(*set);
        set->UpdateValues();
        // Attach has sent all values once and UpdateValues sends them again, so this covers both a
        // first and a repeated language. Both sets are checked each time, because a name switch
        // turned on in one would spread to the other.
        EXPECT_FALSE(f.h->show_constellation_names.v());
        EXPECT_FALSE(f.n->show_constellation_names.v());
    }
}
