/*
 * Turns physical values of solar system bodies into localized label and value texts, and builds
 * the ordered list of such values for each body found. CreateParamsList starts from a fixed table,
 * looks up each body through a finder and hands its values to a BodyParameters, which fills gaps
 * from the body's orbital data and sorts them. Values stay in kilometres, degrees Celsius, years
 * or days, and units of 10^24 kg; conversion happens only when a text is asked for. The two static
 * unit settings are shared by all parameters, so a change shows in the next text that is
 * formatted. A finder set through Finder() replaces the scene lookup and has to be in place before
 * the list is built.
 */
#include "control/widgets/encyclopedia/UIEncyclopediaBodyParameters.h"

#include "ui/base/ParameterNumbers.h"
#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "orbits/Kepler.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/Utf8.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace CaelixControl {

using Type = BodyParameter::Type;
// The main front end's number texts (the same bands and grouping).
using NumberTexts = Caelix::UI::ParameterNumbers;

// Display order of the kinds, applied by the BodyParameters constructor. A kind left out of this
// queue is still shown, but after all the queued ones.
const std::array<Type, 13> BodyParameter::TypeQueue = {
    Type::EquatorialDiameter_Km,         Type::Mass_10_24_Kg,
    Type::DistanceFromGalaxyCenter_Mean_Km, Type::DistanceFromSun_Mean_Km,
    Type::DistanceFromPlanet_Mean_Km,    Type::RotationPeriod_Days,
    Type::OrbitalPeriod_Years,           Type::SurfaceGravity_MS2,
    Type::SurfaceTemperature_Mean_Cel,   Type::SurfaceTemperature_Day_Cel,
    Type::SurfaceTemperature_Night_Cel,  Type::SurfaceTemperature_Summer_Cel,
    Type::SurfaceTemperature_Winter_Cel,
};

BodyParameter::UnitTypeDistance BodyParameter::unitTypeDistance = BodyParameter::UnitTypeDistance::Km;
BodyParameter::UnitTypeTemperature BodyParameter::unitTypeTemperature = BodyParameter::UnitTypeTemperature::C;

