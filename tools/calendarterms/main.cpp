// caelix_calendar_terms OUT_DIR LANGUAGES_JSON: the calendar words of every
// shipped language from Unicode CLDR (through ICU's data): the month names
// ("basics/monthn/array0" .. "array11", January first, and their capitals
// "basics/monthn/upper/array0" ..), the day names
// ("basics/dayn/array0" .. "array6", Sunday first, and their abbreviations
// "basics/dayn/short/array0" ..) and the am/pm words
// ("basics/time/am", "basics/time/pm"), written as one terms file per
// language and a languages.json index like content/terms' own. For the
// languages other than English it also writes the names of the location
// screen's fixed cities ("ui/location/cities/<English name>", CLDR's
// exemplar city of the city's time zone, where the city names one) and of
// their countries ("ui/location/countries/<English name>", CLDR's region
// names). The program reads them as a second terms source, below the
// authored terms. Skipped when the index is newer than LANGUAGES_JSON and
// this program.

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/tznames.h>
#include <unicode/unistr.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

namespace {

std::string Utf8(const icu::UnicodeString& s)
{
    std::string out;
    s.toUTF8String(out);
    return out;
}

// The location screen's fixed cities (English names as the screen shows
// them) with the time zone whose exemplar city they are.
struct CityZone {
    const char* city;
    const char* zone;
};
constexpr CityZone kCities[] = {
    {"Moscow", "Europe/Moscow"},
    {"Los Angeles", "America/Los_Angeles"},
    {"New York", "America/New_York"},
    {"Vancouver", "America/Vancouver"},
    {"Mexico City", "America/Mexico_City"},
    {"Bogota", "America/Bogota"},
    {"Lima", "America/Lima"},
    {"Buenos Aires", "America/Buenos_Aires"},
    {"London", "Europe/London"},
    {"Madrid", "Europe/Madrid"},
    {"Vienna", "Europe/Vienna"},
    {"Lagos", "Africa/Lagos"},
    {"Johannesburg", "Africa/Johannesburg"},
    {"Cairo", "Africa/Cairo"},
    {"Istanbul", "Europe/Istanbul"},
    {"Nairobi", "Africa/Nairobi"},
    {"Tehran", "Asia/Tehran"},
    {"Dhaka", "Asia/Dhaka"},
    {"Bangkok", "Asia/Bangkok"},
    {"Jakarta", "Asia/Jakarta"},
    {"Manila", "Asia/Manila"},
    {"Shanghai", "Asia/Shanghai"},
    {"Tokyo", "Asia/Tokyo"},
    {"Sydney", "Australia/Sydney"},
};
// Their countries (English names as the screen shows them) by region code.
struct CountryRegion {
    const char* country;
    const char* region;
};
constexpr CountryRegion kCountries[] = {
    {"Russia", "RU"},    {"USA", "US"},         {"Canada", "CA"},       {"Mexico", "MX"},     {"Colombia", "CO"},
    {"Peru", "PE"},      {"Argentina", "AR"},   {"Brazil", "BR"},       {"UK", "GB"},         {"Spain", "ES"},
    {"Austria", "AT"},   {"Nigeria", "NG"},     {"South Africa", "ZA"}, {"Egypt", "EG"},      {"Turkey", "TR"},
    {"Kenya", "KE"},     {"Iran", "IR"},        {"India", "IN"},        {"Bangladesh", "BD"}, {"Thailand", "TH"},
    {"Indonesia", "ID"}, {"Philippines", "PH"}, {"China", "CN"},        {"Japan", "JP"},      {"Australia", "AU"},
};

// The city and country names of a language from CLDR; a name CLDR lacks is
// left out (the screen keeps the English one).
void AddPlaceNames(const icu::Locale& locale, nlohmann::json& terms)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::TimeZoneNames> zones(icu::TimeZoneNames::createInstance(locale, status));
    if (U_SUCCESS(status) && zones) {
        for (const CityZone& c : kCities) {
            icu::UnicodeString name;
            zones->getExemplarLocationName(icu::UnicodeString::fromUTF8(c.zone), name);
            const std::string text = Utf8(name);
            if (!text.empty() && text != c.city) terms[std::string("ui/location/cities/") + c.city] = text;
        }
    }
    for (const CountryRegion& c : kCountries) {
        icu::UnicodeString name;
        icu::Locale(nullptr, c.region).getDisplayCountry(locale, name);
        const std::string text = Utf8(name);
        // ICU answers with the code itself when it has no name.
        if (!text.empty() && text != c.region) terms[std::string("ui/location/countries/") + c.country] = text;
    }
}

