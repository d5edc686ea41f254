#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace Plat {

// Invariant number text: the one way numbers become text and text becomes
// numbers in this program, independent of any locale. "." is the decimal
// point, "," the group separator, "-" the minus sign; NaN is written "NaN",
// infinities "Infinity" and "-Infinity".
//
// Rounding of binary floating-point values is done on their exact decimal
// expansion (no double rounding through an intermediate text), halves away
// from zero, unless a function says otherwise.
//
// Nothing here throws or allocates beyond the returned string. All functions
// are safe to call from any thread.
class Format {
public:
    // General format with the precision of the type: at most 7 significant
    // digits for float, 15 for double. Trailing zeros are dropped; scientific
    // notation ("1.5E+07", "1E-05": mantissa, "E", sign, at least two
    // exponent digits) is used when the decimal exponent is below -4 or >= the
    // precision. Negative zero is written "-0".
    static std::string General(float v);
    static std::string General(double v);

    // General format with at most `digits` significant digits (the "G3"
    // family). digits <= 0 means the type's own precision (7 / 15); values
    // above 99 are treated as 99.
    static std::string General(float v, int digits);
    static std::string General(double v, int digits);

    // Integers in general form: plain decimal digits with a leading "-".
    template <std::integral T>
    static std::string General(T v)
    {
        return IntegralText(v);
    }

    // Fixed-point with exactly `decimals` digits after the point (0..99,
    // clamped), no grouping: Fixed(9.995, 2) rounds the exact binary value
    // 9.99499999... to "9.99"; Fixed(0.125, 2) -> "0.13". A result whose
    // shown digits are all zero carries no sign: Fixed(-0.001, 2) -> "0.00".
    static std::string Fixed(double v, int decimals);

    // Plain decimal integer.
    static std::string Int(long long v);
    // Decimal integer padded with leading zeros to at least `minDigits`
    // digits (the "D2" family): Int(5, 2) -> "05", Int(-5, 2) -> "-05".
    // minDigits is clamped to 0..99.
    static std::string Int(long long v, int minDigits);

    // Custom numeric pattern, as label texts use them:
    //   "0"  a digit that is always shown; "#" a digit shown only when
    //   significant; "." the decimal point (shown only when decimals follow,
    //   unless the pattern forces them with "0"); "," between digit places
    //   groups the integer digits by three ("#,##0"); "," right before the
    //   point divides by 1000 per comma; "%" multiplies by 100; "E+0"/"E-00"
    //   scientific exponents; "'...'" / "\"...\"" / "\x" literal text; any
    //   other character (blanks too) is copied where it stands, so
    //   "### ### ##0" writes 1234567 as "1 234 567" and 12 as "  12".
    //   Up to three sections split by ";": positive and zero; negative
    //   (written without the minus sign); zero. A value that rounds to zero
    //   uses the zero section (or the first), without a sign.
    // The value is first taken to the precision of its type (15 significant
    // digits for double, 7 for float), then rounded half away from zero to
    // the places the pattern shows, so Custom(1.005, "0.00") -> "1.01".
    // An empty pattern gives the general format.
    static std::string Custom(double v, std::string_view pattern);
    static std::string Custom(float v, std::string_view pattern);
    template <std::integral T>
    static std::string Custom(T v, std::string_view pattern)
    {
        return CustomIntegral(v, pattern);
    }

    // Rounding helpers for callers that round before formatting.
    // RoundHalfEven: to `decimals` places (0..15), halves to the even digit,
    // as the runtime's default Round does on the scaled value. NaN and
    // infinities are returned unchanged.
    static double RoundHalfEven(double v, int decimals = 0);
    // RoundHalfAwayFromZero: to `decimals` places (0..15), halves away from zero.
    static double RoundHalfAwayFromZero(double v, int decimals = 0);

    // Tolerant parse of invariant number text. Never throws, never reads
    // outside `text`. Accepts leading and trailing blanks (space, tab, CR,
    // LF, VT, FF) and an optional "+" or "-".
    //   Integers: decimal digits only; out-of-range values fail.
    //   Floats: digits with an optional "." fraction (".5" and "5." are
    //   fine) and an optional exponent ("e"/"E", optional sign, digits);
    //   "NaN", "Infinity", "-Infinity" in any letter case and "∞"/"-∞".
    //   Values too large for the type give +/-infinity; too small give zero.
    // Rejected: empty or blank text, group separators ("1,5"), a second
    // point ("1.2.3"), anything else that is not part of the number. On
    // failure `out` is set to 0 and false is returned.
    static bool TryParse(std::string_view text, int& out);
    static bool TryParse(std::string_view text, long long& out);
    static bool TryParse(std::string_view text, float& out);
    static bool TryParse(std::string_view text, double& out);

private:
    template <std::integral T>
    static std::string IntegralText(T v)
    {
        if constexpr (std::is_unsigned_v<T>)
            return UnsignedText(static_cast<unsigned long long>(v), false);
        else
            return v < 0 ? UnsignedText(0ULL - static_cast<unsigned long long>(v), true)
                         : UnsignedText(static_cast<unsigned long long>(v), false);
    }
    template <std::integral T>
    static std::string CustomIntegral(T v, std::string_view pattern)
    {
        if constexpr (std::is_unsigned_v<T>)
            return CustomUnsigned(static_cast<unsigned long long>(v), false, pattern);
        else
            return v < 0 ? CustomUnsigned(0ULL - static_cast<unsigned long long>(v), true, pattern)
                         : CustomUnsigned(static_cast<unsigned long long>(v), false, pattern);
    }
    static std::string UnsignedText(unsigned long long magnitude, bool negative);
    static std::string CustomUnsigned(unsigned long long magnitude, bool negative, std::string_view pattern);
};

// Free forms of the tolerant parse, for brevity at call sites.
inline bool TryParse(std::string_view text, int& out) { return Format::TryParse(text, out); }
inline bool TryParse(std::string_view text, long long& out) { return Format::TryParse(text, out); }
inline bool TryParse(std::string_view text, float& out) { return Format::TryParse(text, out); }
inline bool TryParse(std::string_view text, double& out) { return Format::TryParse(text, out); }

}  // namespace Plat
