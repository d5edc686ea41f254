#pragma once
// The display switches of the four Control views that have them: the
// heliocentric view, the night sky, the planet system and the near stars.
// Each set is a component beside its view; the view attaches the set's
// handlers while it is enabled (RemoveListeners, AddListeners, UpdateValues)
// and detaches them when disabled, so only the enabled view's switches move
// the shared scene. A switch's key is its field name. The planet-structure
// and planet-list views have no set.
//
// What a handler does to the view itself (its size tweens, ground grid,
// captions panel, device-orientation camera, sky grids, star lines) goes
// through the set's `view` hooks, which the view fills; what it does to the
// shared scene goes through the hub's bodies and OptionsSceneLinks. Main
// thread only.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "control/viewoptions/Options.h"
#include "platform/core/Ref.h"

namespace CaelixControl {

class CameraDeviceOrientation;
class NightskyGrid;
class SolarBody;

// The master and radio groups of one set. A set holds them after its
// switches, so they go before the switches they listen to.
struct OptionsGroups {
    void Master(Options::Value& master, bool autoEnable, bool autoDisable, std::vector<Options::Value*> children);
    void OnlyOne(std::vector<Options::Value*> members);

    std::vector<std::unique_ptr<Options::OptionsListWithMaster>> optionsMaster;
    std::vector<std::unique_ptr<Options::OptionsOnlyOne>> optionsOnlyOne;
};

class Options_View_Heliocentric : public Options {
public:
    // What the switches do to the heliocentric view.
    struct View {
        // The bodies' enlargement tweened to 1 or 0 (bodySizesLarge).
        std::function<void(float)> bodySizesLarge;
        std::function<void(bool)> groundGrid;
        // The hide-on-time panel of the view's captions.
        std::function<void(bool)> screenTopics;
    } view;

    Value sizes_large{"sizes_large"};
    Value show_planets{"show_planets"};
    Value show_planet_names{"show_planet_names"};
    Value show_planet_orbits{"show_planet_orbits"};
    Value show_dwarfPlanets{"show_dwarfPlanets"};
    Value show_dwarfPlanet_names{"show_dwarfPlanet_names"};
    Value show_dwarfPlanet_orbits{"show_dwarfPlanet_orbits"};
    Value show_comets{"show_comets"};
    Value show_comet_names{"show_comet_names"};
    Value show_comet_trajs{"show_comet_trajs"};
    Value show_constellations{"show_constellations"};
    Value show_constellation_names{"show_constellation_names"};
    Value show_constellation_lines{"show_constellation_lines"};
    Value show_star_names{"show_star_names"};
    Value show_asteroidBelt{"show_asteroidBelt"};
    Value show_groundGrid{"show_groundGrid"};
    Value show_screenTopics{"show_screenTopics"};
    Value constellation_names_latin{"constellation_names_latin"};
    Value selectable_constellations{"selectable_constellations"};
    Value selectable_stars{"selectable_stars"};

    Options_View_Heliocentric();
    ~Options_View_Heliocentric() override;

    void ResetDefaults() override;
    void AddListeners() override;
    void RemoveListeners() override;

    void SetSizesLarge(bool v);
    void ShowPlanets(bool v);
    void ShowPlanetNames(bool v);
    void ShowPlanetOrbits(bool v);
    void ShowDwarfPlanets(bool v);
    void ShowDwarfPlanetNames(bool v);
    void ShowDwarfPlanetOrbits(bool v);
    void ShowComets(bool v);
    void ShowCometNames(bool v);
    void ShowCometTrajs(bool v);
    void ShowConstellationNames(bool v);
    void ShowConstellationLines(bool v);
    void ShowStarNames(bool v);
    void ShowAsteroidBelt(bool v);
    void ShowGroundGrid(bool v);
    void ShowScreenTopics(bool v);
    void SetConstellationNamesLatin(bool v);
    void SetSelectableConstellations(bool v);
    void SetSelectableStars(bool v);

private:
    OptionsGroups groups;
    // The names' language last sent to the handler, none before the first.
    std::optional<bool> latinSent_;
};

class Options_View_Nightsky : public Options {
public:
    struct View {
        // The observer's own body (kept out of show_planets), or null.
        std::function<SolarBody*()> body;
        // The view's device-orientation camera.
        Plat::Ref<CameraDeviceOrientation> deviceOrientation;
        Plat::Ref<NightskyGrid> gridAzimutal;
        Plat::Ref<NightskyGrid> gridEquatorial;
        Plat::Ref<NightskyGrid> gridEcliptic;
        // Ground grid and skybox black overlay active, skybox Atmosphere
        // (true) or DefaultStars (false).
        std::function<void(bool)> groundAndAtmosphere;
        std::function<void(bool)> screenTopics;
    } view;

