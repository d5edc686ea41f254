#pragma once

#include "engine/base/Metrics.h"

#include <optional>
#include <string>
#include <string_view>

namespace Caelix {

// A distance: a Metrics in metres (size x 10^space m) with display units.
//
// Units convert with fixed single-precision factors at fixed exponents; in
// this system one light year is 9.454255e15 m, one astronomical unit
// 1.4959787e11 m and one parsec 3.0856776e16 m, and every stored value and
// label relies on these factors. Setters do not normalise (SetKm(1500) is
// 1500|3).
//
// Text form: size "|" space, the size in the invariant general format (at
// most 7 significant digits), the exponent as a decimal integer ("1.5|3").
class MDist : public Metrics {
public:
    // Distance units.
    enum class MType : int { m = 0, Km = 1, In = 2, Ft = 3, Mi = 4, AU = 5, PC = 6, LY = 7 };
    // Label length: abbreviations or full words.
    enum class NameType : int { Shortest = 0, Longest = 1 };

    // A number scale (milli, million...) for labels: a power of ten with its
    // name and abbreviation, translated through localisation term paths when
    // those are set. Compared and hashed by `space` alone.
    class NumScale {
    public:
        NumScale() = default;
        // Fills both term paths from the exponent (3, 6, 9, 12, -3, -6, -9,
        // -12); any other exponent gets empty paths.
        NumScale(std::string name, std::string abbr, int space);

        std::string localizedAbbrPath;
        std::string localizedNamePath;
        std::string name;
        std::string abbr;
        int space = 0;

        // `name` when localizedNamePath is empty, else its translation.
        std::string GetLocalizedName() const;
        // `abbr` when localizedAbbrPath is empty, else its translation.
        std::string GetLocalizedAbbr() const;

        bool operator==(const NumScale& other) const { return space == other.space; }
        bool operator!=(const NumScale& other) const { return space != other.space; }
        bool operator<(const NumScale& other) const { return space < other.space; }
        bool operator>(const NumScale& other) const { return space > other.space; }
        bool operator<=(const NumScale& other) const { return space <= other.space; }
        bool operator>=(const NumScale& other) const { return space >= other.space; }
        bool Equals(const NumScale& other) const { return space == other.space; }
        int GetHashCode() const { return space; }

        static const NumScale None;
        static const NumScale Pico;
        static const NumScale Nano;
        static const NumScale Micro;
        static const NumScale Milli;
        static const NumScale Kilo;
        static const NumScale Million;
        static const NumScale Billion;
        static const NumScale Trillion;
    };

    // Unit factors: a count of the unit times the factor is the mantissa at
    // the unit's default exponent; the inverse factors read back at a second
    // exponent (see GetSizeAU and its siblings).
    static constexpr float InToMMinus2 = 2.54f;
    static constexpr float MMinus2ToIn = 0.39370078f;
    static constexpr float FtToMMinus1 = 3.048f;
    static constexpr float MMinus1ToFt = 0.328084f;
    static constexpr float MiToM3 = 1.609344f;
    static constexpr float M3ToMi = 0.6213712f;
    static constexpr float AuToM11 = 1.4959787f;
    static constexpr float M12ToAu = 6.684587f;
    static constexpr float PcToM16 = 3.0856776f;
    static constexpr float M17ToPc = 3.2407792f;
    static constexpr float LyToM15 = 9.454255f;
    static constexpr float M16ToLy = 1.0577248f;

    constexpr MDist() = default;
    constexpr MDist(float size, int space) : Metrics(size, space) {}
    MDist(const Metrics& other) : Metrics(other) {}  // NOLINT: a copy of any magnitude
    MDist(const MDist& other) : Metrics(other) {}
    MDist& operator=(const MDist& other)
    {
        Metrics::operator=(other);
        return *this;
    }
    MDist& operator=(const Metrics& other)
    {
        Metrics::operator=(other);
        return *this;
    }
    ~MDist() override = default;

    // Shared one-unit distances; never modified.
    static const MDist OneKm;
    static const MDist OneAU;
    static const MDist OnePC;
    static const MDist OneLY;
    static const MDist OneIn;
    static const MDist OneFt;
    static const MDist OneMi;

    // --- units -------------------------------------------------------------
    // The default exponent of a unit; an unknown unit logs "error unknown MType [n] in MDist::<function>"
    // and gives 0.
    static int GetDefaultTypeSpace(MType type);

    virtual void SetM(float count) { SetUnit(count, 1.0f, 0); }
    virtual void SetKm(float count) { SetUnit(count, 1.0f, 3); }
    virtual void SetAU(float count) { SetUnit(count, AuToM11, 11); }
    virtual void SetPC(float count) { SetUnit(count, PcToM16, 16); }
    virtual void SetLY(float count) { SetUnit(count, LyToM15, 15); }
    virtual void SetIn(float count) { SetUnit(count, InToMMinus2, -2); }
    virtual void SetFt(float count) { SetUnit(count, FtToMMinus1, -1); }
    virtual void SetMi(float count) { SetUnit(count, MiToM3, 3); }
    // The setter of the unit; an unknown unit leaves the value unchanged.
    void SetSizeMetrics(MType type, float count);

