#pragma once
// Plat::QualitySettings: the render quality level, an index into the list of
// level names. Six levels, 0 "Very Low" to 5 "Ultra"; the default is 3.
// Backends read the level when they pick shadow resolution, line counts and
// the like; code that follows the level compares GetQualityLevel() with the
// value it last saw, or listens to onLevelChanged. Main thread only.

#include "platform/core/Event.h"

#include <string>
#include <vector>

namespace Plat {

class QualitySettings {
public:
    static constexpr int kDefaultLevel = 3;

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
