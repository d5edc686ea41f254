// Distance labels of MDist: unit and number-scale choice, number text and the
// translated unit and scale words.

#include "engine/base/MDist.h"

#include "platform/format/Format.h"
#include "platform/services/Localization.h"

#include <limits>

namespace Caelix {

namespace {

// Ties a power of ten to its two translation keys. Exponent 0 has no row, so None keeps empty
// paths and its getters return the empty plain words.
struct ScalePaths {
    int space;
    const char* namePath;
    const char* abbrPath;
};

constexpr ScalePaths kScalePaths[] = {
    {3, "basics/num/kilo", "basics/num/kilo_abbr"},       {6, "basics/num/million", "basics/num/million_abbr"},
    {9, "basics/num/billion", "basics/num/billion_abbr"}, {12, "basics/num/trillion", "basics/num/trillion_abbr"},
    {-12, "basics/num/pico", "basics/num/pico_abbr"},     {-9, "basics/num/nano", "basics/num/nano_abbr"},
    {-6, "basics/num/micro", "basics/num/micro_abbr"},    {-3, "basics/num/milli", "basics/num/milli_abbr"},
};

std::string Translate(const std::string& path) { return Plat::Localization::Instance().GetTranslation(path); }

}  // namespace

MDist::NumScale::NumScale(std::string name_, std::string abbr_, int space_)
    : name(std::move(name_)), abbr(std::move(abbr_)), space(space_)
{
    // Matches the exponent exactly; a scale of 4, for example, finds no row and shows the name and
    // abbreviation it was given.
    for (const ScalePaths& paths : kScalePaths) {
        if (paths.space == space_) {
            localizedNamePath = paths.namePath;
            localizedAbbrPath = paths.abbrPath;
            break;
        }
    }
}

std::string MDist::NumScale::GetLocalizedName() const
{
    return localizedNamePath.empty() ? name : Translate(localizedNamePath);
}

std::string MDist::NumScale::GetLocalizedAbbr() const
{
    return localizedAbbrPath.empty() ? abbr : Translate(localizedAbbrPath);
}

// These objects hold strings and go through a constructor that is not constexpr, so they may be
// built at run time during startup. A static initialiser in another source file must not rely on
// them being ready. The constructor reads kScalePaths, which is a compile-time constant and
// therefore available by then.
const MDist::NumScale MDist::NumScale::None{"", "", 0};
const MDist::NumScale MDist::NumScale::Pico{"pico", "p", -12};
const MDist::NumScale MDist::NumScale::Nano{"nano", "n", -9};
const MDist::NumScale MDist::NumScale::Micro{"micro", "\u03bc", -6};
const MDist::NumScale MDist::NumScale::Milli{"milli", "m", -3};
const MDist::NumScale MDist::NumScale::Kilo{"kilo", "k", 3};
const MDist::NumScale MDist::NumScale::Million{"million", "M", 6};
const MDist::NumScale MDist::NumScale::Billion{"billion", "B", 9};
const MDist::NumScale MDist::NumScale::Trillion{"trillion", "T", 12};

// Works in three stages: choose a unit from the order of magnitude, convert the metres into that
// unit, then choose the exponent and scale word for the number. `type` is both input and output:
// even a fixed m or Km may come back as the other one.
void MDist::ToStringLabel(float size, int space, float& typeSize, NumScale& numScale, MType& type, bool allowAutoType,
                          bool imperial, bool enableAU)
{
    // The outputs are set before the early return, so zero, NaN and infinity still leave a usable
    // number and scale.
    typeSize = size;
    numScale = NumScale::None;
    if (!std::isfinite(size) || size == 0.0f) {
        return;
    }
    float s = size;
    int e = space;
    // The comparisons below read `e` as the decimal order of magnitude, which holds only once the
    // mantissa is normalised.
    NormalizeSpace(s, e);

    if (allowAutoType) {
        // One light year is 9.454255e15 m, so at exponent 15 the mantissa decides: 9.6e15 m
        // becomes LY and 5e15 m becomes AU. `enableAU` matters only at exponent 11; from 12 to 14
        // AU is chosen regardless. With it off and metric units, 5e11 m falls through to m and
        // ends as 500 million km. PC is not chosen automatically, and Km is settled in the scale
        // stage.
        if (e > 15) {
            type = MType::LY;
        } else if (e == 15) {
            type = s > LyToM15 ? MType::LY : MType::AU;
        } else if (e >= 12) {
            type = MType::AU;
        } else if (e == 11 && s > AuToM11 && enableAU) {
            type = MType::AU;
        } else if (imperial) {
            if (IsGreaterThanOrEqual(s, e, OneMi.size(), OneMi.space())) {
                type = MType::Mi;
            } else if (IsGreaterThanOrEqual(s, e, OneFt.size(), OneFt.space())) {
                type = MType::Ft;
            } else {
                type = MType::In;
            }
        } else {
            type = MType::m;
        }
    }

    // Each inverse factor expects the mantissa at its own exponent, so that exponent is subtracted
    // from `e`. One AU is 1.4959787|11: times 6.684587 gives about 10, and 11 - 12 = -1, so the
    // result is 10|-1, which is 1.
    switch (type) {
    case MType::m:
    case MType::Km: break;
    case MType::In:
        s *= MMinus2ToIn;
        e = AddSpaces(e, 2);
        break;
    case MType::Ft:
        s *= MMinus1ToFt;
        e = AddSpaces(e, 1);
        break;
    case MType::Mi:
        s *= M3ToMi;
        e = AddSpaces(e, -3);
        break;
    case MType::AU:
        s *= M12ToAu;
        e = AddSpaces(e, -12);
        break;
    case MType::PC:
        s *= M17ToPc;
        e = AddSpaces(e, -17);
        break;
    case MType::LY:
        s *= M16ToLy;
        e = AddSpaces(e, -16);
        break;
    // Reached only with a unit fixed by the caller, since the automatic choice sets one of the
    // cases above.
    default: typeSize = std::numeric_limits<float>::quiet_NaN(); return;
    }
    // The factor can push the mantissa out of its normal range, as in 10|-1 above, and the ladders
    // below compare `e` again.
    NormalizeSpace(s, e);

    int shownSpace = 0;
    // From exponent 3 up the number is shown in km, so the scale word lies three powers below the
    // shown exponent: 2.5e10 m has exponent 10, is shown at 9 and reads 25 million km. Exponents 6
    // to 8 stay plain km, so 5e7 m is 50 000 km. Anything below -9 is shown in pico, however
    // small.
    if (type == MType::m || type == MType::Km) {
        if (e >= 15) {
            shownSpace = 15;
            numScale = NumScale::Trillion;
            type = MType::Km;
        } else if (e >= 12) {
            shownSpace = 12;
            numScale = NumScale::Billion;
            type = MType::Km;
        } else if (e >= 9) {
            shownSpace = 9;
            numScale = NumScale::Million;
            type = MType::Km;
        } else if (e >= 3) {
            shownSpace = 3;
            type = MType::Km;
        } else if (e >= 0) {
            shownSpace = 0;
            type = MType::m;
        } else if (e >= -3) {
            shownSpace = -3;
            numScale = NumScale::Milli;
            type = MType::m;
        } else if (e >= -6) {
            shownSpace = -6;
            numScale = NumScale::Micro;
            type = MType::m;
        } else if (e >= -9) {
            shownSpace = -9;
            numScale = NumScale::Nano;
            type = MType::m;
        } else {
            shownSpace = -12;
            numScale = NumScale::Pico;
            type = MType::m;
        }
    } else if (e >= 12) {
        shownSpace = 12;
        numScale = NumScale::Trillion;
    } else if (e >= 9) {
        shownSpace = 9;
        numScale = NumScale::Billion;
    } else if (e >= 6) {
        shownSpace = 6;
        numScale = NumScale::Million;
    } else {
        shownSpace = 0;
    }
    typeSize = Metrics::ConvertSize(s, e, shownSpace);
}

void MDist::ToStringLabel(float& typeSize, NumScale& numScale, MType& type, bool allowAutoType, bool imperial,
                          bool enableAU) const
{
    // Overwrites whatever the caller had in `type`; without automatic choice the result is
    // therefore m or Km.
    type = MType::m;
    ToStringLabel(size(), space(), typeSize, numScale, type, allowAutoType, imperial, enableAU);
}

std::string MDist::ToStringLabel(float typeSize, const NumScale& numScale, MType type, NameType nameType)
{
    // A scale word above one makes the unit plural even for the number 1, as in one million light
    // years. It affects only full words, because abbreviations have a single form.
    const bool plural = typeSize > 1.0f || numScale.space > 0;
    std::string scaleWord;
    bool abbr = true;
    switch (nameType) {
    case NameType::Shortest:
        scaleWord = numScale.GetLocalizedAbbr();
        abbr = true;
        break;
    case NameType::Longest:
        scaleWord = numScale.GetLocalizedName();
        abbr = false;
        break;
    default: return std::string();
    }
    std::string text = NumToString(typeSize);
    text += ' ';
    if (!scaleWord.empty()) {
        text += scaleWord;
        text += ' ';
    }
    text += GetTypeName(type, abbr, plural);
    return text;
}

std::string MDist::ToStringLabel(float size, int space, NameType nameType, bool imperial, bool enableAU)
{
    float typeSize = 0.0f;
    NumScale numScale;
    // The starting value shows through for a zero size, where the core leaves the unit alone: the
    // label is then 0 metres.
    MType type = MType::m;
    ToStringLabel(size, space, typeSize, numScale, type, true, imperial, enableAU);
    return ToStringLabel(typeSize, numScale, type, nameType);
}

std::string MDist::ToStringLabel(float size, int space, MType type, NameType nameType, bool imperial, bool enableAU)
{
    float typeSize = 0.0f;
    NumScale numScale;
    // With the automatic choice off, `imperial` and `enableAU` have no effect. `type` is a local
    // copy that the core may switch, so 1500 m asked for in m is labelled 1.5 km.
    ToStringLabel(size, space, typeSize, numScale, type, false, imperial, enableAU);
    return ToStringLabel(typeSize, numScale, type, nameType);
}

std::string MDist::ToStringLabel(NameType nameType, bool imperial, bool enableAU) const
{
    return ToStringLabel(size(), space(), nameType, imperial, enableAU);
}

std::string MDist::ToStringLabel(MType type, NameType nameType, bool imperial) const
{
    return ToStringLabel(size(), space(), type, nameType, imperial, true);
}

std::string MDist::NumToString(float value)
{
    int decimals = 0;
    // The limits below 1 are compared in double because they have no exact float form: 0.01f is
    // slightly less than 0.01 and so takes the five-decimal branch. The steps keep about three
    // significant digits for positive values: 0.01234 gives 0.0123 and 5.678 gives 5.68.
    const double v = static_cast<double>(value);
    if (v < 0.0001) {
        decimals = 7;
    } else if (v < 0.001) {
        decimals = 6;
    } else if (v < 0.01) {
        decimals = 5;
    } else if (v < 0.1) {
        decimals = 4;
    } else if (value < 1.0f) {
        decimals = 3;
    } else if (value < 10.0f) {
        decimals = 2;
    } else if (value < 100.0f) {
        decimals = 1;
    }
    // The final 0 forces a digit for values below 1, while '#' after the point drops trailing
    // zeros, so 2.5 does not become 2.50.
    std::string pattern = "### ### ### ### ### ### ##0";
    if (decimals > 0) {
        pattern += '.';
        pattern.append(static_cast<std::size_t>(decimals), '#');
    }
    // The pattern pads with blanks where digit places stay empty; a negative
    // number is written from its magnitude so the sign stays next to it.
    const bool negative = value < 0.0f;
    const std::string text = Plat::Format::Custom(negative ? -value : value, pattern);
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return std::string();
    }
    // Only the outer blanks are cut; those between digit groups are the thousands separators.
    const std::size_t last = text.find_last_not_of(' ');
    std::string trimmed = text.substr(first, last - first + 1);
    // A tiny negative value that rounds to 0 gets no sign.
    if (negative && trimmed != "0") {
        trimmed.insert(trimmed.begin(), '-');
    }
    return trimmed;
}