    Value orientation_device{"orientation_device"};
    Value show_planets{"show_planets"};
    Value show_planet_names{"show_planet_names"};
    Value show_dwarfPlanets{"show_dwarfPlanets"};
    Value show_dwarfPlanet_names{"show_dwarfPlanet_names"};
    Value show_comets{"show_comets"};
    Value show_comet_names{"show_comet_names"};
    Value show_constellations{"show_constellations"};
    Value show_constellation_names{"show_constellation_names"};
    Value show_constellation_lines{"show_constellation_lines"};
    Value show_star_names{"show_star_names"};
    Value show_screenTopics{"show_screenTopics"};
    Value show_line_azimutal{"show_line_azimutal"};
    Value show_line_equatorial{"show_line_equatorial"};
    Value show_line_ecliptic{"show_line_ecliptic"};
    Value show_grid_azimutal{"show_grid_azimutal"};
    Value show_grid_equatorial{"show_grid_equatorial"};
    Value show_grid_ecliptic{"show_grid_ecliptic"};
    Value show_groundAndAtmosphere{"show_groundAndAtmosphere"};
    Value constellation_names_latin{"constellation_names_latin"};
    Value selectable_constellations{"selectable_constellations"};
    Value selectable_stars{"selectable_stars"};

    Options_View_Nightsky();
    ~Options_View_Nightsky() override;

    // Whether the device has an orientation sensor.
    static bool DeviceHasOrientation();

    void ResetDefaults() override;
    void AddListeners() override;
    void RemoveListeners() override;

    void ChangeOrientationDevice(bool v);
    void ShowPlanets(bool v);
    void ShowPlanetNames(bool v);
    void ShowDwarfPlanets(bool v);
    void ShowDwarfPlanetNames(bool v);
    void ShowComets(bool v);
    void ShowCometNames(bool v);
    void ShowConstellationNames(bool v);
    void ShowConstellationLines(bool v);
    void ShowStarNames(bool v);
    void ShowScreenTopics(bool v);
    void ShowLineAzimutal(bool v);
    void ShowLineEquatorial(bool v);
    void ShowLineEcliptic(bool v);
    void ShowGridAzimutal(bool v);
    void ShowGridEquatorial(bool v);
    void ShowGridEcliptic(bool v);
    void ShowGroundAndAtmosphere(bool v);
    void SetConstellationNamesLatin(bool v);
    void SetSelectableConstellations(bool v);
    void SetSelectableStars(bool v);

    // The three sky grids brought to what their switches ask for.
    void UpdateGridAzimutal();
    void UpdateGridEquatorial();
    void UpdateGridEcliptic();

private:
    OptionsGroups groups;
    // The names' language last sent to the handler, none before the first.
    std::optional<bool> latinSent_;
};

class Options_View_PlanetSystem : public Options {
public:
    struct View {
        // The system's planet, or null.
        std::function<SolarBody*()> planet;
        // The moons' enlargement tweened to 1 or 0 (moonSizesLarge).
        std::function<void(float)> moonSizesLarge;
        std::function<void(bool)> groundGrid;
    } view;

    Value sizes_large{"sizes_large"};
    Value show_moons{"show_moons"};
    Value show_moon_names{"show_moon_names"};
    Value show_moon_orbits{"show_moon_orbits"};
    Value show_planets{"show_planets"};
    Value show_planet_names{"show_planet_names"};
    Value show_constellations{"show_constellations"};
    Value show_constellation_names{"show_constellation_names"};
    Value show_constellation_lines{"show_constellation_lines"};
    Value show_star_names{"show_star_names"};
    Value show_groundGrid{"show_groundGrid"};
    Value constellation_names_latin{"constellation_names_latin"};
    Value selectable_constellations{"selectable_constellations"};
    Value selectable_stars{"selectable_stars"};

