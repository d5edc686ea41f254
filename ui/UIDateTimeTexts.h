#pragma once
// Caelix::UI::UIDateTimeTexts: writes the year, month, day, hour, minute,
// AM/PM and GMT offset of a date into any number of text fields, localised.
// The date is the device's local time now, universal time now, or the
// engine clock's local date (dateSource). The texts are rewritten only when
// the shown minute or the language changed.
//
// It also keeps the class-wide localised month and day names (Monday first)
// and the am/pm words that the calendar, the clock and the body-dates
// screen share, refreshed by UpdateLanguage when the localisation's current
// language code differs from the one they were made for.
//
// Hours in 12-hour form run 12, 1 ... 11 (00:30 and 12:30 both show 12).
// Offsets are signed whole hours ("+2", "-5", "+0"), or hours and minutes
// when not whole ("+5:30"); the clock's own offset is shown for its date
// (in manual mode the manual offset), the device's for the device sources.
// Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/time/DateTime.h"

#include <array>
#include <string>
#include <vector>

namespace Plat {
class TextComponent;
}

namespace Caelix {
class Date;
}

namespace Caelix::UI {

class UIDateTimeTexts : public Plat::Behaviour {
public:
    enum class DateSource : int { CurrentLocal = 0, CurrentUTC = 1, DateClass = 2 };
    using TextList = std::vector<Plat::Ref<Plat::TextComponent>>;

    Plat::Ref<Date> date;
    DateSource dateSource = DateSource::DateClass;
    bool hourType12 = false;
    bool yearLZ = false;
    bool monthShort = true;
    bool dayLZ = false;
    bool hourLZ = false;
    bool minuteLZ = false;
    bool gmtLZ = false;
    bool gmtIncludingType = false;
    TextList T_Year, T_Month, T_Day, T_Hour, T_Minute, T_AmPm, T_GMT;
    Plat::DateTime _date;
    std::string _languageCode = "en";

    static std::array<std::string, 12> monthNames;
    static std::array<std::string, 12> monthNamesShort;
    // The same in capitals (the date strip), cased by the language's rules.
    static std::array<std::string, 12> monthNamesUpper;
    static std::array<std::string, 12> monthNamesShortUpper;
    static std::array<std::string, 7> dayNames;
    static std::array<std::string, 7> dayNamesShort;
    static std::array<std::string, 2> apNames;
    static std::string languageCode;

    static void UpdateLanguage();
    static void ApplyText(const std::string& text, TextList& list);
    // The hour in 12-hour form (12, 1 ... 11).
    static int Hour12(int hour) { return hour % 12 == 0 ? 12 : hour % 12; }
    // "+2", "-5", "+0"; "+02" with leadingZero; "+5:30" for a part hour.
    static std::string GMTText(float hours, bool leadingZero);

    // The step (after each frame's updates).
    void Frame();

protected:
    void LateUpdate() override { Frame(); }

private:
    bool shownOnce_ = false;
    float shownOffset_ = 0.0f;
    int shownGmtType_ = -1;
};

}  // namespace Caelix::UI