std::string_view MDist::GetTypeNameLocalizedPath(MType type, bool abbr, bool plural)
{
    struct Paths {
        const char* abbr;
        const char* plural;
        const char* singular;
    };
    // Rows are indexed by the numeric value of MType, so their order must follow the enum, and a
    // new unit needs its row at the same position.
    static constexpr Paths kPaths[] = {
        {"basics/dist/m_abbr", "basics/dist/m_plural", "basics/dist/m"},
        {"basics/dist/km_abbr", "basics/dist/km_plural", "basics/dist/km"},
        {"basics/dist/inch_abbr", "basics/dist/inch_plural", "basics/dist/inch"},
        {"basics/dist/foot_abbr", "basics/dist/foot_plural", "basics/dist/foot"},
        {"basics/dist/mile_abbr", "basics/dist/mile_plural", "basics/dist/mile"},
        {"basics/dist/au_abbr", "basics/dist/au_plural", "basics/dist/au"},
        {"basics/dist/pc_abbr", "basics/dist/pc_plural", "basics/dist/pc"},
        {"basics/dist/ly_abbr", "basics/dist/ly_plural", "basics/dist/ly"},
    };
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(std::size(kPaths))) {
        return {};
    }
    // The returned view points at a string literal, so it stays valid after the call. `abbr` wins
    // over `plural`.
    const Paths& p = kPaths[index];
    if (abbr) {
        return p.abbr;
    }
    return plural ? p.plural : p.singular;
}

std::string MDist::GetTypeName(MType type, bool abbr, bool plural)
{
    const std::string_view path = GetTypeNameLocalizedPath(type, abbr, plural);
    // An unknown unit yields an empty word without asking the localisation service.
    if (path.empty()) {
        return std::string();
    }
    return Plat::Localization::Instance().GetTranslation(path);
}

}  // namespace Caelix