    Options_View_PlanetSystem();
    ~Options_View_PlanetSystem() override;

    void ResetDefaults() override;
    void AddListeners() override;
    void RemoveListeners() override;

    void SetSizesLarge(bool v);
    void ShowMoons(bool v);
    void ShowMoonNames(bool v);
    void ShowMoonOrbits(bool v);
    void ShowPlanets(bool v);
    void ShowPlanetNames(bool v);
    void ShowConstellationNames(bool v);
    void ShowConstellationLines(bool v);
    void ShowStarNames(bool v);
    void ShowGroundGrid(bool v);
    void SetConstellationNamesLatin(bool v);
    void SetSelectableConstellations(bool v);
    void SetSelectableStars(bool v);

private:
    void UpdatePlanetLabelForce();
    OptionsGroups groups;
};

class Options_View_StarsNear : public Options {
public:
    struct View {
        // ShowConstellationLinesOverride: the lines are on when either is.
        std::function<void(bool global, bool local)> constellationLinesOverride;
        // The star position lines' labels and lines (starLines).
        std::function<void(bool)> starLinesTopics;
        std::function<void(bool)> starLinesLines;
        std::function<void(bool)> groundGrid;
        std::function<void(bool)> screenTopics;
    } view;

    Value show_constellation_lines{"show_constellation_lines"};
    Value show_constellation_lines_local{"show_constellation_lines_local"};
    Value show_majorstars{"show_majorstars"};
    Value show_majorstars_names{"show_majorstars_names"};
    Value show_majorstars_lines{"show_majorstars_lines"};
    Value show_groundGrid{"show_groundGrid"};
    Value show_screenTopics{"show_screenTopics"};
    Value selectable_stars{"selectable_stars"};

    Options_View_StarsNear();
    ~Options_View_StarsNear() override;

    void ResetDefaults() override;
    void AddListeners() override;
    void RemoveListeners() override;

    void ShowConstellationLines(bool v);
    void ShowConstellationLinesLocal(bool v);
    void ShowMajorStars(bool v);
    void ShowMajorStarsNames(bool v);
    void ShowMajorStarsLines(bool v);
    void ShowGroundGrid(bool v);
    void ShowScreenTopics(bool v);
    void SetSelectableStars(bool v);

private:
    OptionsGroups groups;
};

// Ties the switches several views share into combined groups (built once,
// when the four sets are given) and resets every set. One in the scene (A).
class OptionsSKV3 : public Plat::Behaviour {
public:
    static OptionsSKV3* A;

    OptionsSKV3();
    ~OptionsSKV3() override;

    Plat::Ref<Options_View_Heliocentric> heliocentric;
    Plat::Ref<Options_View_Nightsky> nightsky;
    Plat::Ref<Options_View_PlanetSystem> planetSystem;
    Plat::Ref<Options_View_StarsNear> starsNear;

    std::vector<std::unique_ptr<Options::OptionsCombined>> combined;

    // Builds the 16 shared settings of the four sets (once; the sets must
    // outlive this object).
    void Link(Options_View_Heliocentric& h, Options_View_Nightsky& n, Options_View_PlanetSystem& p,
              Options_View_StarsNear& s);
    // Planet system, night sky, heliocentric, near stars.
    void ResetDefaults();
    // A set going away: its switches leave the groups, which go on tying
    // the others.
    void ForgetSet(const Options& set);

private:
    void ForgetIndex(std::size_t index);
    // The four sets as linked, until each is forgotten.
    std::array<const Options*, 4> linked_{};
    // Which set (0 heliocentric .. 3 near stars) each group member is of.
    std::vector<std::vector<std::size_t>> memberSet_;
};

// Keeps a set's handlers attached while its view is enabled, for views that
// do not attach them themselves: on the frame the watched component becomes
// active and enabled it runs RemoveListeners, AddListeners and UpdateValues;
// when it stops being so, RemoveListeners. A view that attaches its set
// itself needs none.
class OptionsViewFollower : public Plat::Behaviour {
public:
    Plat::Ref<Plat::Behaviour> viewComponent;
    Plat::Ref<Options> options;

    bool attached() const { return attached_; }
    // Brings the attachment in line with the view now.
    void Follow();

protected:
    void Update() override { Follow(); }
    void OnDisable() override;

private:
    bool attached_ = false;
};

}  // namespace CaelixControl
