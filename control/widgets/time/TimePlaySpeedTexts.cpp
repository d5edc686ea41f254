/*
 * Describes a clock's play state in words and writes it to text elements. UpdatePlaySpeedAndType
 * does the whole job: UnitTerm picks a unit, stringValue formats the number in it, and Write shows
 * or hides the elements. It runs on enabling and again when the clock's speed, its play type or
 * the language changes, through one handler added to all three events.
 */
#include "control/widgets/time/TimePlaySpeedTexts.h"

#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/widgets/time/DateTimeTexts.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"

#include <cmath>
#include <cstdio>

namespace CaelixControl {

namespace {

std::string Term(const char* term)
{
    std::string text;
    if (!Plat::Localization::Instance().TryGetTranslation(term, text)) return std::string();
    return text;
}

// Halves to even, as the speed texts round.
double RoundEven(double v)
{
    // nearbyint follows the current rounding mode, which halves to even by default: 2.5 gives 2
    // and 3.5 gives 4.
    return std::nearbyint(v);
}

void Write(const std::string& text, const std::vector<Plat::Ref<Plat::TextComponent>>& list)
{
    for (const auto& t : list) {
        if (!t) continue;
        t->sceneObject().SetActive(!text.empty());
        t->text(text);
    }
}

}  // namespace

std::string TimePlaySpeedTexts::stringValue(double v)
{
    if (!std::isfinite(v)) v = 0.0;
    // Rounding to hundredths comes before the choice of format, so 0.9997 reads "1.0" rather than
    // "1.00".
    const double r = RoundEven(v * 100.0) / 100.0;
    char buf[64];
    if (r < 3.0) {
        std::snprintf(buf, sizeof buf, r >= 1.0 ? "%.1f" : "%.2f", r);
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%.0f", RoundEven(r));
    std::string digits = buf, out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the count of digits left is a multiple of three: "12345" gets
        // one at i = 2, giving "12,345".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

const char* TimePlaySpeedTexts::UnitTerm(double s, double& value)
{
    // Tested from the largest unit down, with a small margin for hours and above. 3599 seconds
    // gives 0.9997 hours, which stringValue shows as "1.0".
    if (s >= SecYear - 3600.0) return value = s / SecYear, "basics/time/year_plural";
    if (s >= SecMonth - 3600.0) return value = s / SecMonth, "basics/time/month_plural";
    if (s >= SecDay - 60.0) return value = s / SecDay, "basics/time/day_plural";
    if (s >= SecHour - 1.0) return value = s / SecHour, "basics/time/hour_plural";
    if (s >= SecMinute) return value = s / SecMinute, "basics/time/minute_plural";
    value = s;
    return "basics/time/second_plural";
}

DateControl* TimePlaySpeedTexts::Clock() const
{
    if (date) return date.get();
    return Control::A ? Control::A->date.get() : nullptr;
}

void TimePlaySpeedTexts::UpdatePlaySpeedAndType()
{
    const DateControl* clock = Clock();
    if (!clock) return;
    std::string speed, direction;
    switch (clock->playType) {
    case DateControl::PlayType::Pause: speed = Term("ui/timePlay/timeStop"); break;
    case DateControl::PlayType::Actual: speed = Term("ui/timePlay/actualTime"); break;
    case DateControl::PlayType::Play: {
        double value = 0.0;
        // The size goes in without its sign, which forward puts in front below. A speed of -7200
        // gives the hour term with value 2, so the text starts with "-2.0".
        const char* unit = UnitTerm(std::fabs(static_cast<double>(clock->playSpeed)), value);
        const bool forward = clock->playSpeed > 0.0f;
        speed = std::string(forward ? "+" : "-") + stringValue(value) + " " + Term(unit) + " / " +
                DateTimeTexts::Prefix(Term("basics/time/second"), 3);
        direction = Term(forward ? "ui/timePlay/timeForward" : "ui/timePlay/timeBackward");
        break;
    }
    }
    Write(speed, T_Speed);
    // A paused or real-time clock leaves direction empty, so its elements are hidden.
    Write(direction, T_Direction);
}

void TimePlaySpeedTexts::OnEnable()
{
    DateControl* clock = Clock();
    const Plat::Event<>::Handler h{this, &TimePlaySpeedTexts::UpdatePlaySpeedAndType};
    if (clock) {
        clock->OnUpdatePlaySpeed -= h;
        clock->OnUpdatePlaySpeed += h;
        clock->OnUpdatePlayType -= h;
        clock->OnUpdatePlayType += h;
    }
    subscribed_ = Plat::Ref<DateControl>(clock);
    // The terms are read straight from the localisation, not from the DateTimeTexts names, so this
    // class listens to OnLocalizeEvent itself.
    auto& language = Plat::Localization::Instance().OnLocalizeEvent;
    language -= h;
    language += h;
    UpdatePlaySpeedAndType();
}

void TimePlaySpeedTexts::OnDisable()
{
    const Plat::Event<>::Handler h{this, &TimePlaySpeedTexts::UpdatePlaySpeedAndType};
    if (subscribed_) {
        subscribed_->OnUpdatePlaySpeed -= h;
        subscribed_->OnUpdatePlayType -= h;
    }
    subscribed_ = Plat::Ref<DateControl>();
    Plat::Localization::Instance().OnLocalizeEvent -= h;
}

}  // namespace CaelixControl