    static MDist CreateKm(float count) { return Created(&MDist::SetKm, count); }
    static MDist CreateAU(float count) { return Created(&MDist::SetAU, count); }
    static MDist CreatePC(float count) { return Created(&MDist::SetPC, count); }
    static MDist CreateLY(float count) { return Created(&MDist::SetLY, count); }
    static MDist CreateIn(float count) { return Created(&MDist::SetIn, count); }
    static MDist CreateFt(float count) { return Created(&MDist::SetFt, count); }
    static MDist CreateMi(float count) { return Created(&MDist::SetMi, count); }

    // The distance as a count of the unit (metres and kilometres are
    // GetSize(0) and GetSize(3)).
    float GetSizeAU() const { return GetSize(12) * M12ToAu; }
    float GetSizePC() const { return GetSize(17) * M17ToPc; }
    float GetSizeLY() const { return GetSize(16) * M16ToLy; }
    float GetSizeIn() const { return GetSize(-2) * MMinus2ToIn; }
    float GetSizeFt() const { return GetSize(-1) * MMinus1ToFt; }
    float GetSizeMi() const { return GetSize(3) * M3ToMi; }

    using Metrics::ConvertSize;
    // The mantissa at the target exponent of a count of a unit; a count about
    // zero is returned unchanged; an unknown unit logs "error unknown MType [n] in MDist::<function>"
    // and gives 0.
    static float ConvertSize(float count, MType type, int targetSpace);

    using Metrics::Lerp;
    // result = interpolation of from and to (see Metrics::Lerp).
    static void Lerp(MDist& result, const Metrics& from, const Metrics& to, float fraction)
    {
        result.Lerp(from, to, fraction);
    }

    // Linear position of `actual` between `min` (0) and `max` (1), clamped;
    // min >= max logs "cannot calc percent between MDistMin >= MDistMax" and
    // gives NaN.
    static float CalcPercent(const Metrics& actual, const Metrics& min, const Metrics& max);

    // --- text form -------------------------------------------------------------
    virtual std::string SerializeString() const;
    // Clears, then reads "size|space". Text that is empty or not two parts logs
    // "MDist Deserialization Error"; a part that does not parse logs
    // "MDist DeserializeValue Error"; both leave 0|0. Returns success.
    virtual bool DeserializeString(std::string_view text);
    // A new distance from the text form; empty text gives none silently, bad
    // text logs as DeserializeString and gives none.
    static std::optional<MDist> DeserializeStringMDist(std::string_view text);
    // "MDist(size|space|label)" with the shortest automatic label.
    std::string ToString() const override;

    // --- labels --------------------------------------------------------------------
    // Core of the labels: picks the unit (when allowAutoType), converts the
    // distance size|space metres into it and picks the number scale. typeSize
    // is the number to show. An infinite, NaN or zero size is passed through
    // with scale None and the unit unchanged; a unit outside the eight gives
    // typeSize NaN.
    static void ToStringLabel(float size, int space, float& typeSize, NumScale& numScale, MType& type,
                              bool allowAutoType, bool imperial, bool enableAU);
    // The core on this distance, with the unit first set to `m`.
    void ToStringLabel(float& typeSize, NumScale& numScale, MType& type, bool allowAutoType, bool imperial,
                       bool enableAU) const;
    // The label text of a number, scale and unit: number, blank, scale
    // abbreviation (or name) and blank when there is one, unit word.
    static std::string ToStringLabel(float typeSize, const NumScale& numScale, MType type, NameType nameType);
    // The text of a distance with an automatic unit.
    static std::string ToStringLabel(float size, int space, NameType nameType, bool imperial, bool enableAU);
    // The text of a distance in the given unit.
    static std::string ToStringLabel(float size, int space, MType type, NameType nameType, bool imperial,
                                     bool enableAU);
    std::string ToStringLabel(NameType nameType, bool imperial, bool enableAU) const;
    std::string ToStringLabel(MType type, NameType nameType, bool imperial) const;

    // The number with blank-grouped thousands and 0 to 7 decimals by magnitude
    // (1234567.8 -> "1 234 568", 12.345 -> "12.3", 0.00012 -> "0.00012").
    static std::string NumToString(float value);
    // The translated unit word.
    static std::string GetTypeName(MType type, bool abbr, bool plural);
    // Its term path ("basics/dist/km_abbr"...); empty for an unknown unit.
    static std::string_view GetTypeNameLocalizedPath(MType type, bool abbr, bool plural);

protected:
    void SetUnit(float count, float factor, int unitSpace)
    {
        size(count * factor);
        space(unitSpace);
    }

private:
    static MDist Created(void (MDist::*setter)(float), float count)
    {
        MDist d;
        (d.*setter)(count);
        return d;
    }
};

inline constinit const MDist MDist::OneKm{1.0f, 3};
inline constinit const MDist MDist::OneAU{MDist::AuToM11, 11};
inline constinit const MDist MDist::OnePC{MDist::PcToM16, 16};
inline constinit const MDist MDist::OneLY{MDist::LyToM15, 15};
inline constinit const MDist MDist::OneIn{MDist::InToMMinus2, -2};
inline constinit const MDist MDist::OneFt{MDist::FtToMMinus1, -1};
inline constinit const MDist MDist::OneMi{MDist::MiToM3, 3};

}  // namespace Caelix
