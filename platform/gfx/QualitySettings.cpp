/*
 * Keeps one global quality level, maps it to a row of render limits, and tells listeners when
 * SetQualityLevel moves it.
 */
#include "platform/gfx/QualitySettings.h"

#include "platform/core/Log.h"

namespace Plat {

const std::vector<std::string>& QualitySettings::names()
{
    static const std::vector<std::string> list{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    return list;
}

const QualitySettings::Level& QualitySettings::Settings(int level)
{
    static const Level table[] = {
        {LightShadows::None, 0, 2, 1},    {LightShadows::None, 0, 4, 1},    {LightShadows::Hard, 512, 4, 2},
        {LightShadows::Hard, 1024, 8, 4}, {LightShadows::Soft, 2048, 8, 8}, {LightShadows::Soft, 4096, 8, 16},
    };
    // Taken from the table, which must have one row per entry of names(): six rows give 5, so
    // level 9 reads row 5 and -2 row 0.
    constexpr int last = static_cast<int>(sizeof table / sizeof table[0]) - 1;
    return table[level < 0 ? 0 : (level > last ? last : level)];
}

Event<int, bool>& QualitySettings::onLevelChanged()
{
    static Event<int, bool> event;
    return event;
}

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges)
{
    const int last = static_cast<int>(names().size()) - 1;
    if (level < 0 || level > last) {
        Log::Warning("[QualitySettings] Level {} out of range 0..{}; clamped", level, last);
        level = level < 0 ? 0 : last;
    }
    if (level == level_) return;
    // Stored before the event fires, so handlers calling GetQualityLevel() see the new level.
    level_ = level;
    onLevelChanged().Invoke(level, applyExpensiveChanges);
}

void QualitySettings::Reset()
{
    // Set directly: no event fires for a reset.
    level_ = kDefaultLevel;
    onLevelChanged().Clear();
}

}  // namespace Plat
