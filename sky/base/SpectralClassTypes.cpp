// Star type names, the red-to-blue colour scale and the star gradients of
// SpectralClass (the parser is in SpectralClass.cpp).

#include "platform/services/Localization.h"
#include "sky/base/SpectralClass.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace Caelix::Stars {

namespace {

using MK = SpectralClass::MKClass;
using YK = SpectralClass::YerkesClass;
using Base = SpectralClass::StarBaseType;
using ColorType = SpectralClass::StarColorType;
using Missing = Plat::Localization::MissingTranslation;

// The missing-translation rule of each language source, saved while a term
// is looked up without fallback.
std::vector<Missing>& ArchivedOnMissingTranslation()
{
    static std::vector<Missing> archived;
    return archived;
}

// Empty until InitStarGradients runs. GetStarGradientFromPercent tests this one alone, so the
// three gradients have to be filled together.
std::optional<Plat::Gradient>& Dark()
{
    static std::optional<Plat::Gradient> g;
    return g;
}
std::optional<Plat::Gradient>& Mid()
{
    static std::optional<Plat::Gradient> g;
    return g;
}
std::optional<Plat::Gradient>& Light()
{
    static std::optional<Plat::Gradient> g;
    return g;
}

// Each key is a position followed by red, green and blue in 0..255: {0.5f, 255, 235, 115} becomes
// about (1, 0.92, 0.45) at 0.5.
Plat::Gradient MakeGradient(std::initializer_list<std::array<float, 4>> keys)
{
    std::vector<Plat::GradientColorKey> colors;
    for (const auto& k : keys) colors.emplace_back(Plat::Color(k[1] / 255.0f, k[2] / 255.0f, k[3] / 255.0f), k[0]);
    Plat::Gradient g;
    g.SetKeys(std::move(colors), {Plat::GradientAlphaKey(1.0f, 0.0f)});
    return g;
}

// False for the listed languages, where the base name precedes the colour; any other language gets
// the colour first. The match is exact, so spelling and case count.
bool ColorNameFirst(std::string_view language)
{
    static constexpr std::array<std::string_view, 6> baseFirst = {"Spanish", "Portuguese", "French",
                                                                  "Italian", "Indonesian", "Vietnamese"};
    return std::find(baseFirst.begin(), baseFirst.end(), language) == baseFirst.end();
}

}  // namespace

float SpectralClass::GetColorIndexPercent(float colorIndex)
{
    if (std::isnan(colorIndex)) return NaN;
    // Both differences are negative for an index below 2, so a smaller index gives a larger
    // percent: 0.65 gives -1.35 / -2.35, about 0.574. An index of 2.5 falls below 0 and is clamped
    // to 0.
    return std::clamp((colorIndex - ColorIndexMin) / (ColorIndexMax - ColorIndexMin), 0.0f, 1.0f);
}

// The index has priority here and the class is the substitute, while GetStarColorType asks the
// class first. A gradient can therefore follow the index although the name follows the class.
float SpectralClass::GetColorIndexPercent(float colorIndex, const SpectralClass* specClass)
{
    if (!std::isnan(colorIndex)) return GetColorIndexPercent(colorIndex);
    if (!specClass) return NaN;
    return GetColorIndexPercent(GetStarColorTypeKey(specClass->mkClass));
}

// The argument type decides the meaning among these overloads: 1 is the key of Orange and gives
// 1/6, while 1.0f is an index and gives about 0.426. Only -1 means unknown; other values are
// clamped, so 7 gives 1.
float SpectralClass::GetColorIndexPercent(int starColorTypeKey)
{
    if (starColorTypeKey == -1) return NaN;
    return std::clamp(static_cast<float>(starColorTypeKey) / 6.0f, 0.0f, 1.0f);
}

// The enumeration is not in colour order, so the classes are mapped one by one. D shares the white
// of A, and the Wolf-Rayet classes share the blue of O.
int SpectralClass::GetStarColorTypeKey(MKClass mkClass)
{
    switch (mkClass) {
    case MK::O:
    case MK::W:
    case MK::WC:
    case MK::WN: return 6;
    case MK::B: return 5;
    case MK::A:
    case MK::D: return 4;
    case MK::F: return 3;
    case MK::G: return 2;
    case MK::K: return 1;
    case MK::M:
    case MK::N:
    case MK::R:
    case MK::C:
    case MK::S:
    case MK::L:
    case MK::T:
    case MK::Y: return 0;
    default: return -1;
    }
}

