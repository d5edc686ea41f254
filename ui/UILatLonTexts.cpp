/*
 * Turns two signed coordinates into hemisphere words and unsigned numbers. Frame, run from
 * LateUpdate, refreshes the shared words, compares the place and language with those last written,
 * and on a difference formats each coordinate through one helper. ConvertFromDecimal supplies
 * degrees, minutes and seconds, DecimalText the decimal form. Both drop the sign from the text, so
 * the word picked from the sign is what tells north from south and east from west.
 */
#include "ui/UILatLonTexts.h"

#include "engine/location/Geo.h"
#include "platform/format/Format.h"
#include "platform/services/Localization.h"
#include "platform/text/BidiIsolate.h"
#include "platform/text/TextComponent.h"
#include "ui/TextPrefix.h"
#include "ui/base/BidixSwitcher.h"

#include <cmath>

namespace Caelix::UI {

// Starting words, kept for any direction whose term has no translation.
std::string UILatLonTexts::localizedNameNorth = "north";
std::string UILatLonTexts::localizedNameSouth = "south";
std::string UILatLonTexts::localizedNameWest = "west";
std::string UILatLonTexts::localizedNameEast = "east";
// Empty: the first UpdateLanguage reads the terms of the current language.
std::string UILatLonTexts::languageCode;

void UILatLonTexts::UpdateLanguage()
{
    const Plat::Localization& loc = Plat::Localization::Instance();
    const std::string& code = loc.CurrentLanguageCode();
    if (code == languageCode) return;
    languageCode = code;
    // Reads into a local string, so a missing term leaves the present word in place.
    const auto take = [&](std::string& out, const char* term) {
        std::string t;
        if (loc.TryGetTranslation(term, t)) out = std::move(t);
    };
    take(localizedNameNorth, localizedPathNorth);
    take(localizedNameSouth, localizedPathSouth);
    take(localizedNameWest, localizedPathWest);
    take(localizedNameEast, localizedPathEast);
}

UILatLonTexts::DMS UILatLonTexts::ConvertFromDecimal(double v)
{
    DMS out;
    // NaN and infinity yield zeros with sign 1; converting them to an integer further down would
    // be undefined.
    if (!std::isfinite(v)) return out;
    out.sign = v >= 0.0 ? 1 : -1;
    const double a = std::fabs(v);
    // Whole arc seconds, halves to even; 60 seconds carry into the minutes.
    const double total = Plat::Format::RoundHalfEven(a * 3600.0, 0);
    const long long s = static_cast<long long>(total);
    out.degrees = static_cast<int>(s / 3600);
    out.minutes = static_cast<int>(s / 60 % 60);
    out.seconds = static_cast<int>(s % 60);
    return out;
}

// Zero or fewer decimals means no rounding at all, not rounding to a whole number; more than 15
// are treated as 15.
double UILatLonTexts::NumRoundSpaces(double v, int decimals)
{
    if (decimals <= 0) return v;
    return Plat::Format::RoundHalfEven(v, decimals > 15 ? 15 : decimals);
}

void UILatLonTexts::ApplyText(const std::string& text, TextList& list)
{
    for (auto& r : list) {
        if (Plat::TextComponent* t = r.get(); t && t->text() != text) t->text(text);
    }
}

// With 2 decimals, -33.8688 becomes 33.87. The rounding is done in double and the result narrowed
// to float for formatting.
std::string UILatLonTexts::DecimalText(float v, int decimals)
{
    const double r = NumRoundSpaces(std::fabs(static_cast<double>(v)), decimals);
    return Plat::Format::General(static_cast<float>(r)) + DegSign;
}

void UILatLonTexts::Frame()
{
    UpdateLanguage();
    bool refresh = !shownOnce_;
    if (_languageCode != languageCode) {
        _languageCode = languageCode;
        refresh = true;
    }
    const Geo* g = geo.get();
    if (!g) return;
    // lat and lon start as NaN, which equals nothing, so the first comparison counts as a change.
    if (!(g->lat() == lat) || !(g->lon() == lon)) refresh = true;
    if (!refresh) return;
    shownOnce_ = true;
    lat = g->lat();
    lon = g->lon();
    const int digits = lz ? 2 : 1;
    // Gives the whole hemisphere word or just its start, as dirSingleLetter asks.
    const auto dir = [&](const std::string& word) { return dirSingleLetter ? TextPrefix(word, 1) : word; };
    // Right to left a value and its mark (a raised letter, which the
    // number isolation of the text does not count as part of the number)
    // keep their order as one isolate: "37°", not "°37".
    const bool rtl = Caelix::BidixSwitcher::IsRightToLeftLanguage(Plat::Localization::Instance().CurrentLanguageCode());
    const auto value = [rtl](std::string text) { return rtl ? Plat::BidiIsolate::Isolate(text) : text; };
    // Writes one coordinate into its five lists. An empty list is skipped before its text is
    // formatted, so unused forms cost nothing.
    const auto write = [&](float v, const std::string& word, TextList& d, TextList& num, TextList& deg, TextList& min,
                           TextList& sec) {
        const DMS dms = ConvertFromDecimal(v);
        if (!d.empty()) ApplyText(dir(word), d);
        if (!deg.empty()) ApplyText(value(Plat::Format::Int(dms.degrees, digits) + DegSign), deg);
        if (!min.empty()) ApplyText(value(Plat::Format::Int(dms.minutes, digits) + MinSign), min);
        if (!sec.empty()) ApplyText(value(Plat::Format::Int(dms.seconds, digits) + SecSign), sec);
        if (!num.empty()) ApplyText(value(DecimalText(v, numRoundSpaces)), num);
    };
    // Zero is not below zero, so the equator reads as north and the prime meridian as east.
    write(lat, lat < 0.0f ? localizedNameSouth : localizedNameNorth, T_LatDir, T_LatNum, T_LatDeg, T_LatMin, T_LatSec);
    write(lon, lon < 0.0f ? localizedNameWest : localizedNameEast, T_LonDir, T_LonNum, T_LonDeg, T_LonMin, T_LonSec);
}

}  // namespace Caelix::UI
