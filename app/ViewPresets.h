#pragma once
// Caelix::SKV3::ViewPresets: what the settings model needs of the view
// presets: the preset the current view is recognised as, and per preset the
// settings it pins (fixed at a value with their control hidden), whether it
// shows surface terrain, the body the night-sky observer stands on, and
// whether the device orientation may steer. The base answers `Other` for the
// current preset and gives the application's standard rules of every preset;
// the presets themselves classify the view and may give other rules.
// Main thread only.

#include "engine/base/MDist.h"

#include <span>
#include <string_view>

namespace Caelix::SKV3 {

class ViewPresets {
public:
    enum class Type : int {
        Other = 0,
        Nightsky = 1,
        PlanetOrbit = 2,
        ObjectOnOrbit = 3,
        PlanetSystem = 4,
        SolarSystem = 5,
        StarSystem = 6,
        NearStars = 7,
        Galaxy = 8,
    };

    // One setting a preset pins: fixed at `value`, its control hidden.
    struct Pin {
        std::string_view name;
        bool value = false;
    };
    // The rules of one preset.
    struct OptionRules {
        std::span<const Pin> fixedHidden;
        // True: the preset shows surface terrain; false: it does not; the
        // presets that say neither keep the last value.
        bool setsTerrains = false;
        bool enableTerrains = false;
        // The body the observer stands on (the schematic mode keeps it at
        // its real size), or empty.
        std::string_view nightskyModeID;
        // The device orientation may steer the camera (else it is pinned off).
        bool freeDeviceOrientation = false;
    };

    // Beyond this distance of the star group from the camera the
    // constellation figures are pinned off (20,000 AU).
    static const MDist& focusDistance_maxSolarSystem();

    virtual ~ViewPresets() = default;
    // The preset of the current view.
    virtual Type current() const { return Type::Other; }
    virtual OptionRules RulesOf(Type preset) const { return StandardRules(preset); }

    // The application's standard rules.
    static OptionRules StandardRules(Type preset);
    static std::string_view TypeName(Type preset);
};

}  // namespace Caelix::SKV3
