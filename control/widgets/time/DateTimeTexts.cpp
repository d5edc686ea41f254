/*
 * Keeps the shared month, day and AM/PM names in step with the current language and writes a
 * clock's local date into text elements. The names start in English and are static, so one reload
 * serves all readers. A language change runs UpdateLocalizationTexts, which replaces the names and
 * then fires ChangeEvent; each enabled instance answers with UpdateDate, the same method the
 * clock's OnUpdateDate event calls. OnEnable hooks up both events and OnDisable releases them.
 */
#include "control/widgets/time/DateTimeTexts.h"

#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "platform/text/Utf8.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace CaelixControl {

std::array<std::string, 12> DateTimeTexts::MonthNames = {"january",   "february", "march",    "april",
                                                         "may",       "june",     "july",     "august",
                                                         "september", "october",  "november", "december"};
std::array<std::string, 12> DateTimeTexts::MonthNamesShort = {"jan", "feb", "mar", "apr", "may", "jun",
                                                              "jul", "aug", "sep", "oct", "nov", "dec"};
std::array<std::string, 7> DateTimeTexts::DayNames = {"monday", "tuesday",  "wednesday", "thursday",
                                                      "friday", "saturday", "sunday"};
std::array<std::string, 7> DateTimeTexts::DayNamesShort = {"mo", "tu", "we", "th", "fr", "sa", "su"};
std::array<std::string, 2> DateTimeTexts::AmPmNames = {"am", "pm"};
bool DateTimeTexts::UpdateLocalizationTextsInitDone = false;
// Matches the English names above: while the localisation reports "en" from the start,
// UpdateLocalizationTexts returns early and these built-in names stay.
std::string DateTimeTexts::currentLanguageCode = "en";

namespace {

std::string Padded(int value, int digits)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", digits, value);
    return buf;
}

std::string Upper(std::string s)
{
    // The cast to unsigned char matters, as toupper is undefined for negative char values, which
    // UTF-8 bytes can be.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void Translate(std::string& out, const std::string& term)
{
    std::string text;
    // A missing term leaves out as it was, so a name is not emptied for lack of a translation.
    if (Plat::Localization::Instance().TryGetTranslation(term, text)) out = std::move(text);
}

void Write(const std::string& text, const DateTimeTexts::TextList& list)
{
    for (const auto& t : list)
        if (t) t->text(text);
}

}  // namespace

Plat::Event<>& DateTimeTexts::ChangeEvent()
{
    static Plat::Event<> event;
    return event;
}

void DateTimeTexts::AddOnUpdateLocalizationTexts(Plat::Event<>::Handler handler)
{
    // Loading comes before adding, so a change event fired by the first load does not reach this
    // handler; a subscriber has to draw once itself after adding.
    UpdateLocalizationTextsInit();
    ChangeEvent().Add(std::move(handler));
}

void DateTimeTexts::RemoveOnUpdateLocalizationTexts(const Plat::Event<>::Handler& handler)
{
    ChangeEvent().Remove(handler);
}

void DateTimeTexts::UpdateLocalizationTextsInit()
{
    if (UpdateLocalizationTextsInitDone) return;
    UpdateLocalizationTextsInitDone = true;
    Plat::Localization::Instance().OnLocalizeEvent += &DateTimeTexts::UpdateLocalizationTexts;
    UpdateLocalizationTexts();
}

void DateTimeTexts::UpdateLocalizationTexts()
{
    const std::string& code = Plat::Localization::Instance().CurrentLanguageCode();
    if (code == currentLanguageCode) return;
    currentLanguageCode = code;
    for (int i = 0; i < 12; ++i) {
        Translate(MonthNames[i], "basics/monthn/array" + std::to_string(i));
        MonthNamesShort[i] = Prefix(MonthNames[i], 3);
    }
    for (int j = 0; j < 7; ++j) {
        // The terms count from Sunday (0), the slots from Monday.
        Translate(DayNames[j], "basics/dayn/array" + std::to_string(j < 6 ? j + 1 : 0));
        DayNamesShort[j] = Prefix(DayNames[j], 2);
    }
    Translate(AmPmNames[0], "basics/time/am");
    Translate(AmPmNames[1], "basics/time/pm");
    // Fired last, so handlers see the full set of new names.
    ChangeEvent()();
}