int SpectralClass::GetStarColorTypeKey(StarColorType colorType)
{
    const int value = static_cast<int>(colorType);
    if (value < 1 || value > 7) return -1;
    return value - 1;
}

int SpectralClass::GetStarColorTypeKey(float colorIndexPercent)
{
    // Infinity is refused together with NaN. The clamp below keeps the conversion to int in range
    // but does not limit the key to 6: a percent of 2 gives 12.
    if (!std::isfinite(colorIndexPercent)) return -1;
    // rint rounds a half to the even neighbour (the default rounding mode).
    const float scaled = std::clamp(colorIndexPercent * 6.0f, -1.0e6f, 1.0e6f);
    // 0.25 scales to 1.5 and gives 2, while 0.75 scales to 4.5 and gives 4.
    return static_cast<int>(std::rint(scaled));
}

// A known class decides alone, even against the index. Without one, an index of 0.65 gives percent
// 0.574, key 3 and YellowWhite, since the enumeration values are one above the keys.
SpectralClass::StarColorType SpectralClass::GetStarColorType(const SpectralClass* specClass, float colorIndex)
{
    if (specClass && specClass->mkClass != MK::None) {
        const int key = GetStarColorTypeKey(specClass->mkClass);
        return key < 0 ? ColorType::None : static_cast<ColorType>(key + 1);
    }
    if (std::isnan(colorIndex)) return ColorType::None;
    const int key = GetStarColorTypeKey(GetColorIndexPercent(colorIndex));
    if (key < 0 || key > 6) return ColorType::None;
    return static_cast<ColorType>(key + 1);
}

SpectralClass::StarBaseType SpectralClass::GetStarBaseType(const SpectralClass* specClass)
{
    if (!specClass) return Base::None;
    // These classes name the type whatever the luminosity class, so "DA" needs none and a C star
    // with III is still a carbon star. The other letters fall through to the second switch, where
    // "K0III" gives Giant.
    switch (specClass->mkClass) {
    case MK::W:
    case MK::WC:
    case MK::WN: return Base::WolfRayetStar;
    case MK::R:
    case MK::C:
    case MK::S: return Base::CarbonStar;
    case MK::L:
    case MK::T:
    case MK::Y: return Base::BrownDwarf;
    case MK::D: return Base::WhiteDwarf;
    default: break;
    }
    switch (specClass->yerkesClass) {
    case YK::Zero:
    case YK::IaPlus: return Base::Hypergiant;
    case YK::Ia:
    case YK::Iab:
    case YK::Ib:
    case YK::I: return Base::Supergiant;
    case YK::II: return Base::BrightGiant;
    case YK::III: return Base::Giant;
    case YK::IV: return Base::Subgiant;
    case YK::V:
    case YK::VI: return Base::Dwarf;
    case YK::VII: return Base::WhiteDwarf;
    default: return Base::None;
    }
}

// The names follow the order of the enumeration, starting at value 1: Giant is 4 and takes
// names[3]. A new type has to be put in both at the same place, and the bound of 10 raised.
std::string SpectralClass::GetStarBaseTypeLocalizedPath(StarBaseType baseType)
{
    static constexpr std::array<std::string_view, 10> names = {
        "hypergiant", "supergiant", "brightGiant",   "giant",      "subgiant",
        "dwarf",      "whiteDwarf", "wolfRayetStar", "carbonStar", "brownDwarf"};
    const int value = static_cast<int>(baseType);
    if (value < 1 || value > 10) return {};
    return std::string(StarBaseTypeLocalizedPath) + std::string(names[static_cast<std::size_t>(value - 1)]);
}

std::string SpectralClass::GetStarColorTypeLocalizedPath(StarColorType colorType)
{
    static constexpr std::array<std::string_view, 7> names = {"red",   "orange",    "yellow", "yellowWhite",
                                                              "white", "blueWhite", "blue"};
    const int value = static_cast<int>(colorType);
    if (value < 1 || value > 7) return {};
    return std::string(StarColorTypeLocalizedPath) + std::string(names[static_cast<std::size_t>(value - 1)]);
}

