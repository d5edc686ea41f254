#pragma once
// Caelix::Stars::SpectralClass: a parsed Morgan-Keenan spectral type as the
// star catalogues print it ("K0III", "A1V+DA", "O9.5Iab", "kA2hA5mA7V",
// "WN7", "LBV"). Parsing splits the text into typed blocks (class letters,
// subclass numbers, luminosity classes, peculiarities, signs and
// unrecognised text) with fixed token tables tried in a fixed order, first
// match wins, no backtracking; from the blocks it takes the first MK class,
// the first subclass number and the first luminosity class.
//
// The same class carries the star type names, the red-to-blue colour scale
// and the colour gradients derived from a class and a B-V index (see the
// second half of this header and SpectralClassTypes.cpp).
//
// Text that does not parse gives a null class; nothing throws. Unrecognised
// characters become Other blocks, except a run left at the very end of the
// text, which is dropped. Parsing is iterative: its work and stack are
// bounded by the length of the text. Main thread only (the localisation
// look-ups and the base gradients are process-wide).

#include "platform/math/Gradient.h"

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Caelix::Stars {

class SpectralClass;
using SpectralClassPtr = std::shared_ptr<SpectralClass>;

class SpectralClass {
public:
    enum class MKClass { None = 0, O, B, A, F, G, K, M, N, W, WC, WN, R, C, S, L, T, Y, D };
    enum class YerkesClass { None = 0, Zero, IaPlus, Ia, Iab, Ib, I, II, III, IV, V, VI, VII };

    enum class StarBaseType {
        None = 0,
        Hypergiant,
        Supergiant,
        BrightGiant,
        Giant,
        Subgiant,
        Dwarf,
        WhiteDwarf,
        WolfRayetStar,
        CarbonStar,
        BrownDwarf
    };
    enum class StarColorType { None = 0, Red, Orange, Yellow, YellowWhite, White, BlueWhite, Blue };
    enum class OtherDesignations { LuminousBlueVariable = 0, MainSequenceStar = 1 };

    static constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

    // One piece of a spectral text.
    struct ParsedBlock {
        enum class Type { MKClass = 0, MKClassExt, YerkesClass, Peculiarity, SignAlt, SignTo, SignMulti, LBV, Other };

        Type type = Type::Other;
        // The characters the block stands for (a subclass as normalised: "9.5").
        std::string text;
        SpectralClass::MKClass mkClass = SpectralClass::MKClass::None;
        float mkClassExt = NaN;
        SpectralClass::YerkesClass yerkesClass = SpectralClass::YerkesClass::None;

        ParsedBlock() = default;
        ParsedBlock(Type type_, std::string text_, SpectralClass::MKClass mk, float ext, SpectralClass::YerkesClass yk)
            : type(type_), text(std::move(text_)), mkClass(mk), mkClassExt(ext), yerkesClass(yk)
        {
        }
        void CopyFrom(const ParsedBlock& from) { *this = from; }
        ParsedBlock Clone() const { return *this; }
    };
    using Type = ParsedBlock::Type;

    // Token tables, in matching order.
    static const std::array<std::string_view, 18> MKClassString;
    static const std::array<std::string_view, 12> YerkesClassString;
    static const std::array<std::string_view, 60> Peculiarity;

    // Colour scale: B-V 2 is percent 0 (red), B-V -0.35 is percent 1 (blue).
    static constexpr float ColorIndexMin = 2.0f;
    static constexpr float ColorIndexMax = -0.35f;
    static constexpr std::string_view StarBaseTypeLocalizedPath = "objects/types/starTypes/base/";
    static constexpr std::string_view StarColorTypeLocalizedPath = "objects/types/starTypes/color/";
    static constexpr std::string_view BaseLanguage = "English";
    static constexpr std::string_view StarSystemCountNameLocalizedPath = "objects/types/starSystemTypes/count/";
    static constexpr std::string_view StarOtherTypeLocalizedPath = "objects/types/starTypes/other/";

    // The text the class was built from, white space removed.
    std::string source;
    MKClass mkClass = MKClass::None;
    float mkClassExt = NaN;
    YerkesClass yerkesClass = YerkesClass::None;
    bool isLBV = false;
    std::vector<ParsedBlock> blocks;

    // --- Parsing -----------------------------------------------------------

    // The class of a spectral text; null for empty or white-space text and
    // for text without an MK class or "LBV". Beyond the token rules: "Ap"
    // opening a text is class A with "p"; a text naming more companions
    // than one keeps its first star's class; a "+" after a luminosity class
    // ("Ia+", "IIIa+") that opens a companion's class parts the two stars;
    // "IIa", "IIIab", "IVb", "Va+" are their classes; "DA.8" is subclass 0.8.
    static SpectralClassPtr Parse(std::string_view source);
    // Appends the blocks of `source`; `prevNonParsed` is unrecognised text
    // still waiting for its Other block ("" from outside).
    static void ParseBlocks(std::string_view source, std::vector<ParsedBlock>& blocks, std::string prevNonParsed = {});
    // The class of a block list whose texts make `source`.
    static SpectralClassPtr Parse(std::string_view source, const std::vector<ParsedBlock>& blocks);
    // "D", "DA".."DZ" give D; other unknown texts log and give None.
    static MKClass ParseMKClass(std::string_view text);
    static YerkesClass ParseYerkesClass(std::string_view text);

    // Each first turns non-empty pending text into an Other block.
    static void AddBlock(std::vector<ParsedBlock>& blocks, Type type, std::string_view text, std::string& pending);
    static void AddBlock(std::vector<ParsedBlock>& blocks, MKClass value, std::string_view text, std::string& pending);
    static void AddBlock(std::vector<ParsedBlock>& blocks, float value, std::string_view text, std::string& pending);
    static void AddBlock(std::vector<ParsedBlock>& blocks, YerkesClass value, std::string_view text,
                         std::string& pending);

    bool HasMKClassClass() const { return mkClass != MKClass::None; }
    bool HasYerkesClass() const { return yerkesClass != YerkesClass::None; }
    bool HasMKClassAndExt() const { return HasMKClassClass() && !std::isnan(mkClassExt); }
    bool HasAllClasses() const { return HasMKClassAndExt() && HasYerkesClass(); }
    // Some MK class block follows a "+" block: the text names a companion.
    bool HasValidBinary() const;
    // The blocks before the first "+" and those after it, each parsed; both
    // null unless HasValidBinary (and either may still be null).
    void SplitToSpecClassMainAndBinary(SpectralClassPtr& main, SpectralClassPtr& binary) const;
    // `main` completed by what `alt` knows when the two share a value;
    // otherwise `main` itself. Either may be null.
    static SpectralClassPtr MergeIfCommon(const SpectralClassPtr& main, const SpectralClassPtr& alt);
    SpectralClassPtr Clone() const;

    int FindFirstBlockKeyOfType(Type type) const;
    // The first block of that type, or an empty Other block.
    ParsedBlock FindFirstBlockOfType(Type type) const;
    // Inserts a copy of an MK, subclass or luminosity block when none of its
    // type is present, at the place that type takes; class fields unchanged.
    void AddOrUpdateBlockFrom(const ParsedBlock& from);
    void RecreateSourceFromBlocks();
    const std::string& ToString() const { return source; }

    // --- Types, colours and gradients --------------------------------------

    // (colorIndex - 2) / -2.35 clamped to 0..1; NaN for NaN.
    static float GetColorIndexPercent(float colorIndex);
    // By the index when known, else by the class's colour key; NaN when neither.
    static float GetColorIndexPercent(float colorIndex, const SpectralClass* specClass);
    // key / 6 clamped to 0..1; NaN for -1.
    static float GetColorIndexPercent(int starColorTypeKey);
    // Red 0 .. Blue 6; -1 for None or an unknown class.
    static int GetStarColorTypeKey(MKClass mkClass);
    static int GetStarColorTypeKey(StarColorType colorType);
    // percent x 6 rounded half to even; -1 for NaN.
    static int GetStarColorTypeKey(float colorIndexPercent);
    static StarBaseType GetStarBaseType(const SpectralClass* specClass);
    static StarColorType GetStarColorType(const SpectralClass* specClass, float colorIndex);

    // The localised type name ("yellow dwarf"); "" when there is none.
    static std::string GetStarTypeName(StarBaseType baseType, StarColorType colorType);
    static std::string GetStarTypeName(const SpectralClass* specClass, float colorIndex);
    static bool TryGetStarBaseTypeName(StarBaseType baseType, std::string& localizedName,
                                       std::string_view overrideLanguage = {});
    static bool TryGetStarColorTypeName(StarColorType colorType, std::string& localizedName,
                                        std::string_view overrideLanguage = {});
    // The term in that language (empty: the current one) without falling
    // back to another language.
    static bool TryGetTranslationWithoutFallback(std::string_view localizedPath, std::string& localizedName,
                                                 std::string_view overrideLanguage = {});
    // "single star" (1) .. "multiple-star system" (8 or more); "" for 0 or less.
    static std::string GetStarSystemCountName(int count);
    static std::string GetOtherDesignationName(OtherDesignations designation);
    // The term path of a type; "" for None or a value outside the enumeration.
    static std::string GetStarBaseTypeLocalizedPath(StarBaseType baseType);
    static std::string GetStarColorTypeLocalizedPath(StarColorType colorType);

    static void InitStarGradients();
    static const std::optional<Plat::Gradient>& StarGradientBaseDark();
    static const std::optional<Plat::Gradient>& StarGradientBaseMid();
    static const std::optional<Plat::Gradient>& StarGradientBaseLight();
    // Dark, mid and light tone of the base gradients at p (clamped); none for NaN.
    static std::optional<Plat::Gradient> GetStarGradientFromPercent(float percent);
    static std::optional<Plat::Gradient> GetStarGradient(StarColorType colorType);
    static std::optional<Plat::Gradient> GetStarGradient(float colorIndex, const SpectralClass* specClass);
    static std::optional<Plat::Gradient> GetStarGradient(float colorIndex, std::string_view specType);
};

}  // namespace Caelix::Stars
