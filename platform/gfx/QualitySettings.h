#pragma once
// Plat::QualitySettings: the render quality level, an index into the list of
// level names. Six levels, 0 "Very Low" to 5 "Ultra"; the default is 3.
// Code that follows the level compares GetQualityLevel() with the value it
// last saw, or listens to onLevelChanged. Main thread only.
//
// What each level switches (Settings(level)):
//
//   level  name       shadows  shadow map  lights a draw  anisotropy
//   0      Very Low   none     0           2              1
//   1      Low        none     0           4              1
//   2      Medium     hard     512         4              2
//   3      High       hard     1024        8              4
//   4      Very High  soft     2048        8              8
//   5      Ultra      soft     4096        8              16
//
// shadows: the kind of shadow bodies cast at most (none switches the ring's
// shadow on its planet and the planet's shadow on its ring off); shadow
// map: the side in texels of a light's shadow map; lights a draw: the point
// and spot lights one draw is lit by, besides the directional ones (the GL
// backend takes at most eight); anisotropy: the most anisotropic filtering
// a texture gets, whatever it asks for.

#include "platform/core/Event.h"
#include "platform/gfx/GfxTypes.h"

#include <string>
#include <vector>

namespace Plat {

class QualitySettings {
public:
    static constexpr int kDefaultLevel = 3;

    struct Level {
        LightShadows shadows = LightShadows::None;
        int shadowResolution = 0;
        int pixelLightCount = 0;
        int anisotropicFiltering = 1;
    };
    // What that level switches (a level out of range is clamped into 0 .. 5).
    static const Level& Settings(int level);
    // What the current level switches.
    static const Level& current() { return Settings(level_); }
    static bool shadowsOn() { return current().shadows != LightShadows::None; }

    static int GetQualityLevel() { return level_; }
    // A level outside 0 .. names().size() - 1 is logged and clamped into it.
    // applyExpensiveChanges asks the backend to redo costly set-up (shadow
    // maps, anti-aliasing); it is passed on to onLevelChanged. Setting the
    // current level again changes nothing and fires nothing.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static const std::vector<std::string>& names();

    // Fired after the level changed: (new level, applyExpensiveChanges).
    static Event<int, bool>& onLevelChanged();

    // Back to the default level; handlers are removed.
    static void Reset();

private:
    static inline int level_ = kDefaultLevel;
};

}  // namespace Plat