bool SpectralClass::TryGetTranslationWithoutFallback(std::string_view localizedPath, std::string& localizedName,
                                                     std::string_view overrideLanguage)
{
    localizedName.clear();
    if (localizedPath.empty()) return false;
    Plat::Localization& loc = Plat::Localization::Instance();
    const std::string language = overrideLanguage.empty() ? loc.CurrentLanguage() : std::string(overrideLanguage);
    if (language == BaseLanguage) return loc.TryGetTranslation(localizedPath, localizedName, language);

    std::vector<Plat::Localization::Source>& sources = loc.Sources();
    std::vector<Missing>& archived = ArchivedOnMissingTranslation();
    if (archived.size() != sources.size()) archived.assign(sources.size(), Missing::Fallback);
    // The sources are the live ones, so their rule is changed for one look-up and then put back.
    // Any return placed between the two loops would leave them on Empty.
    for (std::size_t i = 0; i < sources.size(); ++i) {
        archived[i] = sources[i].onMissingTranslation;
        sources[i].onMissingTranslation = Missing::Empty;
    }
    const bool found = loc.TryGetTranslation(localizedPath, localizedName, language);
    for (std::size_t i = 0; i < sources.size(); ++i) sources[i].onMissingTranslation = archived[i];
    if (!found) localizedName.clear();
    // A term that is found but empty counts as missing, so the caller can turn to another
    // language.
    return found && !localizedName.empty();
}

bool SpectralClass::TryGetStarBaseTypeName(StarBaseType baseType, std::string& localizedName,
                                           std::string_view overrideLanguage)
{
    return TryGetTranslationWithoutFallback(GetStarBaseTypeLocalizedPath(baseType), localizedName, overrideLanguage);
}

bool SpectralClass::TryGetStarColorTypeName(StarColorType colorType, std::string& localizedName,
                                            std::string_view overrideLanguage)
{
    return TryGetTranslationWithoutFallback(GetStarColorTypeLocalizedPath(colorType), localizedName, overrideLanguage);
}

std::string SpectralClass::GetStarTypeName(StarBaseType baseType, StarColorType colorType)
{
    const int base = static_cast<int>(baseType);
    if (base < 0 || base > 10) return {};
    switch (baseType) {
    case Base::BrightGiant:
    case Base::WhiteDwarf:
    case Base::WolfRayetStar:
    case Base::CarbonStar:
    case Base::BrownDwarf:
    case Base::Hypergiant:
    case Base::Supergiant:
    case Base::Giant:
    case Base::Subgiant: break;
    // A dwarf from yellow-white to blue is named as a main sequence star instead of by its colour,
    // and one without a colour gets no name. Red, orange and yellow go on to the composed name.
    case Base::Dwarf:
        if (colorType == ColorType::YellowWhite || colorType == ColorType::White || colorType == ColorType::BlueWhite ||
            colorType == ColorType::Blue)
            return GetOtherDesignationName(OtherDesignations::MainSequenceStar);
        if (colorType != ColorType::Red && colorType != ColorType::Orange && colorType != ColorType::Yellow) return {};
        break;
    default: return {};
    }

    const std::string& language = Plat::Localization::Instance().CurrentLanguage();
    std::string baseName;
    std::string colorName;
    const bool baseFound = TryGetStarBaseTypeName(baseType, baseName);
    const bool colorFound = TryGetStarColorTypeName(colorType, colorName);
    bool colorFirst = ColorNameFirst(language);
    // If either word is missing, both are fetched again in the base language, so that the name
    // does not mix two languages; the colour then goes first whatever the current language.
    if ((!baseFound || !colorFound) && language != BaseLanguage) {
        TryGetStarBaseTypeName(baseType, baseName, BaseLanguage);
        TryGetStarColorTypeName(colorType, colorName, BaseLanguage);
        colorFirst = true;
    }
    if (baseType == Base::BrightGiant || baseType == Base::WhiteDwarf || baseType == Base::WolfRayetStar ||
        baseType == Base::CarbonStar || baseType == Base::BrownDwarf)
        return baseName;
    return colorFirst ? colorName + " " + baseName : baseName + " " + colorName;
}

// Without a class the base type is None, so the result is empty even when the index is known.
// "G2V" is Dwarf and Yellow whatever the index says.
std::string SpectralClass::GetStarTypeName(const SpectralClass* specClass, float colorIndex)
{
    return GetStarTypeName(GetStarBaseType(specClass), GetStarColorType(specClass, colorIndex));
}

