/*
 * Turns numbers into text by way of a digit string, Decimal, so that layout and carries work on
 * decimal digits. Doubles enter through RoundExact, which lets the C library print enough digits
 * and then rounds them itself; integers with a pattern enter through FromUnsigned. GeneralText and
 * Fixed lay the digits out directly, while CustomText first scans the pattern to learn its places
 * and scaling, rounds with RoundDigits, and then scans it again to write. NaN and infinities are
 * answered by SpecialText beforehand, because RoundExact needs a finite value. The two rounding
 * helpers at the end stay in binary arithmetic.
 */
#include "platform/format/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Plat {

namespace {

constexpr const char* NaNText = "NaN";
constexpr const char* PositiveInfinityText = "Infinity";
constexpr const char* NegativeInfinityText = "-Infinity";

// A decimal number: value = 0.d[0]d[1]...d[count-1] x 10^scale, digits as
// characters '0'..'9', no trailing zeros; count 0 means zero. Large enough
// for every double's integer part plus the widest fixed-point request.
struct Decimal {
    bool negative = false;
    // 12.5 is held as "125" with scale 2, and 0.05 as "5" with scale -1.
    int scale = 0;
    int count = 0;
    // Only the first count characters mean anything, and there is no terminator.
    char d[840];
};

constexpr int MaxPrintDigits = 800;  // more than the 767 significant digits a double can have

// Prints a (finite, > 0) with `sigDigits` significant digits (correctly
// rounded by the C library), stores the mantissa digits and returns the
// decimal exponent E of the form d.ddd x 10^E.
int PrintScientific(double a, int sigDigits, char* raw, int& rawCount)
{
    // The 32 spare bytes hold the point, the exponent and the terminator.
    char buf[MaxPrintDigits + 32];
    sigDigits = std::clamp(sigDigits, 1, MaxPrintDigits);
    // The precision of %e counts the digits after the point, hence one less than the significant
    // digits.
    std::snprintf(buf, sizeof buf, "%.*e", sigDigits - 1, a);
    rawCount = 0;
    int i = 0;
    raw[rawCount++] = buf[i++];
    // With a single significant digit the text is like "5e+00" and has no point.
    if (buf[i] == '.') {
        ++i;
        while (buf[i] >= '0' && buf[i] <= '9') raw[rawCount++] = buf[i++];
    }
    int e = 0;
    bool negExp = false;
    if (buf[i] == 'e') {
        ++i;
        if (buf[i] == '-' || buf[i] == '+') negExp = buf[i++] == '-';
        while (buf[i] >= '0' && buf[i] <= '9') e = e * 10 + (buf[i++] - '0');
    }
    return negExp ? -e : e;
}

void StripTrailingZeros(Decimal& n)
{
    while (n.count > 0 && n.d[n.count - 1] == '0') --n.count;
    // Zero always has scale 0, so that code testing the scale prints a plain "0" for it.
    if (n.count == 0) n.scale = 0;
}

// Rounds |v| (finite) half away from zero on its exact decimal expansion,
// either to `n` significant digits (fixedDecimals false) or to `n` digits
// after the decimal point (fixedDecimals true).
void RoundExact(double v, bool fixedDecimals, int n, Decimal& out)
{
    out.negative = std::signbit(v);
    out.count = 0;
    out.scale = 0;
    const double a = std::fabs(v);
    // Zero leaves with count 0 but may keep its negative flag, so callers have to look at count
    // before they use the sign.
    if (a == 0.0) return;

    // Digits printed beyond the rounding place. A printed digit there other
    // than "5" followed by zeros decides the rounding whatever the digits
    // not printed; that one case is settled on the exact expansion.
    constexpr int Guard = 3;
    char raw[MaxPrintDigits + 8];
    int rawCount = 0;
    // For fixed decimals the number of digits needed depends on the exponent, which is known only
    // after printing, so 17 digits are a first try.
    const int first = fixedDecimals ? 17 : n + Guard;
    int e = PrintScientific(a, first, raw, rawCount);
    // pos is the index of the first digit to drop. For 0.125 with two decimals e is -1, so pos is
    // 2 and raw[2] is the '5'.
    int pos = fixedDecimals ? e + 1 + n : n;
    // The value lies below a tenth of the last shown place, so it rounds to zero. A pos of 0 must
    // go on: 0.006 with two decimals still rounds up to 0.01.
    if (pos < 0) return;
    // The exponent is taken again after each print, because a shorter print can round up to the
    // next power of ten and so shift pos.
    if (pos + Guard > first) {
        e = PrintScientific(a, pos + Guard, raw, rawCount);
        pos = fixedDecimals ? e + 1 + n : n;
        if (pos < 0) return;
    }
    auto nextDigit = [&] { return pos < rawCount ? raw[pos] : '0'; };
    auto onlyZerosAfter = [&] {
        for (int i = pos + 1; i < rawCount; ++i)
            if (raw[i] != '0') return false;
        return true;
    };
    // A printed 5 followed by zeros may itself come from rounding a little below or above the
    // half, so only the full expansion can tell.
    if (nextDigit() == '5' && onlyZerosAfter()) {
        e = PrintScientific(a, MaxPrintDigits, raw, rawCount);
        pos = fixedDecimals ? e + 1 + n : n;
        if (pos < 0) return;
    }
    const bool up = nextDigit() >= '5';
    pos = std::min(pos, static_cast<int>(sizeof out.d) - 1);
    for (int i = 0; i < pos; ++i) out.d[i] = i < rawCount ? raw[i] : '0';
    out.count = pos;
    out.scale = e + 1;
    if (up) {
        // Trailing nines become zeros in a carry, and those are dropped anyway, so the string is
        // just cut: "199" rounded up becomes "2" with the same scale.
        int i = pos;
        while (i > 0 && out.d[i - 1] == '9') --i;
        if (i > 0) {
            ++out.d[i - 1];
            out.count = i;
        } else {
            // Nothing but nines, or no digit at all, was kept. 9.996 with two decimals keeps "999"
            // at scale 1 and becomes "1" at scale 2, that is 10.
            out.d[0] = '1';
            out.count = 1;
            ++out.scale;
        }
    }
    StripTrailingZeros(out);
}

void FromUnsigned(unsigned long long m, bool negative, Decimal& out)
{
    // The largest 64-bit value has 20 digits. They come out lowest first and are reversed below;
    // 1200 ends as "12" with scale 4.
    char tmp[24];
    int len = 0;
    do {
        tmp[len++] = static_cast<char>('0' + m % 10);
        m /= 10;
    } while (m != 0);
    out.negative = negative;
    out.count = len;
    out.scale = len;
    for (int i = 0; i < len; ++i) out.d[i] = tmp[len - 1 - i];
    StripTrailingZeros(out);
}

// Rounds the digit string to `pos` digits, halves (digit >= 5) away from
// zero; a zero result loses its sign.
void RoundDigits(Decimal& n, int pos)
{
    int i = 0;
    while (i < pos && i < n.count) ++i;
    // Works on digits that are already shortened, so a 5 alone rounds up: 1.005 arrives as "1005"
    // with scale 1, two decimals give pos 3, and the result is "101", or 1.01. A pos beyond the
    // digits changes nothing.
    if (i == pos && pos >= 0 && i < n.count && n.d[i] >= '5') {
        while (i > 0 && n.d[i - 1] == '9') --i;
        if (i > 0) {
            ++n.d[i - 1];
        } else {
            // The carry went past the first digit. This also covers pos 0, where 0.5 shown without
            // decimals becomes 1.
            ++n.scale;
            n.d[0] = '1';
            i = 1;
        }
    } else {
        if (pos < 0) i = 0;
        while (i > 0 && n.d[i - 1] == '0') --i;
    }
    n.count = i;
    if (i == 0) {
        n.scale = 0;
        n.negative = false;
    }
}

void AppendExponent(std::string& s, int exponent, char symbol, int minDigits, bool plusSign)
{
    s += symbol;
    if (exponent < 0) {
        s += '-';
        exponent = -exponent;
    } else if (plusSign) {
        s += '+';
    }
    char tmp[16];
    int len = 0;
    do {
        tmp[len++] = static_cast<char>('0' + exponent % 10);
        exponent /= 10;
    } while (exponent != 0);
    // Pads but never cuts: with minDigits 2 an exponent of 5 gives "05" and 123 stays "123".
    for (int i = len; i < minDigits; ++i) s += '0';
    while (len > 0) s += tmp[--len];
}

const char* SpecialText(double v)
{
    if (std::isnan(v)) return NaNText;
    if (std::isinf(v)) return v > 0 ? PositiveInfinityText : NegativeInfinityText;
    // Null means the value is finite and has to be formatted by the caller.
    return nullptr;
}

// General format of a value already rounded to `precision` significant digits.
std::string GeneralText(const Decimal& n, int precision, bool negativeZero)
{
    std::string s;
    if (n.count == 0) return negativeZero ? "-0" : "0";
    if (n.negative) s += '-';
    const int exponent = n.scale - 1;
    // 12345678 at 7 digits is "1234568" with exponent 7 and becomes "1.234568E+07"; 0.0001 has
    // exponent -4 and is still written out.
    if (exponent < -4 || exponent >= precision) {
        s += n.d[0];
        if (n.count > 1) {
            s += '.';
            s.append(n.d + 1, static_cast<size_t>(n.count - 1));
        }
        AppendExponent(s, exponent, 'E', 2, true);
        return s;
    }
    if (n.scale <= 0) {
        s += "0.";
        s.append(static_cast<size_t>(-n.scale), '0');
        s.append(n.d, static_cast<size_t>(n.count));
        return s;
    }
    // Stripped trailing zeros are put back here: "12" with scale 4 gives "1200".
    for (int i = 0; i < n.scale; ++i) s += i < n.count ? n.d[i] : '0';
    if (n.count > n.scale) {
        s += '.';
        s.append(n.d + n.scale, static_cast<size_t>(n.count - n.scale));
    }
    return s;
}

std::string GeneralDouble(double v, int digits)
{
    if (const char* special = SpecialText(v)) return special;
    Decimal n;
    RoundExact(v, false, digits, n);
    // At one or more significant digits a non-zero value never rounds to nothing, so count 0 means
    // that v itself was zero.
    return GeneralText(n, digits, n.count == 0 && std::signbit(v));
}

// Returns the offset where a section starts, passing over quoted and escaped semicolons. A section
// that is absent or empty falls back to offset 0: in "0.0;(0.0)" section 1 starts at 4 and section
// 2 gives 0.
size_t FindSection(std::string_view f, int section)
{
    if (section == 0) return 0;
    size_t i = 0;
    while (i < f.size()) {
        const char ch = f[i++];
        if (ch == '\'' || ch == '"') {
            while (i < f.size() && f[i++] != ch) {
            }
        } else if (ch == '\\') {
            if (i < f.size()) ++i;
        } else if (ch == ';') {
            if (--section != 0) continue;
            if (i < f.size() && f[i] != ';') return i;
            return 0;
        }
    }
    return 0;
}

// Compares the three UTF-8 bytes of the per mille sign. i must not exceed f.size(), because substr
// throws beyond it.
bool IsPerMille(std::string_view f, size_t i) { return f.substr(i, 3) == "\xE2\x80\xB0"; }

// Writes `n` with the custom pattern `f` (see Format::Custom).
std::string CustomText(Decimal& n, std::string_view f)
{
    const size_t end = f.size();
    size_t section = FindSection(f, n.count == 0 ? 2 : (n.negative ? 1 : 0));
    int digitCount = 0, decimalPos = -1, firstDigit = 0x7FFFFFFF, lastDigit = 0;
    bool scientific = false, thousandSeps = false;
    // Runs a second time only when rounding leaves zero and the zero section starts elsewhere:
    // -0.001 with "0.0;(0.0);nil" begins in the second section and ends in the third. Zero has no
    // digits left to round, so the second pass ends the loop.
    for (;;) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandSeps = false;
        int thousandPos = -1, thousandCount = 0, scaleAdjust = 0;
        size_t i = section;
        while (i < end && f[i] != ';') {
            const char ch = f[i++];
            switch (ch) {
            case '#': ++digitCount; break;
            case '0':
                // Both marks count digit places, not characters: the place of the first '0' and
                // the one just after the last '0'.
                if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                ++digitCount;
                lastDigit = digitCount;
                break;
            case '.':
                if (decimalPos < 0) decimalPos = digitCount;
                break;
            case ',':
                // Commas are only noted here, as their meaning depends on whether the point
                // follows directly. A comma at a later place proves that the earlier one stood
                // between digits, so it groups.
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%': scaleAdjust += 2; break;
            case '\'':
            case '"':
                while (i < end && f[i++] != ch) {
                }
                break;
            case '\\':
                if (i < end) ++i;
                break;
            case 'E':
            case 'e':
                // An E counts as an exponent only with a zero after it or after its sign;
                // otherwise it is literal text.
                if ((i < end && f[i] == '0') || (i + 1 < end && (f[i] == '+' || f[i] == '-') && f[i + 1] == '0')) {
                    ++i;
                    while (i < end && f[i] == '0') ++i;
                    scientific = true;
                }
                break;
            default:
                if (IsPerMille(f, i - 1)) {
                    scaleAdjust += 3;
                    // The first byte is already consumed, so this skips the other two.
                    i += 2;
                }
                break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        // In "0,," both commas stand at the decimal position and take 6 off the scale, so 12000000
        // shows as "12"; in "#,##0" the comma stands earlier and turns grouping on.
        if (thousandPos >= 0) {
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;
            else
                thousandSeps = true;
        }
        if (n.count != 0) {
            // Scaling must come before rounding, so that the places are those of the shown number.
            // 0.125 with "0%" goes from scale 0 to 2, pos is 2, and "125" becomes "13" for "13%".
            n.scale += scaleAdjust;
            RoundDigits(n, scientific ? digitCount : n.scale + digitCount - decimalPos);
            if (n.count == 0) {
                const size_t zeroSection = FindSection(f, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            n.negative = false;
            n.scale = 0;
        }
        break;
    }

    // From here both marks are relative to the point: firstDigit is the number of integer places
    // that must be filled, lastDigit minus the number of forced decimals. "0.00#" gives 1 and -2.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos, adjust;
    // adjust is the number of integer digits beyond the pattern's places, or negative for places
    // with no digit. 1234.5 with "0.0" gives 3, and 5 with "000" gives -2. Scientific output fills
    // the places from the first digit, so it needs no adjustment.
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        digPos = std::max(n.scale, decimalPos);
        adjust = n.scale - decimalPos;
    }
    int dig = 0;
    auto nextDigit = [&]() -> char { return dig < n.count ? n.d[dig] : '\0'; };

    std::string s;
    // The sign is written only with the first section; a negative section is expected to show it
    // through its own text.
    if (n.negative && section == 0) s += '-';
    bool decimalWritten = false;
    auto groupAfter = [&] {
        // digPos counts the integer digits left, including the one just written, so this must run
        // before it is decreased. In 1234567 it is 7 after the first digit, and 6 is a multiple of
        // 3.
        if (thousandSeps && digPos > 1 && (digPos - 1) % 3 == 0) s += ',';
    };
    size_t i = section;
    while (i < end && f[i] != ';') {
        const char ch = f[i++];
        // Surplus digits wait for the first placeholder or point, so literal text before it stays
        // in front of the number.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            while (adjust > 0) {
                const char c = nextDigit();
                s += c != '\0' ? n.d[dig++] : '0';
                groupAfter();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
        case '#':
        case '0': {
            char c;
            if (adjust < 0) {
                ++adjust;
                // The place lies left of the number's first digit: a zero if a '0' at or before it
                // forces one, else nothing.
                c = digPos <= firstDigit ? '0' : '\0';
            } else {
                c = nextDigit();
                if (c != '\0')
                    ++dig;
                else
                    c = digPos > lastDigit ? '0' : '\0';
            }
            if (c != '\0') {
                s += c;
                groupAfter();
            }
            --digPos;
            break;
        }
        case '.':
            // The point is written once, and only if a '0' forces decimals or digits are left for
            // the places after it.
            if (digPos != 0 || decimalWritten) break;
            if (lastDigit < 0 || (decimalPos < digitCount && nextDigit() != '\0')) {
                s += '.';
                decimalWritten = true;
            }
            break;
        case ',': break;
        case '%': s += '%'; break;
        case '\'':
        case '"':
            while (i < end && f[i] != ch) s += f[i++];
            if (i < end) ++i;
            break;
        case '\\':
            if (i < end) s += f[i++];
            break;
        case 'E':
        case 'e': {
            bool plusSign = false;
            int zeros = 0;
            if (scientific) {
                if (i < end && f[i] == '0')
                    ++zeros;
                else if (i + 1 < end && f[i] == '+' && f[i + 1] == '0')
                    plusSign = true;
                else if (i + 1 < end && f[i] == '-' && f[i + 1] == '0') {
                } else {
                    s += ch;
                    break;
                }
                ++i;
                while (i < end && f[i] == '0') {
                    ++zeros;
                    ++i;
                }
                zeros = std::min(zeros, 10);
                // 1234 with "0.0E+0" is rounded to "12" at scale 4 with one integer place, so the
                // exponent is 3 and the text "1.2E+3".
                const int exponent = n.count == 0 ? 0 : n.scale - decimalPos;
                AppendExponent(s, exponent, ch, zeros, plusSign);
                // Only the first exponent is filled in; a later E is copied as text.
                scientific = false;
            } else {
                s += ch;
                if (i < end && (f[i] == '+' || f[i] == '-')) s += f[i++];
                while (i < end && f[i] == '0') s += f[i++];
            }
            break;
        }
        default: s += ch; break;
        }
    }
    return s;
}

double PowerOfTen(int decimals)
{
    // These powers are all exact in a double, so the table itself adds no rounding error.
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    return powers[std::clamp(decimals, 0, 15)];
}

}  // namespace

// Widening a float is exact but brings out digits it cannot vouch for: 0.1f is about
// 0.10000000149, and 7 digits bring it back to "0.1".
std::string Format::General(float v) { return GeneralDouble(static_cast<double>(v), 7); }
std::string Format::General(double v) { return GeneralDouble(v, 15); }

std::string Format::General(float v, int digits)
{
    return GeneralDouble(static_cast<double>(v), digits <= 0 ? 7 : std::min(digits, 99));
}

std::string Format::General(double v, int digits) { return GeneralDouble(v, digits <= 0 ? 15 : std::min(digits, 99)); }

std::string Format::Fixed(double v, int decimals)
{
    if (const char* special = SpecialText(v)) return special;
    decimals = std::clamp(decimals, 0, 99);
    Decimal n;
    RoundExact(v, true, decimals, n);
    std::string s;
    if (n.count > 0 && n.negative) s += '-';
    if (n.scale <= 0) {
        s += '0';
    } else {
        for (int i = 0; i < n.scale; ++i) s += i < n.count ? n.d[i] : '0';
    }
    if (decimals > 0) {
        s += '.';
        for (int k = 0; k < decimals; ++k) {
            // May be negative for small values: 0.05 has scale -1, so the first decimal is a
            // filler zero and the second is d[0].
            const int i = n.scale + k;
            s += i >= 0 && i < n.count ? n.d[i] : '0';
        }
    }
    return s;
}

std::string Format::Int(long long v) { return IntegralText(v); }

std::string Format::Int(long long v, int minDigits)
{
    // Negating in unsigned arithmetic also gives the right magnitude for the lowest long long,
    // where -v would overflow.
    std::string digits = v < 0 ? UnsignedText(0ULL - static_cast<unsigned long long>(v), false)
                               : UnsignedText(static_cast<unsigned long long>(v), false);
    minDigits = std::clamp(minDigits, 0, 99);
    std::string s;
    if (v < 0) s += '-';
    if (static_cast<int>(digits.size()) < minDigits) s.append(static_cast<size_t>(minDigits) - digits.size(), '0');
    s += digits;
    return s;
}

std::string Format::UnsignedText(unsigned long long magnitude, bool negative)
{
    char tmp[24];
    int len = 0;
    do {
        tmp[len++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    std::string s;
    if (negative) s += '-';
    while (len > 0) s += tmp[--len];
    return s;
}

std::string Format::Custom(double v, std::string_view pattern)
{
    if (const char* special = SpecialText(v)) return special;
    if (pattern.empty()) return General(v);
    Decimal n;
    // Rounding to 15 digits first turns the binary 1.00499999999999989... into "1005", which the
    // pattern then rounds as a true half.
    RoundExact(v, false, 15, n);
    return CustomText(n, pattern);
}

std::string Format::Custom(float v, std::string_view pattern)
{
    const double d = static_cast<double>(v);
    if (const char* special = SpecialText(d)) return special;
    if (pattern.empty()) return General(v);
    Decimal n;
    RoundExact(d, false, 7, n);
    return CustomText(n, pattern);
}

std::string Format::CustomUnsigned(unsigned long long magnitude, bool negative, std::string_view pattern)
{
    if (pattern.empty()) return UnsignedText(magnitude, negative);
    Decimal n;
    FromUnsigned(magnitude, negative, n);
    return CustomText(n, pattern);
}

double Format::RoundHalfEven(double v, int decimals)
{
    if (!std::isfinite(v)) return v;
    const double p = PowerOfTen(decimals);
    const double scaled = v * p;
    // Written as a negated comparison, so a product that overflowed to infinity also returns v as
    // it is.
    if (!(std::fabs(scaled) < 1e16)) return v;  // already integral at this scale
    double r = std::floor(scaled);
    const double diff = scaled - r;
    // 2.5 has floor 2, which is even, and stays 2; -2.5 has floor -3, which is odd, and goes up to
    // -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    // Restores the sign when the result is zero, so -0.4 gives -0.
    return std::copysign(r / p, v);
}

double Format::RoundHalfAwayFromZero(double v, int decimals)
{
    if (!std::isfinite(v)) return v;
    const double p = PowerOfTen(decimals);
    const double scaled = v * p;
    if (!(std::fabs(scaled) < 1e16)) return v;
    double whole;
    const double fraction = std::modf(scaled, &whole);
    // modf cuts toward zero and the fraction keeps the sign, so -2.5 splits into -2 and -0.5 and
    // steps to -3.
    if (std::fabs(fraction) >= 0.5) whole += fraction > 0 ? 1.0 : -1.0;
    return std::copysign(whole / p, v);
}

}  // namespace Plat