std::string DateTimeTexts::Prefix(std::string_view text, std::size_t count)
{
    std::size_t pos = 0;
    // Steps over whole code points, so a multi-byte letter is not cut: 3 letters of "märz" take 4
    // bytes.
    for (std::size_t n = 0; n < count && pos < text.size(); ++n) Plat::Utf8::Next(text, pos);
    return std::string(text.substr(0, pos));
}

std::string DateTimeTexts::GMTText(float hours, bool leadingZero)
{
    if (!std::isfinite(hours)) hours = 0.0f;
    // Rounding to whole minutes before splitting avoids a minute part of 60: 5.9999 hours gives
    // 360 minutes and "+6", and -0.004 gives 0 and "+0" rather than "-0".
    const long totalMinutes = std::lround(static_cast<double>(hours) * 60.0);
    const bool negative = totalMinutes < 0;
    const long h = std::labs(totalMinutes) / 60, m = std::labs(totalMinutes) % 60;
    std::string out = negative ? "-" : "+";
    out += (leadingZero && !negative) ? Padded(static_cast<int>(h), 2) : std::to_string(h);
    if (m != 0) out += ":" + Padded(static_cast<int>(m), 2);
    return out;
}

DateControl* DateTimeTexts::Clock() const
{
    if (date) return date.get();
    return Control::A ? Control::A->date.get() : nullptr;
}

void DateTimeTexts::UpdateDate()
{
    const DateControl* clock = Clock();
    if (!clock) return;
    const Plat::DateTime d = clock->DateLocal;
    const int hour24 = d.Hour();
    const int hour = hourType12 ? Hour12(hour24) : hour24;
    // The offset is derived from the two dates, so it follows whatever shift the local date has at
    // that moment.
    const float offset = static_cast<float>((d - clock->Date.ToUniversalTime()).TotalHours());
    Write(yearLZ ? Padded(d.Year(), 4) : std::to_string(d.Year()), T_Year);
    Write(Upper(MonthNamesShort[d.Month() - 1]), T_Month);
    Write(dayLZ ? Padded(d.Day(), 2) : std::to_string(d.Day()), T_Day);
    Write(hourLZ ? Padded(hour, 2) : std::to_string(hour), T_Hour);
    Write(minuteLZ ? Padded(d.Minute(), 2) : std::to_string(d.Minute()), T_Minute);
    // Chosen from the 24-hour value, since hour may already be in 12-hour form.
    Write(AmPmNames[hour24 > 11 ? 1 : 0], T_AmPm);
    Write(GMTText(offset, gmtLZ), T_GMT);
}

void DateTimeTexts::OnEnable()
{
    DateControl* clock = Clock();
    if (clock) {
        // Removing first keeps a single subscription if OnEnable runs twice.
        clock->OnUpdateDate -= {this, &DateTimeTexts::UpdateDate};
        clock->OnUpdateDate += {this, &DateTimeTexts::UpdateDate};
    }
    // Remembers the clock actually subscribed to, so OnDisable releases that one even if date or
    // the hub's clock has changed since.
    subscribed_ = Plat::Ref<DateControl>(clock);
    RemoveOnUpdateLocalizationTexts({this, &DateTimeTexts::UpdateDate});
    AddOnUpdateLocalizationTexts({this, &DateTimeTexts::UpdateDate});
    UpdateDate();
}

void DateTimeTexts::OnDisable()
{
    if (subscribed_) subscribed_->OnUpdateDate -= {this, &DateTimeTexts::UpdateDate};
    subscribed_ = Plat::Ref<DateControl>();
    RemoveOnUpdateLocalizationTexts({this, &DateTimeTexts::UpdateDate});
}

}  // namespace CaelixControl