bool WriteFile(const std::filesystem::path& path, const std::string& text)
{
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        std::ofstream o(temp, std::ios::binary | std::ios::trunc);
        o << text;
        if (!o) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: caelix_calendar_terms OUT_DIR LANGUAGES_JSON\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::filesystem::path index = argv[2];
    std::error_code ec;
    const auto indexTime = std::filesystem::last_write_time(index, ec);
    if (ec) {
        std::fprintf(stderr, "Languages index missing [%s]\n", index.string().c_str());
        return 1;
    }
    const std::filesystem::path outIndex = out / "languages.json";
    // Current when newer than the index and this program (a new program
    // may write more words).
    auto newest = indexTime;
    if (const auto t = std::filesystem::last_write_time(std::filesystem::path(argv[0]), ec); !ec && t > newest)
        newest = t;
    if (const auto t = std::filesystem::last_write_time(outIndex, ec); !ec && t >= newest) return 0;

    std::ifstream in(index);
    const nlohmann::json languages = nlohmann::json::parse(in, nullptr, false);
    if (languages.is_discarded() || !languages.contains("languages") || !languages["languages"].is_array()) {
        std::fprintf(stderr, "Languages index unreadable [%s]\n", index.string().c_str());
        return 1;
    }
    std::filesystem::create_directories(out, ec);
    nlohmann::json written = {{"languages", nlohmann::json::array()}};
    for (const nlohmann::json& l : languages["languages"]) {
        if (!l.is_object() || !l.contains("code") || !l["code"].is_string() || !l.contains("name")) continue;
        const std::string code = l["code"].get<std::string>();
        // Codes of the index are plain language tags; anything else is skipped.
        if (code.empty() || code.size() > 16 ||
            code.find_first_not_of("abcdefghijklmnopqrstuvwxyz-_") != std::string::npos)
            continue;
        UErrorCode status = U_ZERO_ERROR;
        const icu::DateFormatSymbols symbols(icu::Locale(code.c_str()), status);
        if (U_FAILURE(status)) {
            std::fprintf(stderr, "No calendar words for [%s]\n", code.c_str());
            continue;
        }
        nlohmann::json terms = nlohmann::json::object();
        int32_t n = 0;
        const icu::UnicodeString* months =
            symbols.getMonths(n, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE);
        const icu::Locale locale(code.c_str());
        for (int32_t i = 0; i < n && i < 12; ++i) {
            terms["basics/monthn/array" + std::to_string(i)] = Utf8(months[i]);
            // The capitals the date strip shows, cased by the language's own
            // rules ("März" -> "MÄRZ"); the program has no case tables.
            icu::UnicodeString upper(months[i]);
            terms["basics/monthn/upper/array" + std::to_string(i)] = Utf8(upper.toUpper(locale));
        }
        const icu::UnicodeString* days =
            symbols.getWeekdays(n, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE);
        // ICU's weekdays run from index 1 (Sunday) to 7 (Saturday).
        for (int32_t i = 1; i < n && i <= 7; ++i) terms["basics/dayn/array" + std::to_string(i - 1)] = Utf8(days[i]);
        // The abbreviated forms, for the calendar's column heads (where the
        // full names share their first letters, as in Chinese).
        const icu::UnicodeString* shortDays =
            symbols.getWeekdays(n, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::SHORT);
        for (int32_t i = 1; i < n && i <= 7; ++i)
            terms["basics/dayn/short/array" + std::to_string(i - 1)] = Utf8(shortDays[i]);
        const icu::UnicodeString* ampm = symbols.getAmPmStrings(n);
        if (n >= 2) {
            terms["basics/time/am"] = Utf8(ampm[0]);
            terms["basics/time/pm"] = Utf8(ampm[1]);
        }
        if (code != "en") AddPlaceNames(icu::Locale(code.c_str()), terms);
        const std::string file = code + ".json";
        if (!WriteFile(out / file, terms.dump(1) + "\n")) {
            std::fprintf(stderr, "Terms not written [%s]\n", (out / file).string().c_str());
            return 1;
        }
        written["languages"].push_back({{"name", l.value("name", code)}, {"code", code}, {"file", file}});
    }
    if (!WriteFile(outIndex, written.dump(1) + "\n")) {
        std::fprintf(stderr, "Terms index not written [%s]\n", outIndex.string().c_str());
        return 1;
    }
    std::printf("Calendar words written [%s] for %zu languages\n", out.string().c_str(), written["languages"].size());
    return 0;
}