namespace {

const std::string& Tr(std::string_view term) { return Plat::Localization::Instance().GetTranslation(term); }

// Rounds in the current floating-point mode, which by default sends halves to the even neighbour:
// 2.5 gives 2 and 3.5 gives 4.
float R(float x) { return std::nearbyint(x); }

struct KindInfo {
    std::string_view name;
    std::string_view term;
};
// Indexed by the numeric value of Type, so the rows have to follow the enumerators' values
// exactly. OrbitalPeriod_Years has an empty term because its label depends on the body;
// GetLocalizedTypePath chooses it.
constexpr std::array<KindInfo, 14> kKinds{{
    {"None", ""},
    {"EquatorialDiameter_Km", "enc_planet_params/equatorialDiameter"},
    {"SurfaceGravity_MS2", "enc_planet_params/surfaceGravity"},
    {"SurfaceTemperature_Mean_Cel", "enc_planet_params/surfaceTemperature"},
    {"SurfaceTemperature_Day_Cel", "enc_planet_params/surfaceTemperatureDay"},
    {"SurfaceTemperature_Night_Cel", "enc_planet_params/surfaceTemperatureNight"},
    {"SurfaceTemperature_Summer_Cel", "enc_planet_params/surfaceTemperatureSummer"},
    {"SurfaceTemperature_Winter_Cel", "enc_planet_params/surfaceTemperatureWinter"},
    {"RotationPeriod_Days", "enc_planet_params/rotationPeriod"},
    {"OrbitalPeriod_Years", ""},
    {"DistanceFromGalaxyCenter_Mean_Km", "enc_planet_params/distanceFromGalacticCenter"},
    {"DistanceFromSun_Mean_Km", "enc_planet_params/distanceFromSun"},
    {"DistanceFromPlanet_Mean_Km", "enc_planet_params/distanceFromPlanet"},
    {"Mass_10_24_Kg", "enc_planet_params/mass"},
}};

// Gives null for a value outside the table, so callers check the pointer before reading it.
const KindInfo* Kind(Type t)
{
    const int i = static_cast<int>(t);
    return i >= 0 && i < static_cast<int>(kKinds.size()) ? &kKinds[static_cast<std::size_t>(i)] : nullptr;
}

// Pads with a zero, so 5 becomes "05". Sixteen bytes hold any 32-bit int with its sign and
// terminator.
std::string TwoDigits(int v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// Maps one code point by fixed ranges, without using the process locale. A character outside these
// ranges, or one already in upper case, comes back unchanged, and UpperFirst relies on that to
// detect that there is nothing to do.
char32_t UpperCodePoint(char32_t c)
{
    if (c >= U'a' && c <= U'z') return c - 0x20;
    // Latin-1: à..þ but not ÷.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    // The capital of ÿ lies outside Latin-1, so the offset of 0x20 used above does not apply.
    if (c == 0xFF) return 0x178;
    // Latin Extended-A: pairs, upper case first (ı, ĸ, ŉ and ſ aside).
    if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Which half of a pair is the capital changes within the block. Up to 0x137 and from 0x14A
        // to 0x178 capitals are even, so 0x101 goes to 0x100; from 0x139 to 0x148 and from 0x179
        // on they are odd, so 0x13A goes to 0x139.
        const bool evenUpper = (c < 0x138) || (c > 0x148 && c < 0x179);
        if (evenUpper) return (c % 2 == 1) ? c - 1 : c;
        return (c % 2 == 0) ? c - 1 : c;
    }
    // Greek.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
    // Cyrillic.
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    // This row of small letters sits 0x50 above its capitals, not 0x20: 0x451 (ё) becomes 0x401
    // (Ё).
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

}  // namespace

// Works on a whole code point, not a byte, so a translation that starts with an accented or
// Cyrillic letter stays valid UTF-8. Next moves pos past the first character, and everything from
// there on is copied untouched.
std::string UpperFirst(std::string_view text)
{
    if (text.empty()) return {};
    std::size_t pos = 0;
    const char32_t first = Plat::Utf8::Next(text, pos);
    const char32_t upper = UpperCodePoint(first);
    if (upper == first) return std::string(text);
    std::string out;
    Plat::Utf8::Append(upper, out);
    out.append(text.substr(pos));
    return out;
}

// ---- Kinds --------------------------------------------------------------------

std::string_view BodyParameter::TypeName(Type t)
{
    const KindInfo* k = Kind(t);
    // An out-of-range kind is named like the first row, "None".
    return k ? k->name : kKinds[0].name;
}

// The orbital period is the one kind whose term depends on the body: a star orbits the galaxy,
// while planets, dwarfs and comets orbit the Sun, and other types get the neutral term. Without a
// body the path is empty, and GetLocalizedType then returns an empty label.
std::string_view BodyParameter::GetLocalizedTypePath() const
{
    if (type == Type::OrbitalPeriod_Years) {
        const SolarBody* b = body.get();
        if (!b) return {};
        switch (b->type) {
            case SolarBody::Type::Star: return "enc_planet_params/galacticOrbitPeriod";
            case SolarBody::Type::Planet:
            case SolarBody::Type::Dwarf:
            case SolarBody::Type::Comet: return "enc_planet_params/solarOrbitPeriod";
            default: return "enc_planet_params/orbitalPeriod";
        }
    }
    const KindInfo* k = Kind(type);
    return k ? k->term : std::string_view{};
}

std::string BodyParameter::GetLocalizedType() const
{
    const std::string_view term = GetLocalizedTypePath();
    if (term.empty()) return {};
    return UpperFirst(Tr(term));
}

std::string BodyParameter::GetLocalizedValue() const
{
    switch (type) {
        case Type::EquatorialDiameter_Km:
        case Type::DistanceFromGalaxyCenter_Mean_Km:
        case Type::DistanceFromSun_Mean_Km:
        case Type::DistanceFromPlanet_Mean_Km: return GetLocalizedValue_Distance(value);
        case Type::SurfaceGravity_MS2: return GetLocalizedValue_Acceleration(value);
        case Type::SurfaceTemperature_Mean_Cel:
        case Type::SurfaceTemperature_Day_Cel:
        case Type::SurfaceTemperature_Night_Cel:
        case Type::SurfaceTemperature_Summer_Cel:
        case Type::SurfaceTemperature_Winter_Cel: return GetLocalizedValue_Temperature(value);
        case Type::RotationPeriod_Days: return GetLocalizedValue_Days(value);
        // The day formatter picks the unit for both periods, so years are turned into days with
        // the same 365.25 it divides by. One year enters as 365.25 days and comes out in the year
        // band.
        case Type::OrbitalPeriod_Years: return GetLocalizedValue_Days(value * 365.25f);
        case Type::Mass_10_24_Kg: return GetLocalizedValue_Mass(value);
        case Type::None: break;
    }
    return {};
}

// ---- Formatters ---------------------------------------------------------------

std::string BodyParameter::GetLocalizedValue_Number(float v, bool abs, bool forcesig)
{
    return NumberTexts::Convert(v, abs, forcesig);
}

// The million band is tested after the unit conversion, so the chosen unit can change the form of
// the text: 1,500,000 km is shown in millions, but the same distance is about 932,000 miles and is
// written out. 57,900,000 km is passed on as 57.9 with the million abbreviation.
std::string BodyParameter::GetLocalizedValue_Distance(float km)
{
    const bool miles = unitTypeDistance == UnitTypeDistance::Mil;
    float v = miles ? km_to_miles(km) : km;
    std::string text;
    if (std::fabs(v) >= 1000000.0f)
        text = GetLocalizedValue_Number(v / 1000000.0f, true, false) + " " + Tr("basics/num/million_abbr");
    else
        text = GetLocalizedValue_Number(v, true, false);
    return text + " " + Tr(miles ? "basics/dist/mile_abbr" : "basics/dist/km_abbr");
}

std::string BodyParameter::GetLocalizedValue_Acceleration(float ms2)
{
    return GetLocalizedValue_Number(ms2, true, false) + " m/s\u00B2";
}

// Passes false for abs, unlike the other formatters here, because temperatures go below zero. 15
// degrees Celsius becomes 59 in Fahrenheit.
std::string BodyParameter::GetLocalizedValue_Temperature(float c)
{
    const bool f = unitTypeTemperature == UnitTypeTemperature::F;
    const float t = f ? degc_to_degf(c) : c;
    return GetLocalizedValue_Number(t, false, false) + (f ? "\u00B0F" : "\u00B0C");
}

std::string BodyParameter::GetLocalizedValue_Days(float days)
{
    // The sign is dropped before a band is chosen, so a negative period reads the same as a
    // positive one.
    const float d = std::fabs(days);
    const float y = d / 365.25f;
    const auto unit = [](std::string_view term) { return " " + Tr(term); };
    const auto plain = [](float v) { return NumberTexts::Plain(static_cast<double>(v)); };
    // The bands run from large to small and each test relies on the earlier ones having failed, so
    // their order matters. Precision grows as the number shrinks: whole numbers from 20, one
    // decimal from 2, two decimals from 1, and the singular unit only in that last band. For
    // example, 87.97 days is about 0.24 years, fails every year test and gives 88 days.
    if (y >= 1000000.0f)
        return GetLocalizedValue_Number(y / 1000000.0f, true, false) + unit("basics/num/million_abbr") +
               unit("basics/time/year_plural");
    if (y >= 1000.0f) return GetLocalizedValue_Number(y, true, false) + unit("basics/time/year_plural");
    if (y >= 20.0f) return plain(R(y)) + unit("basics/time/year_plural");
    if (y >= 2.0f) return plain(R(y * 10.0f) / 10.0f) + unit("basics/time/year_plural");
    if (y >= 1.0f) return plain(R(y * 100.0f) / 100.0f) + unit("basics/time/year");
    if (d >= 20.0f) return plain(R(d)) + unit("basics/time/day_plural");
    if (d >= 2.0f) return plain(R(d * 10.0f) / 10.0f) + unit("basics/time/day_plural");
    if (d >= 1.0f) return plain(R(d * 100.0f) / 100.0f) + unit("basics/time/day");

    // Less than one day is split into hours, minutes and seconds, each rounded down. 0.41354 days
    // is 9.92496 hours: 9 hours, then 0.92496 * 60 = 55.4976 gives 55 minutes, and 0.4976 * 60
    // gives 29 seconds. Parts equal to zero are left out, so a period of zero yields an empty
    // text.
    const float h = d * 24.0f;
    const float hours = std::floor(h);
    const float minutes = std::floor((h - hours) * 60.0f);
    const float seconds = std::floor(((h - hours) * 60.0f - minutes) * 60.0f);
    std::string text;
    const auto part = [&text](std::string piece) {
        if (!text.empty()) text += ' ';
        text += piece;
    };
    if (hours > 0.0f) part(std::to_string(static_cast<int>(hours)) + Tr("basics/time/hour_abbr2"));
    if (minutes > 0.0f) part(TwoDigits(static_cast<int>(minutes)) + Tr("basics/time/minute_abbr2"));
    if (seconds > 0.0f) part(TwoDigits(static_cast<int>(seconds)) + Tr("basics/time/second_abbr2"));
    return text;
}

// Writes the mass as a mantissa and a power of ten, starting from units of 10^24 kg. Values from 1
// to 10 keep exponent 24. The exponent is wrapped in superscript and bold markup, so whatever
// displays the text has to interpret it.
std::string BodyParameter::GetLocalizedValue_Mass(float kg_10_24)
{
    const double v = static_cast<double>(kg_10_24);
    int e = 24;
    double mantissa = v;
    if (v < 1.0) {
        // Climbs to the first exponent that brings the mantissa below 10. For 0.07349, 21 fails
        // because the value is not below 0.01, 22 passes because it is below 0.1, and the mantissa
        // is 7.349. The search starts at 12, so zero and anything smaller than 10^12 kg keep that
        // exponent with a mantissa below 1.
        e = 12;
        while (e < 23 && !(v < std::pow(10.0, e - 23))) ++e;
        mantissa = v * std::pow(10.0, 24 - e);
    } else if (v > 10.0) {
        // Descends to the first power of ten the value exceeds: 1898.6 is above 10^3, so the
        // exponent is 27 and the mantissa 1.8986. The comparison is strict, so exactly 100 ends at
        // exponent 25 with mantissa 10.
        e = 36;
        while (e > 25 && !(v > std::pow(10.0, e - 24))) --e;
        mantissa = v / std::pow(10.0, e - 24);
    }
    return GetLocalizedValue_Number(static_cast<float>(mantissa), true, false) + " x 10<sup><b>" +
           std::to_string(e) + "</b></sup> " + Tr("basics/weight/kg_abbr");
}

// ---- One body's list ----------------------------------------------------------

UIEncyclopediaBodyParameters::BodyParameters::BodyParameters(SolarBody* b, std::vector<BodyParameter>& given)
    : body(b)
{
    // Each parameter needs its body because the label of the orbital period is chosen from the
    // body's type.
    for (BodyParameter& p : given) p.body = b;
    const CalcOrbital* calc = b ? b->Calc.get() : nullptr;
    // Orbital data only fills kinds the caller did not supply; a given value wins, as with the
    // Sun's orbital period from the table. A null body, or one without orbital data, keeps just
    // the given values.
    if (calc) {
        // Twice the scaled radius gives the diameter in the orbital length unit, and Kepler::AU
        // converts it to the kilometres this kind is stored in.
        AddParameterIfNotExisting(given, Type::EquatorialDiameter_Km,
                                  calc->radius * calc->radiusScaleX * 2.0f * Kepler::AU);
        AddParameterIfNotExisting(given, Type::RotationPeriod_Days, calc->rotationPeriod);
        AddParameterIfNotExisting(given, Type::OrbitalPeriod_Years, calc->orbitalPeriod);
    }
    parameters.reserve(given.size());
    // Takes the first match for each queued kind. The loop has to stop right after erase, which
    // invalidates the iterator.
    for (Type t : BodyParameter::TypeQueue) {
        for (auto it = given.begin(); it != given.end(); ++it) {
            if (it->type != t) continue;
            parameters.push_back(std::move(*it));
            given.erase(it);
            break;
        }
    }
    // What is left is appended in its given order: kinds missing from the queue and second copies
    // of a kind already taken. The caller's vector ends up empty.
    for (BodyParameter& p : given) parameters.push_back(std::move(p));
    given.clear();
}

void UIEncyclopediaBodyParameters::BodyParameters::AddParameterIfNotExisting(std::vector<BodyParameter>& list,
                                                                             BodyParameter::Type type,
                                                                             float value) const
{
    for (const BodyParameter& p : list)
        if (p.type == type) return;
    // The body is set here because the constructor's loop over the given parameters has already
    // run by the time this one is added.
    BodyParameter p(type, value);
    p.body = body;
    list.push_back(std::move(p));
}

// ---- Bodies -------------------------------------------------------------------

UIEncyclopediaBodyParameters::BodyFinder& UIEncyclopediaBodyParameters::Finder()
{
    // One instance lives for the whole program and is handed out by reference, so callers can
    // assign to it. While it is empty, FindBody searches the scene.
    static BodyFinder finder;
    return finder;
}

// An installed finder decides alone; its null result does not fall back to the scene. In the scene
// path each missing link, from the hub to the component, gives null, so this can be called before
// a solar system exists.
SolarBody* UIEncyclopediaBodyParameters::FindBody(std::string_view name)
{
    if (const BodyFinder& f = Finder()) return f(name);
    const Control* hub = Control::A;
    const SCSolarSystem* root = hub ? hub->solarSystem.get() : nullptr;
    CalcOrbital* calc = root ? root->Find(name) : nullptr;
    return calc ? calc->sceneObject().GetComponent<SolarBody>() : nullptr;
}

// The Sun comes first, then the same order as the rows in CreateParamsList. That table spells out
// its own names and does not read this one, so adding or renaming a body means changing both.
const std::array<const char*, 37>& UIEncyclopediaBodyParameters::BodyNames()
{
    static const std::array<const char*, 37> names = {
        "Sun",     "Mercury",  "Venus",   "Earth",    "Mars",      "Jupiter", "Saturn",   "Uranus",
        "Neptune", "Ceres",    "Pluto",   "Haumea",   "Makemake",  "Eris",    "Moon",     "Phobos",
        "Deimos",  "Io",       "Europa",  "Ganymede", "Callisto",  "Mimas",   "Enceladus", "Tethys",
        "Dione",   "Rhea",     "Titan",   "Hyperion", "Iapetus",   "Puck",    "Miranda",  "Ariel",
        "Umbriel", "Titania",  "Oberon",  "Proteus",  "Triton"};
    return names;
}

std::vector<UIEncyclopediaBodyParameters::BodyParameters> UIEncyclopediaBodyParameters::CreateParamsList()
{
    // The lambda goes through FindBody for each name, so an installed finder is honoured here too.
    return CreateParamsList([](std::string_view name) { return FindBody(name); });
}

namespace {

// One row of the fixed values: a negative-zero-free NaN marks an empty cell.
constexpr float X = std::numeric_limits<float>::quiet_NaN();
// Rows are filled by position, so the column order must match the table. Temperatures are in
// Celsius, distances in kilometres and mass in units of 10^24 kg; the DEC_ factors in the table
// bring masses written at a smaller power of ten to that unit.
struct FixedRow {
    const char* name;
    float gravity, tMean, tDay, tNight, tSummer, tWinter, fromSun, fromPlanet, mass;
};

}  // namespace

// Returns one entry for each body the finder knows, the Sun first and then in row order. Bodies
// that are not found are left out, so the result can be shorter than 37 or empty, and an index
// into it does not identify a body.
std::vector<UIEncyclopediaBodyParameters::BodyParameters>
UIEncyclopediaBodyParameters::CreateParamsList(const BodyFinder& finder)
{
    using P = UIEncyclopediaBodyParameters;
    // Mercury to Triton; the Sun's five values follow below.
    const FixedRow rows[] = {
        {"Mercury", 3.7f, 167.0f, 473.0f, -183.0f, X, X, 57900000.0f, X, 0.33022f},
        {"Venus", 8.87f, 462.0f, X, X, X, X, 108000000.0f, X, 4.8685f},
        {"Earth", 9.80665f, 15.0f, X, X, X, X, 149597870.0f, X, 5.9736f},
        {"Mars", 3.711f, -63.0f, X, X, 17.0f, -140.0f, 227900000.0f, X, 0.64185f},
        {"Jupiter", 24.79f, -120.0f, X, X, X, X, 778000000.0f, X, 1898.6f},
        {"Saturn", 10.44f, -125.0f, X, X, X, X, 1427000000.0f, X, 568.45996f},
        {"Uranus", 8.69f, -210.0f, X, X, X, X, 2870000000.0f, X, 86.81f},
        {"Neptune", 11.15f, -200.0f, X, X, X, X, 4500000000.0f, X, 102.43f},
        {"Ceres", 0.27f, -106.0f, X, X, X, X, 413937300.0f, X, 0.000943f},
        {"Pluto", 0.658f, -228.0f, X, X, X, X, 5906376000.0f, X, 0.0130900005f},
        {"Haumea", 0.44f, -223.0f, X, X, X, X, 6452455400.0f, X, 0.0034338f},
        {"Makemake", X, -240.0f, X, X, X, X, 6850236000.0f, X, 0.003f},
        {"Eris", 0.827f, -230.0f, X, X, X, X, 10123288000.0f, X, 0.0166f},
        {"Moon", 1.622f, -23.0f, X, X, X, X, X, 384400.0f, 0.07349f},
        {"Phobos", 0.0057f, -40.0f, X, X, X, X, X, 9380.0f, 1.0659f * P::DEC_16_TO_24},
        {"Deimos", 0.003f, -40.0f, X, X, X, X, X, 23460.0f, 1.4762f * P::DEC_15_TO_24},
        {"Io", 1.796f, -152.0f, X, X, X, X, X, 421800.0f, 8.9319f * P::DEC_22_TO_24},
        {"Europa", 1.314f, -171.0f, X, X, X, X, X, 671100.0f, 4.7998f * P::DEC_22_TO_24},
        {"Ganymede", 1.428f, -163.0f, X, X, X, X, X, 1070400.0f, 1.4819f * P::DEC_23_TO_24},
        {"Callisto", 1.235f, -172.0f, X, X, X, X, X, 1882700.0f, 1.075938f * P::DEC_23_TO_24},
        {"Mimas", 0.064f, -209.0f, X, X, X, X, X, 185520.0f, 3.7493f * P::DEC_19_TO_24},
        {"Enceladus", 0.114f, -200.0f, X, X, X, X, X, 238020.0f, 1.08022f * P::DEC_20_TO_24},
        {"Tethys", 0.147f, -187.0f, X, X, X, X, X, 294660.0f, 6.17449f * P::DEC_20_TO_24},
        {"Dione", 0.233f, -186.0f, X, X, X, X, X, 377400.0f, 1.095452f * P::DEC_21_TO_24},
        {"Rhea", 0.265f, -200.0f, X, X, X, X, X, 527040.0f, 2.306518f * P::DEC_21_TO_24},
        {"Titan", 1.352f, -179.0f, X, X, X, X, X, 1221850.0f, 1.3452f * P::DEC_23_TO_24},
        {"Hyperion", 0.019f, -180.0f, X, X, X, X, X, 1481000.0f, 5.6199f * P::DEC_18_TO_24},
        {"Iapetus", 0.224f, -163.0f, X, X, X, X, X, 3561300.0f, 1.805635f * P::DEC_21_TO_24},
        {"Puck", 0.028f, -209.0f, X, X, X, X, X, 86010.0f, 2.9f * P::DEC_18_TO_24},
        {"Miranda", 0.079f, -187.0f, X, X, X, X, X, 129780.0f, 6.59f * P::DEC_19_TO_24},
        {"Ariel", 0.27f, -213.0f, X, X, X, X, X, 191240.0f, 1.353f * P::DEC_21_TO_24},
        {"Umbriel", 0.2f, -200.0f, X, X, X, X, X, 265970.0f, 1.172f * P::DEC_21_TO_24},
        {"Titania", 0.38f, -200.0f, X, X, X, X, X, 435840.0f, 3.527f * P::DEC_21_TO_24},
        {"Oberon", 0.348f, -200.0f, X, X, X, X, X, 582600.0f, 3.014f * P::DEC_21_TO_24},
        {"Proteus", 0.07f, -222.0f, X, X, X, X, X, 117600.0f, 4.4f * P::DEC_19_TO_24},
        {"Triton", 0.779f, -235.0f, X, X, X, X, X, 354800.0f, 2.14f * P::DEC_22_TO_24},
    };

    std::vector<BodyParameters> list;
    // The Sun plus the 36 rows.
    list.reserve(37);
    std::string missing;
    int missingCount = 0;
    // Takes its values by copy or move because the BodyParameters constructor empties the vector
    // it receives. An empty finder counts every body as missing.
    const auto add = [&](const char* name, std::vector<BodyParameter> values) {
        SolarBody* b = finder ? finder(name) : nullptr;
        if (!b) {
            // The counter rises for every missing body, but only the first three names are kept,
            // which bounds the length of the log line.
            if (missingCount++ < 3) missing += std::string(missing.empty() ? "" : ", ") + name;
            return;
        }
        list.emplace_back(b, values);
    };

    // The Sun is added by hand because its orbital period and its distance from the galaxy center
    // have no column in FixedRow.
    add("Sun", {{Type::SurfaceGravity_MS2, 274.0f},
                {Type::SurfaceTemperature_Mean_Cel, 5504.85f},
                {Type::OrbitalPeriod_Years, 225000000.0f},
                {Type::DistanceFromGalaxyCenter_Mean_Km, 30900000000000.0f},
                {Type::Mass_10_24_Kg, 1988500.0f}});
    for (const FixedRow& r : rows) {
        std::vector<BodyParameter> values;
        const auto put = [&values](Type t, float v) {
            // Empty cells are NaN, so zero and negative numbers remain real values, such as the
            // -63 degrees of Mars. NaN never compares equal, even to itself, hence isnan and not a
            // comparison with X.
            if (!std::isnan(v)) values.emplace_back(t, v);
        };
        put(Type::SurfaceGravity_MS2, r.gravity);
        put(Type::SurfaceTemperature_Mean_Cel, r.tMean);
        put(Type::SurfaceTemperature_Day_Cel, r.tDay);
        put(Type::SurfaceTemperature_Night_Cel, r.tNight);
        put(Type::SurfaceTemperature_Summer_Cel, r.tSummer);
        put(Type::SurfaceTemperature_Winter_Cel, r.tWinter);
        put(Type::DistanceFromSun_Mean_Km, r.fromSun);
        put(Type::DistanceFromPlanet_Mean_Km, r.fromPlanet);
        put(Type::Mass_10_24_Kg, r.mass);
        add(r.name, std::move(values));
    }
    // Logs once per call, after all lookups. With five bodies missing it gives the count 5, three
    // names and an ellipsis.
    if (missingCount > 0)
        Plat::Log::Warning("encyclopedia: {} of the 37 bodies of the parameter table are not in the scene ({}{})",
                           missingCount, missing, missingCount > 3 ? ", ..." : "");
    return list;
}

}  // namespace CaelixControl
