/*
 * Fills the class-wide word tables and turns one date into the texts of seven kinds of field.
 * Frame, run from LateUpdate, first calls UpdateLanguage, then takes the date from the chosen
 * source, cuts it to the minute and compares it with what was last shown; only a difference
 * reaches the field lists, through ApplyText. The tables are static and shared by all instances,
 * while each instance keeps its own copy of the language code it last wrote with. That copy lets
 * an instance notice a language change even when another caller has already refreshed the tables.
 */
#include "ui/UIDateTimeTexts.h"

#include "engine/base/Date.h"
#include "platform/format/Format.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "platform/time/Clock.h"
#include "platform/time/TimeZone.h"
#include "ui/TextPrefix.h"

#include <cctype>
#include <cmath>

namespace Caelix::UI {

// The English words are starting values. TranslateInto leaves a slot alone when its term has no
// translation, so a word here can still be shown after UpdateLanguage has run.
std::array<std::string, 12> UIDateTimeTexts::monthNames = {"january",   "february", "march",    "april",
                                                           "may",       "june",     "july",     "august",
                                                           "september", "october",  "november", "december"};
std::array<std::string, 12> UIDateTimeTexts::monthNamesShort = {"jan", "feb", "mar", "apr", "may", "jun",
                                                                "jul", "aug", "sep", "oct", "nov", "dec"};
std::array<std::string, 12> UIDateTimeTexts::monthNamesUpper = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                                                "MAY",       "JUNE",     "JULY",     "AUGUST",
                                                                "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
std::array<std::string, 12> UIDateTimeTexts::monthNamesShortUpper = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// Slot 0 is Monday and slot 6 Sunday; UpdateLanguage maps the terms' own order onto this one.
std::array<std::string, 7> UIDateTimeTexts::dayNames = {"monday", "tuesday",  "wednesday", "thursday",
                                                        "friday", "saturday", "sunday"};
std::array<std::string, 7> UIDateTimeTexts::dayNamesShort = {"mo", "tu", "we", "th", "fr", "sa", "su"};
std::array<std::string, 2> UIDateTimeTexts::apNames = {"am", "pm"};
// Empty: the first UpdateLanguage reads the terms of the current language.
std::string UIDateTimeTexts::languageCode;

namespace {

// Upper case of the ASCII letters; other characters as they are. For a
// name that has no capitals among the terms.
std::string Upper(std::string s)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, and the bytes of UTF-8 letters are negative where char is signed.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Looks the term up into a local string, so a failed lookup leaves the word already in `out`
// untouched.
void TranslateInto(std::string& out, const std::string& term)
{
    std::string text;
    if (Plat::Localization::Instance().TryGetTranslation(term, text)) out = std::move(text);
}

}  // namespace

void UIDateTimeTexts::UpdateLanguage()
{
    const std::string& code = Plat::Localization::Instance().CurrentLanguageCode();
    if (code == languageCode) return;
    // Stored before the lookups and whatever they return, so the tables are rebuilt once per
    // change of code and not on each frame.
    languageCode = code;
    for (int i = 0; i < 12; ++i) {
        TranslateInto(monthNames[i], "basics/monthn/array" + std::to_string(i));
        // Cut from the full name, so it has to follow the translation above; the capitals below
        // depend on their full form in the same way.
        monthNamesShort[i] = TextPrefix(monthNames[i], 3);
        // The capitals cased by the language's rules where the terms carry
        // them (the calendar words made at build time), else ASCII capitals.
        std::string upper;
        if (!Plat::Localization::Instance().TryGetTranslation("basics/monthn/upper/array" + std::to_string(i), upper))
            upper = Upper(monthNames[i]);
        monthNamesUpper[i] = std::move(upper);
        monthNamesShortUpper[i] = TextPrefix(monthNamesUpper[i], 3);
    }
    // Slot k = 0 (Monday) reads array1, k = 5 (Saturday) reads array6, and k = 6 (Sunday) goes
    // back to array0.
    for (int k = 0; k < 7; ++k) {
        // The terms count from Sunday (0); the slots from Monday. The short
        // form is cut from the abbreviation where the language has one (the
        // full names may share their first letters), else from the name.
        const std::string index = std::to_string(k < 6 ? k + 1 : 0);
        TranslateInto(dayNames[k], "basics/dayn/array" + index);
        std::string abbreviation;
        const bool hasShort =
            Plat::Localization::Instance().TryGetTranslation("basics/dayn/short/array" + index, abbreviation);
        dayNamesShort[k] = TextPrefix(hasShort ? abbreviation : dayNames[k], 2);
    }
    TranslateInto(apNames[0], "basics/time/am");
    TranslateInto(apNames[1], "basics/time/pm");
}

// Skips empty references and sets only the fields whose text differs, so a refresh caused by one
// changed part leaves the other fields alone.
void UIDateTimeTexts::ApplyText(const std::string& text, TextList& list)
{
    for (auto& r : list) {
        if (Plat::TextComponent* t = r.get(); t && t->text() != text) t->text(text);
    }
}

std::string UIDateTimeTexts::GMTText(float hours, bool leadingZero)
{
    // llround has no defined result for NaN or infinity, so these read as a zero offset.
    if (!std::isfinite(hours)) return leadingZero ? "+00" : "+0";
    const long long minutes = std::llround(static_cast<double>(hours) * 60.0);
    const long long a = minutes < 0 ? -minutes : minutes;
    std::string out = minutes < 0 ? "-" : "+";
    out += Plat::Format::Int(a / 60, leadingZero ? 2 : 1);
    if (a % 60 != 0) out += ":" + Plat::Format::Int(a % 60, 2);
    return out;
}

void UIDateTimeTexts::Frame()
{
    UpdateLanguage();
    bool refresh = !shownOnce_;
    // Compares this instance's code with the shared one; the return value of UpdateLanguage could
    // not tell, as the tables may have been refreshed elsewhere.
    if (_languageCode != languageCode) {
        _languageCode = languageCode;
        refresh = true;
    }
    const Date* d = date.get();
    Plat::DateTime shown;
    float offset = 0.0f;
    switch (dateSource) {
    case DateSource::CurrentLocal: {
        const Plat::DateTime now = Plat::Clock::UtcNow();
        // The offset is asked for the present moment, so it follows daylight saving time. For
        // CurrentUTC it keeps its initial 0.
        offset = static_cast<float>(Plat::TimeZone::Device().GetUtcOffset(now).TotalHours());
        shown = now.ToLocalTime();
        break;
    }
    case DateSource::CurrentUTC: shown = Plat::Clock::UtcNow(); break;
    case DateSource::DateClass:
        // Without a date there is nothing to write and the fields keep their texts. shownOnce_ is
        // not set here, so if nothing has been written yet, the first frame with a date writes.
        if (!d) return;
        shown = d->dateLocal;
        offset = d->GetGMTOffset();
        break;
    }
    // Whole minutes: nothing shown changes within one.
    shown = Plat::DateTime(shown.Ticks() - shown.Ticks() % Plat::TimeSpan::TicksPerMinute, shown.Kind());
    // -1 stands for no date object.
    const int gmtType = d ? static_cast<int>(d->gmtType) : -1;
    // The offset and its type are compared as well as the date: switching from automatic to manual
    // with an equal offset moves neither the date nor the offset, yet the word in the GMT text has
    // to change.
    if (shown != _date || offset != shownOffset_ || gmtType != shownGmtType_) refresh = true;
    if (!refresh) return;
    shownOnce_ = true;
    _date = shown;
    shownOffset_ = offset;
    shownGmtType_ = gmtType;

    if (!T_Year.empty()) ApplyText(Plat::Format::Int(shown.Year(), yearLZ ? 4 : 1), T_Year);
    // Month() counts from 1 and the tables from 0. The fields get the capitals in either length.
    if (!T_Month.empty()) ApplyText((monthShort ? monthNamesShortUpper : monthNamesUpper)[shown.Month() - 1], T_Month);
    if (!T_Day.empty()) ApplyText(Plat::Format::Int(shown.Day(), dayLZ ? 2 : 1), T_Day);
    if (!T_Hour.empty())
        ApplyText(Plat::Format::Int(hourType12 ? Hour12(shown.Hour()) : shown.Hour(), hourLZ ? 2 : 1), T_Hour);
    if (!T_Minute.empty()) ApplyText(Plat::Format::Int(shown.Minute(), minuteLZ ? 2 : 1), T_Minute);
    // Hours 0 to 11 take the first word and 12 to 23 the second, so noon is "pm" and midnight
    // "am", whether or not hourType12 is set.
    if (!T_AmPm.empty()) ApplyText(apNames[shown.Hour() > 11 ? 1 : 0], T_AmPm);
    if (!T_GMT.empty()) {
        std::string text = GMTText(offset, gmtLZ);
        // Wraps the offset with its type, as in "GMT: AUTO (+2)". The type is read from the date
        // object, so without one the bare offset is written.
        if (gmtIncludingType && d) {
            const bool manual = d->gmtType == Date::GMTType::Manual;
            std::string kind =
                Plat::Localization::Instance().GetTranslation(manual ? "ui/dateTime/gmtManual" : "ui/dateTime/gmtAuto");
            // English words stand in when the translation comes back empty.
            if (kind.empty()) kind = manual ? "MANUAL" : "AUTO";
            text = "GMT: " + kind + " (" + text + ")";
        }
        ApplyText(text, T_GMT);
    }
}

}  // namespace Caelix::UI