std::string SpectralClass::GetOtherDesignationName(OtherDesignations designation)
{
    if (designation == OtherDesignations::LuminousBlueVariable) return "luminous blue variable";
    std::string text;
    const std::string path = std::string(StarOtherTypeLocalizedPath) + "mainSequenceStar";
    if (!Plat::Localization::Instance().TryGetTranslation(path, text)) return {};
    return text;
}

std::string SpectralClass::GetStarSystemCountName(int count)
{
    static constexpr std::array<std::string_view, 8> names = {
        "singleStar",          "binaryStarSystem",   "tripleStarSystem",   "quadrupleStarSystem",
        "quintupleStarSystem", "sextupleStarSystem", "septupleStarSystem", "multipleStarSystem"};
    if (count <= 0) return {};
    // 3 takes index 2, "tripleStarSystem"; 8 and above share the last name.
    const std::size_t index = static_cast<std::size_t>(std::min(count, 8) - 1);
    std::string text;
    if (!Plat::Localization::Instance().TryGetTranslation(
            std::string(StarSystemCountNameLocalizedPath) + std::string(names[index]), text))
        return {};
    return text;
}

// The stops lie at sixths of the scale, the positions of the colour keys 0 to 6. Calling it again
// builds the same gradients anew.
void SpectralClass::InitStarGradients()
{
    constexpr float sixth = 1.0f / 6.0f;
    constexpr float third = 1.0f / 3.0f;
    constexpr float twoThirds = 2.0f / 3.0f;
    constexpr float fiveSixths = 5.0f / 6.0f;
    Dark() = MakeGradient({{0.0f, 255, 30, 0},
                           {sixth, 255, 75, 0},
                           {third, 255, 165, 0},
                           {0.5f, 255, 235, 115},
                           {twoThirds, 205, 220, 230},
                           {fiveSixths, 155, 195, 255},
                           {1.0f, 125, 135, 255}});
    Mid() = MakeGradient({{0.0f, 255, 150, 90},
                          {sixth, 255, 200, 0},
                          {third, 255, 255, 110},
                          {0.5f, 255, 255, 255},
                          {fiveSixths, 240, 255, 255},
                          {1.0f, 230, 235, 255}});
    Light() = MakeGradient({{0.0f, 255, 180, 120}, {sixth, 255, 220, 130}, {third, 255, 255, 255}});
}

const std::optional<Plat::Gradient>& SpectralClass::StarGradientBaseDark() { return Dark(); }
const std::optional<Plat::Gradient>& SpectralClass::StarGradientBaseMid() { return Mid(); }
const std::optional<Plat::Gradient>& SpectralClass::StarGradientBaseLight() { return Light(); }

std::optional<Plat::Gradient> SpectralClass::GetStarGradientFromPercent(float percent)
{
    if (std::isnan(percent)) return std::nullopt;
    // Built on first use; the accessors above do not do this and may return an empty optional.
    if (!Dark()) InitStarGradients();
    const float p = std::clamp(percent, 0.0f, 1.0f);
    const auto opaque = [](Plat::Color c) {
        c.a = 1.0f;
        return c;
    };
    Plat::Gradient g;
    // The three tones are taken at the same p and laid out from dark at 0 over mid at two thirds
    // to light at 1. For p = 0 they are the first stops of the base gradients: (255, 30, 0), (255,
    // 150, 90) and (255, 180, 120).
    g.SetKeys({Plat::GradientColorKey(opaque(Dark()->Evaluate(p)), 0.0f),
               Plat::GradientColorKey(opaque(Mid()->Evaluate(p)), 2.0f / 3.0f),
               Plat::GradientColorKey(opaque(Light()->Evaluate(p)), 1.0f)},
              {Plat::GradientAlphaKey(1.0f, 0.0f)});
    return g;
}

std::optional<Plat::Gradient> SpectralClass::GetStarGradient(StarColorType colorType)
{
    return GetStarGradientFromPercent(GetColorIndexPercent(GetStarColorTypeKey(colorType)));
}

std::optional<Plat::Gradient> SpectralClass::GetStarGradient(float colorIndex, const SpectralClass* specClass)
{
    return GetStarGradientFromPercent(GetColorIndexPercent(colorIndex, specClass));
}

std::optional<Plat::Gradient> SpectralClass::GetStarGradient(float colorIndex, std::string_view specType)
{
    const SpectralClassPtr parsed = Parse(specType);
    // A text that does not parse passes a null class, and the index alone decides; with neither
    // there is no gradient.
    return GetStarGradient(colorIndex, parsed.get());
}

}  // namespace Caelix::Stars
