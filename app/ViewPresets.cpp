/*
 * Maps a view preset to a set of option rules and to its name. StandardRules starts from
 * default-built rules and changes just what the preset needs, so Other and StarSystem pin nothing
 * and leave terrain as it was. The pin tables have static storage, so the spans handed out in the
 * rules stay valid after the call.
 */
#include "app/ViewPresets.h"

#include <array>

namespace Caelix::SKV3 {
namespace {

constexpr std::array<ViewPresets::Pin, 1> kNightsky{{{"showScaleGrid", false}}};
constexpr std::array<ViewPresets::Pin, 1> kNearBodies{{{"showGroundAndAtmosphere", true}}};
constexpr std::array<ViewPresets::Pin, 8> kFarOut{{
    {"selectableConstellations", false},
    {"showGroundAndAtmosphere", false},
    {"showPlanets", false},
    {"showDwarfs", false},
    {"showMoons", false},
    {"showComets", false},
    {"showSpacecrafts", false},
    {"showPathLines", false},
}};

}  // namespace

const MDist& ViewPresets::focusDistance_maxSolarSystem()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const MDist d = MDist::CreateAU(20000.0f);
    return d;
}

ViewPresets::OptionRules ViewPresets::StandardRules(Type preset)
{
    OptionRules r;
    switch (preset) {
    case Type::Nightsky:
        r.fixedHidden = kNightsky;
        r.setsTerrains = true;
        r.enableTerrains = true;
        r.nightskyModeID = "earth";
        r.freeDeviceOrientation = true;
        break;
    case Type::PlanetOrbit:
    case Type::ObjectOnOrbit:
    case Type::PlanetSystem:
    case Type::SolarSystem:
        r.fixedHidden = kNearBodies;
        // enableTerrains stays false here, so terrain is switched off rather than left at its last
        // value.
        r.setsTerrains = true;
        break;
    case Type::NearStars:
    case Type::Galaxy:
        r.fixedHidden = kFarOut;
        r.setsTerrains = true;
        break;
    case Type::Other:
    case Type::StarSystem: break;
    }
    return r;
}

std::string_view ViewPresets::TypeName(Type preset)
{
    switch (preset) {
    case Type::Other: return "Other";
    case Type::Nightsky: return "Nightsky";
    case Type::PlanetOrbit: return "PlanetOrbit";
    case Type::ObjectOnOrbit: return "ObjectOnOrbit";
    case Type::PlanetSystem: return "PlanetSystem";
    case Type::SolarSystem: return "SolarSystem";
    case Type::StarSystem: return "StarSystem";
    case Type::NearStars: return "NearStars";
    case Type::Galaxy: return "Galaxy";
    }
    // Reached only by a value outside the enumerators, such as one cast from an int.
    return "Other";
}

}  // namespace Caelix::SKV3
