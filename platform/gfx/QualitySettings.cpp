#include "platform/gfx/QualitySettings.h"

#include "platform/core/Log.h"

namespace Plat {

const std::vector<std::string>& QualitySettings::names()
{
    static const std::vector<std::string> list{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    return list;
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
    level_ = level;
    onLevelChanged().Invoke(level, applyExpensiveChanges);
}

void QualitySettings::Reset()
{
    level_ = kDefaultLevel;
    onLevelChanged().Clear();
}

}  // namespace Plat
