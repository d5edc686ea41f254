#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orbits/control/CalcOrbital.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"

namespace Plat {
class Light;
}

namespace CaelixControl {

class DateControl;
class SolarBodyTopicList;
class SolarBody;
class SCSolarSystemSelection;
class SCSolarSystemAsteroidBeltComposite;
class SunFlare;

// The solar-system root of the Control scene: its bodies, by name and in
// lists by kind, and, while enabled, their move to the clock's day number on
// every announced date change (the date's first event, so that every body
// stands at its new place before any other listener of the date runs). It
// also offers the scene-wide switches the views reset the scene with, the
// localisation terms of a body's name and kind, and the nearest perihelion.
//
// `Bodies` lists the orbit calculations (every one below the root, in scene
// order); `SolarBodies` the bodies drawn, whose `id` is their index there.
class SCSolarSystem : public Plat::Behaviour {
public:
    SCSolarSystem() = default;
    ~SCSolarSystem() override = default;

    // The body labels.
    Plat::Ref<SolarBodyTopicList> Topics;
    // The galactic sky box's turn into the scene's solar frame.
    static const Plat::Quaternion& Galactic2SolarSkyboxRotation();

    std::string DefaultPlanetShader = "Space/Planet";
    Plat::Ref<Plat::Light> SunLight;
    Plat::Ref<SunFlare> sunFlare;
    Plat::Ref<SCSolarSystemSelection> Selection;
    Plat::Ref<SCSolarSystemAsteroidBeltComposite> asteroidBelt;
    Plat::Ref<SCSolarSystemAsteroidBeltComposite> kuiperBelt;

    Plat::Ref<SolarBody> Sun;
    Plat::Ref<SolarBody> Mercury, Venus, Earth, Mars, Jupiter, Saturn, Uranus, Neptune;
    Plat::Ref<SolarBody> Moon;
    Plat::Ref<SolarBody> Phobos, Deimos;
    Plat::Ref<SolarBody> Callisto, Europa, Ganymede, Io;
    Plat::Ref<SolarBody> Dione, Enceladus, Hyperion, Iapetus, Mimas, Rhea, Tethys, Titan;
    Plat::Ref<SolarBody> Ariel, Miranda, Oberon, Puck, Titania, Umbriel;
    Plat::Ref<SolarBody> Proteus, Triton;
    Plat::Ref<SolarBody> Ceres, Eris, Haumea, Makemake, Pluto;
    Plat::Ref<SolarBody> Comet67P, CometEncke, CometHalley, CometISON, CometLinear209p, CometLovejoy2011,
        CometLovejoy2013, CometPanStarrs, CometSidingSpring;

    std::vector<Plat::Ref<CalcOrbital>> Bodies;
    std::vector<Plat::Ref<SolarBody>> SolarBodies;
    std::vector<Plat::Ref<SolarBody>> Planets;
    std::vector<Plat::Ref<SolarBody>> Moons;
    std::vector<Plat::Ref<SolarBody>> Dwarfs;
    std::vector<Plat::Ref<SolarBody>> Comets;
    std::vector<Plat::Ref<SolarBody>> PlanetsInner;
    std::vector<Plat::Ref<SolarBody>> PlanetsOuter;
    Plat::Event<> OnListsUpdate;

    // The 46 body fields in declaration order with their object names.
    struct BodyField {
        const char* name;
        Plat::Ref<SolarBody> SCSolarSystem::*field;
    };
    static const std::vector<BodyField>& BodyFields();

    // Collects the orbit calculations below the root (inactive ones too).
    void CollectBodies();
    // The orbit calculation of that object name, or null.
    CalcOrbital* Find(std::string_view name) const;
    // Every body to the day number.
    void SetJD(double dayNumber);
    // Every body to the clock's day number (a disabled calculation keeps it
    // pending).
    void UpdateDate();

    // Fills the 46 fields from the bodies below the root by object name (the
    // scene builder's step), then rebuilds the lists.
    void BindBodyFields();
    // Rebuilds the kind lists, the kinds and the ids; logs
    // "Solar Lists Created : <n> Updates".
    void UpdateLists();

    // Scene-wide switches (each walks SolarBodies in order).
    void UpdateBodiesScale();
    void DeactivateBodies();
    void EnableBodiesCalc();
    void UnhideBodies();
    void DisableOrbits();
    void ForceOrbitVisibilitiesFromSelection(bool flag);
    void ClearCalcOverrides();
    void SetOriginalBodyLayers();
    void SetDefaultBodyQuadSizes();

    // The planet of a moon (the first body among its parents that lists it
    // in its PlanetSystem), else the body itself; null for null.
    static SolarBody* GetPlanetFromBody(SolarBody* body);
    // The first body of SolarBodies of exactly that object name, or null.
    SolarBody* GetBodyFromName(std::string_view name) const;
    std::string GetBodyTopic_LocalizedPath(SolarBody* body) const;
    std::string GetBodyTopic(SolarBody* body) const;
    std::string GetBodyTopic(int id) const;
    std::string GetBodyTypeTopic_LocalizedPath(SolarBody* body) const;
    std::string GetBodyTypeTopic(SolarBody* body) const;

    // A perihelion day number near `jd` (default: the calculation's own) by a
    // step-halving descent on the distance to the Sun; NaN for a zero
    // period; a parabolic orbit answers its perihelion time.
    static double CalculateNearestPerihelion(CalcOrbital& calc, std::optional<double> jd = std::nullopt,
                                             int precisionLoops = 20, bool breakOnJDMin = true);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdateDateFirst() { UpdateDate(); }
    Plat::Ref<DateControl> date_;
};

}  // namespace CaelixControl
