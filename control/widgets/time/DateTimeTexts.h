#pragma once
// DateTimeTexts: writes the year, month, day, hour, minute, AM/PM and UTC
// offset of the Control clock's local date into any number of text
// elements. Its class-wide month, day and AM/PM names (January first,
// Monday first) serve every date widget of the Control front end; readers
// subscribe to OnUpdateLocalizationTexts to redraw when the language
// changes. The names come from the same localisation terms as the main front
// end's time screens ("basics/monthn/array<i>", "basics/dayn/array<k>",
// "basics/time/am", "basics/time/pm").
//
// Hours in 12-hour form run 12, 1 ... 11: noon and midnight both read 12.
// Offsets read as signed whole hours ("+3", "-5", "+0"; "+03" with gmtLZ,
// negatives never padded), or hours and minutes for a part hour ("+5:30").
// Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {
class TextComponent;
}

namespace CaelixControl {

class DateControl;

class DateTimeTexts : public Plat::Behaviour {
public:
    using TextList = std::vector<Plat::Ref<Plat::TextComponent>>;

    bool hourType12 = false;
    bool yearLZ = false;
    bool dayLZ = false;
    bool hourLZ = false;
    bool minuteLZ = false;
    bool gmtLZ = false;
    TextList T_Year, T_Month, T_Day, T_Hour, T_Minute, T_AmPm, T_GMT;
    // The clock read; null: the hub's.
    Plat::Ref<DateControl> date;

    static std::array<std::string, 12> MonthNames;
    static std::array<std::string, 12> MonthNamesShort;
    static std::array<std::string, 7> DayNames;
    static std::array<std::string, 7> DayNamesShort;
    static std::array<std::string, 2> AmPmNames;
    static bool UpdateLocalizationTextsInitDone;
    static std::string currentLanguageCode;

    // The names' change event. Adding a handler first hooks the names up to
    // the localisation (once for the program), so the names are loaded
    // before any subscriber reads them.
    static void AddOnUpdateLocalizationTexts(Plat::Event<>::Handler handler);
    static void RemoveOnUpdateLocalizationTexts(const Plat::Event<>::Handler& handler);
    static void UpdateLocalizationTextsInit();
    // Reloads the names when the language differs from the one they hold,
    // then fires the change event; nothing when it is the same.
    static void UpdateLocalizationTexts();

    static int Hour12(int hour) { return hour % 12 == 0 ? 12 : hour % 12; }
    static std::string GMTText(float hours, bool leadingZero);
    // The first `count` letters (code points) of a UTF-8 text.
    static std::string Prefix(std::string_view text, std::size_t count);

    void UpdateDate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    DateControl* Clock() const;
    Plat::Ref<DateControl> subscribed_;
    static Plat::Event<>& ChangeEvent();
};

}  // namespace CaelixControl
