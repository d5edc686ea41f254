/*
 * Turns the clock's play state into words on screen. Frame reads the clock after each update and
 * stops early when type, speed and language match what was last shown. Otherwise Texts picks a
 * unit and builds both strings, with StringValue shaping the number, and Frame writes them to the
 * two lists of text components, whose objects it switches on or off.
 */
#include "ui/TimePlayTexts.h"

#include "engine/base/Date.h"
#include "platform/core/SceneObject.h"
#include "platform/format/Format.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/TextPrefix.h"

#include <cmath>

namespace Caelix::UI {

std::string TimePlayTexts::StringValue(double v)
{
    // Rounding comes before the range test, so the format follows the number as it will read:
    // 2.996 becomes 3.00 and shows as "3", not "3.0".
    const double r = Plat::Format::RoundHalfEven(v, 2);
    if (r < 3.0) return Plat::Format::Custom(r, r >= 1.0 ? "0.0" : "0.00");
    return Plat::Format::Custom(Plat::Format::RoundHalfEven(r, 0), "#,##0");
}

void TimePlayTexts::Texts(int playType, float speed, std::string& speedText, std::string& directionText)
{
    const Plat::Localization& loc = Plat::Localization::Instance();
    // Pause and Actual return without touching this again, and the empty string is what makes
    // Frame switch the direction texts off.
    directionText.clear();
    switch (static_cast<Date::PlayType>(playType)) {
    case Date::PlayType::Pause: speedText = loc.GetTranslation("ui/timePlay/timeStop"); return;
    case Date::PlayType::Actual: speedText = loc.GetTranslation("ui/timePlay/actualTime"); return;
    case Date::PlayType::Play: break;
    }
    struct Unit {
        double atLeast, divide;
        const char* term;
    };
    // The first match wins, so the order must stay from large to small. From hours up the
    // thresholds sit just under the unit, so 3599 reads as 1.0 hours (3599 / 3600 rounds to 1.00)
    // instead of about 60 minutes.
    static constexpr Unit units[] = {
        {31553324.0, secPerYear, "basics/time/year_plural"},
        {2626143.75, secPerMonth, "basics/time/month_plural"},
        {86340.0, secPerDay, "basics/time/day_plural"},
        {3599.0, secPerHour, "basics/time/hour_plural"},
        {60.0, secPerMinute, "basics/time/minute_plural"},
        {0.0, 1.0, "basics/time/second_plural"},
    };
    const double x = std::fabs(static_cast<double>(speed));
    const Unit* unit = &units[5];
    for (const Unit& u : units) {
        if (x >= u.atLeast) {
            unit = &u;
            break;
        }
    }
    const std::string number = StringValue(x / unit->divide);
    const std::string& unitWord = loc.GetTranslation(unit->term);
    const std::string second = TextPrefix(loc.GetTranslation("basics/time/second"), 3);
    speedText.clear();
    speedText.push_back(speed > 0.0f ? '+' : '-');
    speedText.append(number).append(1, ' ').append(unitWord).append(" / ").append(second);
    directionText = loc.GetTranslation(speed > 0.0f ? "ui/timePlay/timeForward" : "ui/timePlay/timeBackward");
}

void TimePlayTexts::Frame()
{
    const Date* d = date.get();
    if (!d) return;
    const int type = static_cast<int>(d->playType);
    // Outside Play the speed counts as 0, so a changed playSpeed on a paused clock causes no
    // rewrite.
    const float speed = type == static_cast<int>(Date::PlayType::Play) ? d->playSpeed : 0.0f;
    const std::string& language = Plat::Localization::Instance().CurrentLanguageCode();
    if (type == shownType_ && speed == shownSpeed_ && language == shownLanguage_) return;
    shownType_ = type;
    shownSpeed_ = speed;
    shownLanguage_ = language;
    Texts(type, speed, speed_, direction_);
    const auto apply = [](std::vector<Plat::Ref<Plat::TextComponent>>& list, const std::string& text) {
        for (auto& r : list) {
            Plat::TextComponent* t = r.get();
            if (!t) continue;
            t->text(text);
            t->sceneObject().SetActive(!text.empty());
        }
    };
    apply(T_Speed, speed_);
    apply(T_Direction, direction_);
}

}  // namespace Caelix::UI
