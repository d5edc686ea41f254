/*
 * Defines the option sets of four views and the object that keeps their common settings equal. A
 * set's constructor lists its switches and ties them into groups, and AddListeners connects the
 * switches to handlers that act on the scene through hooks and body functions. OptionsSKV3 links
 * matching switches of different sets, so a change in one view reaches the others even while their
 * handlers are detached. OptionsViewFollower attaches a set while a watched component is active
 * and then re-sends its switches. A set must leave the shared groups before its switches are
 * destroyed.
 */
#include "control/viewoptions/ViewOptionSets.h"

#include "control/render/sky/NightskyGrid.h"
#include "control/scene/CameraDeviceOrientation.h"
#include "control/scene/SolarBody.h"
#include "control/viewoptions/OptionsScene.h"

namespace CaelixControl {

namespace {

using Kind = OptionsSceneLinks::LabelKind;
using BodyType = SolarBody::Type;

OptionsSceneLinks& Links() { return OptionsSceneLinks::A(); }

template <class Hook, class... Args>
void Call(const Hook& hook, Args... args)
{
    if (hook) hook(args...);
}

// Does nothing until a label hook has been filled in.
void Labels(Kind kind, bool v) { Call(Links().enableLabelKind, kind, v); }

// Subscribes (or unsubscribes) one handler per switch; removing first keeps
// a handler from running twice when a view attaches again.
template <class Set>
struct Binder {
    Set* set;
    bool attach;
    void operator()(Options::Value& value, void (Set::*handler)(bool)) const
    {
        // The set's address and the member function identify the handler, so this removes exactly
        // what an earlier attach added. With `attach` false the call stops after the removal.
        value.changeBool.Remove({set, handler});
        if (attach) value.changeBool.Add({set, handler});
    }
};

// Choosing another language for the names shows the names; the language
// the set sent last sent again (a view re-sending its switches when it is
// enabled, the first send) leaves them as they are, or every view enabled
// would turn the names on.
void ShowNamesOnLanguageChange(Options::Value& names, std::optional<bool>& last, bool latin)
{
    // Compared before `last` is overwritten. Sends of false, false, true give no change, no
    // change, change, so only the third turns the names on. An empty `last` marks the first send
    // and never counts as a change.
    const bool changed = last.has_value() && *last != latin;
    last = latin;
    if (changed) names.v(true);
}

// Looks only at the instance currently in OptionsSKV3::A; without one there are no shared groups
// to leave through this path.
void ForgetFromShared(const Options& set)
{
    if (OptionsSKV3* all = OptionsSKV3::A) all->ForgetSet(set);
}

}  // namespace

// The four destructors leave the shared groups in their body, while the switches are still alive.
// The members are destroyed after the body, and a group still pointing at them would then write to
// dead switches.
Options_View_Heliocentric::~Options_View_Heliocentric() { ForgetFromShared(*this); }
Options_View_Nightsky::~Options_View_Nightsky() { ForgetFromShared(*this); }
Options_View_PlanetSystem::~Options_View_PlanetSystem() { ForgetFromShared(*this); }
Options_View_StarsNear::~Options_View_StarsNear() { ForgetFromShared(*this); }

void OptionsGroups::Master(Options::Value& master, bool autoEnable, bool autoDisable,
                           std::vector<Options::Value*> children)
{
    // Held by unique_ptr because the group subscribes with its own address. Growth of the vector
    // moves the pointers, while the groups stay where their handlers expect them.
    optionsMaster.push_back(
        std::make_unique<Options::OptionsListWithMaster>(master, autoEnable, autoDisable, std::move(children)));
}

void OptionsGroups::OnlyOne(std::vector<Options::Value*> members)
{
    optionsOnlyOne.push_back(std::make_unique<Options::OptionsOnlyOne>(std::move(members)));
}

// ---- heliocentric ----

Options_View_Heliocentric::Options_View_Heliocentric()
{
    // This order is used for re-sending, saving and loading. Each master stands before its
    // children, so when loading, a child's own entry is written after the master has restored what
    // it remembered.
    options = {&sizes_large,
               &show_planets,
               &show_planet_names,
               &show_planet_orbits,
               &show_dwarfPlanets,
               &show_dwarfPlanet_names,
               &show_dwarfPlanet_orbits,
               &show_comets,
               &show_comet_names,
               &show_comet_trajs,
               &show_constellations,
               &show_constellation_names,
               &show_constellation_lines,
               &show_star_names,
               &show_asteroidBelt,
               &show_groundGrid,
               &show_screenTopics,
               &constellation_names_latin,
               &selectable_constellations,
               &selectable_stars};
    // With autoDisable false, planets stay visible when both names and orbits are off. Turning one
    // of the two on still turns hidden planets on.
    groups.Master(show_planets, true, false, {&show_planet_names, &show_planet_orbits});
    groups.Master(show_dwarfPlanets, true, false, {&show_dwarfPlanet_names, &show_dwarfPlanet_orbits});
    groups.Master(show_comets, true, false, {&show_comet_names, &show_comet_trajs});
    // Here autoDisable is true because the master shows nothing itself: with names and lines both
    // off, the master goes off too. Turned on again with nothing remembered, it turns both on.
    groups.Master(show_constellations, true, true, {&show_constellation_names, &show_constellation_lines});
    groups.OnlyOne({&selectable_constellations, &selectable_stars});
}

// Writes go through the switches, so groups react along the way and switches already at their
// default send nothing. Children are written after their master so that their defaults replace
// what the master restored. For constellations the master may turn both children on, and the
// writes below then leave names off and lines on.
void Options_View_Heliocentric::ResetDefaults()
{
    sizes_large.v(true);
    show_planets.v(true);
    show_planet_names.v(true);
    show_planet_orbits.v(true);
    show_dwarfPlanets.v(true);
    show_dwarfPlanet_names.v(true);
    show_dwarfPlanet_orbits.v(true);
    show_comets.v(true);
    show_comet_names.v(false);
    show_comet_trajs.v(false);
    // Must come before the names. Going from Latin back to false counts as a language change and
    // turns the names on in an attached set; the later write of false to show_constellation_names
    // turns them off again.
    constellation_names_latin.v(false);
    show_constellations.v(true);
    show_constellation_names.v(false);
    show_constellation_lines.v(true);
    show_star_names.v(false);
    show_asteroidBelt.v(true);
    show_groundGrid.v(true);
    show_screenTopics.v(true);
    selectable_constellations.v(false);
    selectable_stars.v(false);
}

namespace {
// One table serves attaching and detaching, so both cover the same switches. A new switch that
// acts on the scene needs a line here as well as an entry in `options`. show_constellations has no
// line: its group switches the names and lines, and their handlers do the work.
template <class B>
void BindHeliocentric(Options_View_Heliocentric& s, const B& bind)
{
    using S = Options_View_Heliocentric;
    bind(s.sizes_large, &S::SetSizesLarge);
    bind(s.show_planets, &S::ShowPlanets);
    bind(s.show_planet_names, &S::ShowPlanetNames);
    bind(s.show_planet_orbits, &S::ShowPlanetOrbits);
    bind(s.show_dwarfPlanets, &S::ShowDwarfPlanets);
    bind(s.show_dwarfPlanet_names, &S::ShowDwarfPlanetNames);
    bind(s.show_dwarfPlanet_orbits, &S::ShowDwarfPlanetOrbits);
    bind(s.show_comets, &S::ShowComets);
    bind(s.show_comet_names, &S::ShowCometNames);
    bind(s.show_comet_trajs, &S::ShowCometTrajs);
    bind(s.show_constellation_names, &S::ShowConstellationNames);
    bind(s.show_constellation_lines, &S::ShowConstellationLines);
    bind(s.show_star_names, &S::ShowStarNames);
    bind(s.show_asteroidBelt, &S::ShowAsteroidBelt);
    bind(s.show_groundGrid, &S::ShowGroundGrid);
    bind(s.show_screenTopics, &S::ShowScreenTopics);
    bind(s.constellation_names_latin, &S::SetConstellationNamesLatin);
    bind(s.selectable_constellations, &S::SetSelectableConstellations);
    bind(s.selectable_stars, &S::SetSelectableStars);
}
}  // namespace

void Options_View_Heliocentric::AddListeners() { BindHeliocentric(*this, Binder<Options_View_Heliocentric>{this, true}); }
void Options_View_Heliocentric::RemoveListeners()
{
    BindHeliocentric(*this, Binder<Options_View_Heliocentric>{this, false});
}

// The hook takes a number instead of a flag: on is sent as 1.0 and off as 0.0.
void Options_View_Heliocentric::SetSizesLarge(bool v) { Call(view.bodySizesLarge, v ? 1.0f : 0.0f); }
void Options_View_Heliocentric::ShowPlanets(bool v) { OptionsBodies::Show(BodyType::Planet, v); }
// The Sun has no name switch of its own in this set; its label follows the planets'.
void Options_View_Heliocentric::ShowPlanetNames(bool v)
{
    Labels(Kind::Sun, v);
    Labels(Kind::Planets, v);
}
void Options_View_Heliocentric::ShowPlanetOrbits(bool v) { OptionsBodies::ShowOrbits(BodyType::Planet, v); }
void Options_View_Heliocentric::ShowDwarfPlanets(bool v) { OptionsBodies::Show(BodyType::Dwarf, v); }
void Options_View_Heliocentric::ShowDwarfPlanetNames(bool v) { Labels(Kind::Dwarfs, v); }
void Options_View_Heliocentric::ShowDwarfPlanetOrbits(bool v) { OptionsBodies::ShowOrbits(BodyType::Dwarf, v); }
void Options_View_Heliocentric::ShowComets(bool v) { OptionsBodies::Show(BodyType::Comet, v); }
void Options_View_Heliocentric::ShowCometNames(bool v) { Labels(Kind::Comets, v); }
void Options_View_Heliocentric::ShowCometTrajs(bool v) { OptionsBodies::ShowOrbits(BodyType::Comet, v); }
void Options_View_Heliocentric::ShowConstellationNames(bool v) { Call(Links().constellationNames, v); }
void Options_View_Heliocentric::ShowConstellationLines(bool v) { Call(Links().constellationLines, v); }
void Options_View_Heliocentric::ShowStarNames(bool v) { Call(Links().starNames, v); }
void Options_View_Heliocentric::ShowAsteroidBelt(bool v) { Call(Links().belts, v); }
void Options_View_Heliocentric::ShowGroundGrid(bool v) { Call(view.groundGrid, v); }
void Options_View_Heliocentric::ShowScreenTopics(bool v) { Call(view.screenTopics, v); }
void Options_View_Heliocentric::SetConstellationNamesLatin(bool v)
{
    // This may turn the names switch on, which runs that switch's groups and handlers to the end
    // before the new language is sent below.
    ShowNamesOnLanguageChange(show_constellation_names, latinSent_, v);
    Call(Links().constellationNamesLatin, v);
}
void Options_View_Heliocentric::SetSelectableConstellations(bool v) { CaelixControl::SetSelectableConstellations(v); }
void Options_View_Heliocentric::SetSelectableStars(bool v) { CaelixControl::SetSelectableStars(v); }

// ---- night sky ----

Options_View_Nightsky::Options_View_Nightsky()
{
    // Masters stand before their children here too. The line and grid switches share three grid
    // objects, so a full re-send works out each grid's type more than once; SetGrid ignores the
    // repeats.
    options = {&orientation_device,
               &show_planets,
               &show_planet_names,
               &show_dwarfPlanets,
               &show_dwarfPlanet_names,
               &show_comets,
               &show_comet_names,
               &show_constellations,
               &show_constellation_names,
               &show_constellation_lines,
               &show_star_names,
               &show_screenTopics,
               &show_line_azimutal,
               &show_line_equatorial,
               &show_line_ecliptic,
               &show_grid_azimutal,
               &show_grid_equatorial,
               &show_grid_ecliptic,
               &show_groundAndAtmosphere,
               &constellation_names_latin,
               &selectable_constellations,
               &selectable_stars};
    groups.Master(show_planets, true, false, {&show_planet_names});
    groups.Master(show_dwarfPlanets, true, false, {&show_dwarfPlanet_names});
    groups.Master(show_comets, true, false, {&show_comet_names});
    groups.Master(show_constellations, true, true, {&show_constellation_names, &show_constellation_lines});
    // Only the full grids exclude each other. The three line switches are in no group, so several
    // base circles can be shown at once, also beside another frame's full grid.
    groups.OnlyOne({&show_grid_azimutal, &show_grid_equatorial, &show_grid_ecliptic});
    groups.OnlyOne({&selectable_constellations, &selectable_stars});
}

bool Options_View_Nightsky::DeviceHasOrientation()
{
    return CameraDeviceOrientation::inputDefault() != CameraDeviceOrientation::InputType::None;
}

void Options_View_Nightsky::ResetDefaults()
{
    // The one default that depends on the device: it is on only when an orientation input exists.
    orientation_device.v(DeviceHasOrientation());
    show_planets.v(true);
    show_planet_names.v(true);
    show_dwarfPlanets.v(true);
    show_dwarfPlanet_names.v(true);
    show_comets.v(true);
    show_comet_names.v(false);
    // Before the names for the same reason as in the heliocentric set: a change of language may
    // turn them on, and the write below has to come last.
    constellation_names_latin.v(false);
    show_constellations.v(true);
    show_constellation_names.v(false);
    show_constellation_lines.v(true);
    show_star_names.v(false);
    show_screenTopics.v(true);
    show_line_azimutal.v(false);
    show_line_equatorial.v(false);
    show_line_ecliptic.v(false);
    show_grid_azimutal.v(false);
    show_grid_equatorial.v(false);
    show_grid_ecliptic.v(false);
    show_groundAndAtmosphere.v(true);
    selectable_constellations.v(false);
    selectable_stars.v(false);
}

namespace {
// show_constellations again works only through its group. The line and grid switches have separate
// handlers, but both handlers of a frame end in the same update of that frame's grid.
template <class B>
void BindNightsky(Options_View_Nightsky& s, const B& bind)
{
    using S = Options_View_Nightsky;
    bind(s.orientation_device, &S::ChangeOrientationDevice);
    bind(s.show_planets, &S::ShowPlanets);
    bind(s.show_planet_names, &S::ShowPlanetNames);
    bind(s.show_dwarfPlanets, &S::ShowDwarfPlanets);
    bind(s.show_dwarfPlanet_names, &S::ShowDwarfPlanetNames);
    bind(s.show_comets, &S::ShowComets);
    bind(s.show_comet_names, &S::ShowCometNames);
    bind(s.show_constellation_names, &S::ShowConstellationNames);
    bind(s.show_constellation_lines, &S::ShowConstellationLines);
    bind(s.show_star_names, &S::ShowStarNames);
    bind(s.show_screenTopics, &S::ShowScreenTopics);
    bind(s.show_line_azimutal, &S::ShowLineAzimutal);
    bind(s.show_line_equatorial, &S::ShowLineEquatorial);
    bind(s.show_line_ecliptic, &S::ShowLineEcliptic);
    bind(s.show_grid_azimutal, &S::ShowGridAzimutal);
    bind(s.show_grid_equatorial, &S::ShowGridEquatorial);
    bind(s.show_grid_ecliptic, &S::ShowGridEcliptic);
    bind(s.show_groundAndAtmosphere, &S::ShowGroundAndAtmosphere);
    bind(s.constellation_names_latin, &S::SetConstellationNamesLatin);
    bind(s.selectable_constellations, &S::SetSelectableConstellations);
    bind(s.selectable_stars, &S::SetSelectableStars);
}

void SetGrid(NightskyGrid* grid, NightskyGrid::Type wanted)
{
    // An unchanged type returns before the flag is set, so re-sending the switches does not ask
    // for the lines to be built again.
    if (!grid || grid->type == wanted) return;
    grid->type = wanted;
    // Only marks the grid; the lines are not built during this call. Several type changes in a row
    // therefore just leave the last type with the flag set.
    grid->linesCreatePending = true;
}

// The full grid wins over the base circle. (true, true) and (true, false) give SphereFull, (false,
// true) gives CircleBase and (false, false) gives None.
NightskyGrid::Type PlainGridType(bool grid, bool line)
{
    if (grid) return NightskyGrid::Type::SphereFull;
    if (line) return NightskyGrid::Type::CircleBase;
    return NightskyGrid::Type::None;
}
}  // namespace

void Options_View_Nightsky::AddListeners() { BindNightsky(*this, Binder<Options_View_Nightsky>{this, true}); }
void Options_View_Nightsky::RemoveListeners() { BindNightsky(*this, Binder<Options_View_Nightsky>{this, false}); }

void Options_View_Nightsky::ChangeOrientationDevice(bool v)
{
    // The device is tested again because a loaded or user-set switch can be on without an
    // orientation input. The camera component then stays disabled while the switch keeps its
    // value.
    if (CameraDeviceOrientation* camera = view.deviceOrientation.get()) camera->enabled(DeviceHasOrientation() && v);
}
void Options_View_Nightsky::ShowPlanets(bool v)
{
    // The view's own body is left out, so hiding the planets does not hide it. The body is asked
    // for at each change; with no hook or a null result, every planet is switched.
    OptionsBodies::Show(BodyType::Planet, v, view.body ? view.body() : nullptr);
}
void Options_View_Nightsky::ShowPlanetNames(bool v)
{
    // One switch covers three label kinds in this view: the Sun, the moons and the planets.
    Labels(Kind::Sun, v);
    Labels(Kind::Moons, v);
    Labels(Kind::Planets, v);
}
void Options_View_Nightsky::ShowDwarfPlanets(bool v) { OptionsBodies::Show(BodyType::Dwarf, v); }
void Options_View_Nightsky::ShowDwarfPlanetNames(bool v) { Labels(Kind::Dwarfs, v); }
void Options_View_Nightsky::ShowComets(bool v) { OptionsBodies::Show(BodyType::Comet, v); }
void Options_View_Nightsky::ShowCometNames(bool v) { Labels(Kind::Comets, v); }
void Options_View_Nightsky::ShowConstellationNames(bool v) { Call(Links().constellationNames, v); }
void Options_View_Nightsky::ShowConstellationLines(bool v) { Call(Links().constellationLines, v); }
void Options_View_Nightsky::ShowStarNames(bool v) { Call(Links().starNames, v); }
void Options_View_Nightsky::ShowScreenTopics(bool v) { Call(view.screenTopics, v); }
// The line and grid handlers ignore their argument, since a grid's type depends on more than one
// switch. The switches already hold their new values when the handlers run. With the azimuthal
// line and grid both on, turning the equatorial grid on first turns the azimuthal grid off,
// leaving CircleBase there, and then gives the equatorial one SphereFull.
void Options_View_Nightsky::ShowLineAzimutal(bool) { UpdateGridAzimutal(); }
void Options_View_Nightsky::ShowLineEquatorial(bool) { UpdateGridEquatorial(); }
void Options_View_Nightsky::ShowLineEcliptic(bool) { UpdateGridEcliptic(); }
void Options_View_Nightsky::ShowGridAzimutal(bool) { UpdateGridAzimutal(); }
void Options_View_Nightsky::ShowGridEquatorial(bool) { UpdateGridEquatorial(); }
void Options_View_Nightsky::ShowGridEcliptic(bool) { UpdateGridEcliptic(); }
void Options_View_Nightsky::ShowGroundAndAtmosphere(bool v)
{
    Call(view.groundAndAtmosphere, v);
    // The ground decides between the upper half and the full sphere of the azimuthal grid, so that
    // grid is worked out again. The other two grids do not depend on it.
    UpdateGridAzimutal();
}
void Options_View_Nightsky::SetConstellationNamesLatin(bool v)
{
    ShowNamesOnLanguageChange(show_constellation_names, latinSent_, v);
    Call(Links().constellationNamesLatin, v);
}
void Options_View_Nightsky::SetSelectableConstellations(bool v) { CaelixControl::SetSelectableConstellations(v); }
void Options_View_Nightsky::SetSelectableStars(bool v) { CaelixControl::SetSelectableStars(v); }

void Options_View_Nightsky::UpdateGridAzimutal()
{
    NightskyGrid::Type wanted = NightskyGrid::Type::None;
    // With the grid on, visible ground gives SphereTop and hidden ground SphereFull. The line
    // matters only with the grid off, and the ground does not change the circle.
    if (show_grid_azimutal.v())
        wanted = show_groundAndAtmosphere.v() ? NightskyGrid::Type::SphereTop : NightskyGrid::Type::SphereFull;
    else if (show_line_azimutal.v())
        wanted = NightskyGrid::Type::CircleBase;
    SetGrid(view.gridAzimutal.get(), wanted);
}
void Options_View_Nightsky::UpdateGridEquatorial()
{
    SetGrid(view.gridEquatorial.get(), PlainGridType(show_grid_equatorial.v(), show_line_equatorial.v()));
}
void Options_View_Nightsky::UpdateGridEcliptic()
{
    SetGrid(view.gridEcliptic.get(), PlainGridType(show_grid_ecliptic.v(), show_line_ecliptic.v()));
}

// ---- planet system ----

Options_View_PlanetSystem::Options_View_PlanetSystem()
{
    // The moon switches come first with their master ahead of them; the planets here are the other
    // planets, and have their own master and names.
    options = {&sizes_large,
               &show_moons,
               &show_moon_names,
               &show_moon_orbits,
               &show_planets,
               &show_planet_names,
               &show_constellations,
               &show_constellation_names,
               &show_constellation_lines,
               &show_star_names,
               &show_groundGrid,
               &constellation_names_latin,
               &selectable_constellations,
               &selectable_stars};
    groups.Master(show_moons, true, false, {&show_moon_names, &show_moon_orbits});
    // Planets have no orbit switch in this set, so the names are the master's only child. Turning
    // the names on shows the planets; turning them off leaves the planets as they are.
    groups.Master(show_planets, true, false, {&show_planet_names});
    groups.Master(show_constellations, true, true, {&show_constellation_names, &show_constellation_lines});
    groups.OnlyOne({&selectable_constellations, &selectable_stars});
}

void Options_View_PlanetSystem::ResetDefaults()
{
    // Large sizes start off here, unlike in the heliocentric set. The two switches are not linked
    // by OptionsSKV3, so each view keeps its own choice.
    sizes_large.v(false);
    show_moons.v(true);
    show_moon_names.v(true);
    show_moon_orbits.v(true);
    show_planets.v(true);
    show_planet_names.v(false);
    constellation_names_latin.v(false);
    show_constellations.v(true);
    show_constellation_names.v(false);
    show_constellation_lines.v(true);
    show_star_names.v(false);
    show_groundGrid.v(true);
    selectable_constellations.v(false);
    selectable_stars.v(false);
}

namespace {
// As in the other sets with constellations, show_constellations is absent because its children's
// handlers do the drawing.
template <class B>
void BindPlanetSystem(Options_View_PlanetSystem& s, const B& bind)
{
    using S = Options_View_PlanetSystem;
    bind(s.sizes_large, &S::SetSizesLarge);
    bind(s.show_moons, &S::ShowMoons);
    bind(s.show_moon_names, &S::ShowMoonNames);
    bind(s.show_moon_orbits, &S::ShowMoonOrbits);
    bind(s.show_planets, &S::ShowPlanets);
    bind(s.show_planet_names, &S::ShowPlanetNames);
    bind(s.show_constellation_names, &S::ShowConstellationNames);
    bind(s.show_constellation_lines, &S::ShowConstellationLines);
    bind(s.show_star_names, &S::ShowStarNames);
    bind(s.show_groundGrid, &S::ShowGroundGrid);
    bind(s.constellation_names_latin, &S::SetConstellationNamesLatin);
    bind(s.selectable_constellations, &S::SetSelectableConstellations);
    bind(s.selectable_stars, &S::SetSelectableStars);
}
}  // namespace

void Options_View_PlanetSystem::AddListeners() { BindPlanetSystem(*this, Binder<Options_View_PlanetSystem>{this, true}); }
void Options_View_PlanetSystem::RemoveListeners()
{
    BindPlanetSystem(*this, Binder<Options_View_PlanetSystem>{this, false});
}

void Options_View_PlanetSystem::SetSizesLarge(bool v) { Call(view.moonSizesLarge, v ? 1.0f : 0.0f); }
// The planet is asked for at each change, so the switch acts on the planet the view has now.
// Without one nothing happens, and moons of other planets are not touched.
void Options_View_PlanetSystem::ShowMoons(bool v) { OptionsBodies::ShowMoons(view.planet ? view.planet() : nullptr, v); }
void Options_View_PlanetSystem::ShowMoonNames(bool v)
{
    Labels(Kind::Moons, v);
    // Follows the change to the whole label kind, because the planet's own label depends on this
    // switch as well as on the planet names.
    UpdatePlanetLabelForce();
}
void Options_View_PlanetSystem::ShowMoonOrbits(bool v)
{
    OptionsBodies::ShowMoonOrbits(view.planet ? view.planet() : nullptr, v);
}
void Options_View_PlanetSystem::ShowPlanets(bool v)
{
    // The view's planet stays out, so hiding the planets hides the others and leaves the one the
    // view is about.
    OptionsBodies::Show(BodyType::Planet, v, view.planet ? view.planet() : nullptr);
}
void Options_View_PlanetSystem::ShowPlanetNames(bool v)
{
    Labels(Kind::Sun, v);
    Labels(Kind::Planets, v);
    UpdatePlanetLabelForce();
}
void Options_View_PlanetSystem::UpdatePlanetLabelForce()
{
    SolarBody* planet = view.planet ? view.planet() : nullptr;
    // Either names switch keeps the planet labelled. With planet names off and moon names on the
    // result is true, so the planet has its label beside its moons'; with both off the label is
    // released. Both switches are read here, so it does not matter which one changed.
    if (planet && Links().forceBodyLabel) Links().forceBodyLabel(*planet, show_planet_names.v() || show_moon_names.v());
}
void Options_View_PlanetSystem::ShowConstellationNames(bool v) { Call(Links().constellationNames, v); }
void Options_View_PlanetSystem::ShowConstellationLines(bool v) { Call(Links().constellationLines, v); }
void Options_View_PlanetSystem::ShowStarNames(bool v) { Call(Links().starNames, v); }
void Options_View_PlanetSystem::ShowGroundGrid(bool v) { Call(view.groundGrid, v); }
// In this set a change of language leaves the names switch alone and only passes the language on.
void Options_View_PlanetSystem::SetConstellationNamesLatin(bool v) { Call(Links().constellationNamesLatin, v); }
void Options_View_PlanetSystem::SetSelectableConstellations(bool v) { CaelixControl::SetSelectableConstellations(v); }
void Options_View_PlanetSystem::SetSelectableStars(bool v) { CaelixControl::SetSelectableStars(v); }

// ---- near stars ----

Options_View_StarsNear::Options_View_StarsNear()
{
    options = {&show_constellation_lines, &show_constellation_lines_local,
               &show_majorstars,          &show_majorstars_names,
               &show_majorstars_lines,    &show_groundGrid,
               &show_screenTopics,        &selectable_stars};
    // The radio group subscribes before the master group, so when the major stars' lines are
    // turned on, the local constellation lines go off before the master reacts. The master
    // restoring the lines has the same effect on the local ones.
    groups.OnlyOne({&show_constellation_lines_local, &show_majorstars_lines});
    // With autoDisable set, losing the last child turns the master off. If only the lines are on,
    // turning the local constellation lines on turns them off through the radio group, and the
    // master follows.
    groups.Master(show_majorstars, true, true, {&show_majorstars_names, &show_majorstars_lines});
}

void Options_View_StarsNear::ResetDefaults()
{
    show_constellation_lines.v(true);
    // The local lines are turned off and the major stars' lines on, which agrees with the radio
    // group; setting both on would leave only the one written last.
    show_constellation_lines_local.v(false);
    show_majorstars.v(true);
    show_majorstars_names.v(true);
    show_majorstars_lines.v(true);
    show_groundGrid.v(true);
    show_screenTopics.v(true);
    selectable_stars.v(false);
}

namespace {
template <class B>
void BindStarsNear(Options_View_StarsNear& s, const B& bind)
{
    using S = Options_View_StarsNear;
    bind(s.show_constellation_lines, &S::ShowConstellationLines);
    bind(s.show_constellation_lines_local, &S::ShowConstellationLinesLocal);
    bind(s.show_majorstars, &S::ShowMajorStars);
    bind(s.show_majorstars_names, &S::ShowMajorStarsNames);
    bind(s.show_majorstars_lines, &S::ShowMajorStarsLines);
    bind(s.show_groundGrid, &S::ShowGroundGrid);
    bind(s.show_screenTopics, &S::ShowScreenTopics);
    bind(s.selectable_stars, &S::SetSelectableStars);
}
}  // namespace

void Options_View_StarsNear::AddListeners() { BindStarsNear(*this, Binder<Options_View_StarsNear>{this, true}); }
void Options_View_StarsNear::RemoveListeners() { BindStarsNear(*this, Binder<Options_View_StarsNear>{this, false}); }

void Options_View_StarsNear::ShowConstellationLines(bool)
{
    // The hook needs both line switches at once, so it gets their stored values instead of the
    // argument. Either switch changing sends the pair again.
    Call(view.constellationLinesOverride, show_constellation_lines.v(), show_constellation_lines_local.v());
}
// The false is a filler: the called handler reads the switches and ignores it.
void Options_View_StarsNear::ShowConstellationLinesLocal(bool) { ShowConstellationLines(false); }
// The master draws nothing itself. Its group switches the names and lines, whose handlers do the
// work.
void Options_View_StarsNear::ShowMajorStars(bool) {}
void Options_View_StarsNear::ShowMajorStarsNames(bool v)
{
    Call(Links().starNames, v);
    // Clears the body labels before the Sun's is set. In the other order the Sun's label would be
    // cleared again straight after being turned on.
    Call(Links().disableAllLabels);
    Labels(Kind::Sun, v);
    Call(view.starLinesTopics, v);
}
void Options_View_StarsNear::ShowMajorStarsLines(bool v) { Call(view.starLinesLines, v); }
void Options_View_StarsNear::ShowGroundGrid(bool v) { Call(view.groundGrid, v); }
void Options_View_StarsNear::ShowScreenTopics(bool v) { Call(view.screenTopics, v); }
void Options_View_StarsNear::SetSelectableStars(bool v)
{
    // In this view the one switch also decides whether bodies can be selected, besides the stars.
    Call(Links().bodiesSelectable, v);
    CaelixControl::SetSelectableStars(v);
}

// ---- the shared settings ----

OptionsSKV3* OptionsSKV3::A = nullptr;

// The instance built last becomes the shared one.
OptionsSKV3::OptionsSKV3() { A = this; }

OptionsSKV3::~OptionsSKV3()
{
    // A set destroyed first took its switches with it: its entries of the
    // groups point at a stand-in, so the groups unsubscribe only from live
    // switches.
    const std::array<Options*, 4> sets{heliocentric.get(), nightsky.get(), planetSystem.get(), starsNear.get()};
    // A set that left through ForgetSet has a null link already. This catches a set that was
    // destroyed while `A` named another instance or none, and it must run before the groups are
    // cleared because their destructors reach every member.
    for (std::size_t i = 0; i < sets.size(); ++i)
        if (!sets[i] && linked_[i]) ForgetIndex(i);
    combined.clear();
    // Cleared only if it still names this instance, so a newer one stays reachable.
    if (A == this) A = nullptr;
}

void OptionsSKV3::ForgetIndex(std::size_t index)
{
    // A switch of no set: it has no handlers, so a group carrying a change
    // to it changes nothing else.
    static Options::Value gone("");
    // Entries are replaced in place, not erased, because the other members' handlers call back
    // with their position. If the night-sky set leaves {h, n, p}, the list becomes {h, gone, p}
    // and the handler of `p` still finds itself at index 2. memberSet_ runs parallel to the groups
    // and tells which set each position came from.
    for (std::size_t g = 0; g < combined.size(); ++g)
        for (std::size_t m = 0; m < combined[g]->values.size(); ++m)
            if (memberSet_[g][m] == index) combined[g]->values[m] = &gone;
}

void OptionsSKV3::ForgetSet(const Options& set)
{
    // By identity: a set's own reference reads null while it is destroyed.
    for (std::size_t i = 0; i < linked_.size(); ++i)
        if (linked_[i] == &set) {
            ForgetIndex(i);
            // Marks the set as handled, so the destructor does not go through its entries again.
            linked_[i] = nullptr;
        }
}

void OptionsSKV3::Link(Options_View_Heliocentric& h, Options_View_Nightsky& n, Options_View_PlanetSystem& p,
                       Options_View_StarsNear& s)
{
    // Only the first call links. Later calls return here, even with other sets or after a set has
    // left, since its groups stay in the list.
    if (!combined.empty()) return;
    heliocentric = &h;
    nightsky = &n;
    planetSystem = &p;
    starsNear = &s;
    // Plain addresses kept beside the references, used only to recognise a set and to tell whether
    // it was linked.
    linked_ = {&h, &n, &p, &s};
    // These numbers index linked_ and the destructor's `sets`, so all three must keep the same
    // order.
    enum : std::size_t { H = 0, N = 1, P = 2, S = 3 };
    using V = Options::Value;
    auto add = [&](std::vector<std::pair<std::size_t, V*>> members) {
        std::vector<V*> values;
        std::vector<std::size_t> owners;
        for (auto& [set, value] : members) {
            // Switch and owner are added together, so position m in a group matches position m in
            // its owner list, as ForgetIndex requires.
            values.push_back(value);
            owners.push_back(set);
        }
        combined.push_back(std::make_unique<Options::OptionsCombined>(std::move(values)));
        memberSet_.push_back(std::move(owners));
    };
    // Linking does not level the values: members that differ now stay different until one of them
    // changes. The groups built here subscribe after the sets' own, so a switch's own set reacts
    // before the change is carried over. Turning heliocentric planets off first turns their names
    // and orbits off, and then reaches the night sky's planets and the planet system's moons.
    add({{H, &h.show_planets}, {N, &n.show_planets}, {P, &p.show_moons}});
    // The planet system's moons take the part that planets have in the other views, for
    // visibility, names and orbits alike. Its own show_planets and show_planet_names are in no
    // group and stay local to that view.
    add({{H, &h.show_planet_names}, {N, &n.show_planet_names}, {P, &p.show_moon_names}});
    add({{H, &h.show_planet_orbits}, {P, &p.show_moon_orbits}});
    add({{H, &h.show_dwarfPlanets}, {N, &n.show_dwarfPlanets}});
    add({{H, &h.show_dwarfPlanet_names}, {N, &n.show_dwarfPlanet_names}});
    add({{H, &h.show_comets}, {N, &n.show_comets}});
    add({{H, &h.show_comet_names}, {N, &n.show_comet_names}});
    add({{H, &h.show_constellations}, {N, &n.show_constellations}});
    add({{H, &h.show_constellation_names}, {N, &n.show_constellation_names}});
    // The planet system's constellation lines are not a member here, nor are its names or master
    // in the groups above, so that view keeps its own constellation display.
    add({{H, &h.show_constellation_lines}, {N, &n.show_constellation_lines}, {S, &s.show_constellation_lines}});
    add({{H, &h.show_star_names}, {N, &n.show_star_names}});
    add({{H, &h.show_groundGrid}, {P, &p.show_groundGrid}, {S, &s.show_groundGrid}});
    add({{H, &h.show_screenTopics}, {N, &n.show_screenTopics}, {S, &s.show_screenTopics}});
    add({{H, &h.constellation_names_latin}, {N, &n.constellation_names_latin}, {P, &p.constellation_names_latin}});
    add({{H, &h.selectable_constellations}, {N, &n.selectable_constellations}, {P, &p.selectable_constellations}});
    add({{H, &h.selectable_stars}, {N, &n.selectable_stars}, {P, &p.selectable_stars}, {S, &s.selectable_stars}});
}

void OptionsSKV3::ResetDefaults()
{
    // Sets that are gone are skipped. The resets also run through the shared groups, but members
    // of one group have the same default in each of their sets, so a later reset does not give a
    // shared switch another default. The language carried over from an earlier reset may turn
    // names on in a later set, whose own reset then turns them off.
    if (Options_View_PlanetSystem* p = planetSystem.get()) p->ResetDefaults();
    if (Options_View_Nightsky* n = nightsky.get()) n->ResetDefaults();
    if (Options_View_Heliocentric* h = heliocentric.get()) h->ResetDefaults();
    if (Options_View_StarsNear* s = starsNear.get()) s->ResetDefaults();
}

// ---- attachment for views that do not attach their set ----

void OptionsViewFollower::Follow()
{
    Options* set = options.get();
    if (!set) return;
    Plat::Behaviour* watched = viewComponent.get();
    const bool wanted = watched && watched->isActiveAndEnabled();
    // Nothing happens until the wanted state differs from the attached one, so repeated calls
    // neither subscribe twice nor re-send the switches.
    if (wanted == attached_) return;
    attached_ = wanted;
    // Removed on both paths: when detaching this is the whole work, and when attaching it clears
    // handlers that something else may have added.
    set->RemoveListeners();
    if (wanted) {
        set->AddListeners();
        // Comes after AddListeners, or the re-send would reach no handlers. It brings the scene in
        // line with switches that changed while the view was inactive.
        set->UpdateValues();
    }
}

void OptionsViewFollower::OnDisable()
{
    if (attached_)
        if (Options* set = options.get()) set->RemoveListeners();
    // Cleared even when the set is gone, so the next Follow with an active view attaches and
    // re-sends again.
    attached_ = false;
}

}  // namespace CaelixControl
