// Tolerant parse of invariant number text (the TryParse members of Format).

#include "platform/format/Format.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Plat {

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only narrows the view. Blank text becomes empty and is then refused by TakeSign.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Folds ASCII letters only, so the result does not depend on a locale.
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Splits off an optional sign; returns false when nothing is left.
bool TakeSign(std::string_view& s, bool& negative)
{
    negative = false;
    // Takes one sign at most; in "--5" the second one is left for the digit checks, which reject
    // it.
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    return !s.empty();
}

template <typename T>
bool ParseInteger(std::string_view text, T& out)
{
    // Set first, so that every failing return below leaves 0.
    out = 0;
    std::string_view s = Trim(text);
    bool negative = false;
    if (!TakeSign(s, negative)) return false;
    const unsigned long long max = static_cast<unsigned long long>(std::numeric_limits<T>::max());
    // The negative side reaches one further: 2147483648 for int.
    const unsigned long long limit = negative ? max + 1 : max;
    unsigned long long acc = 0;
    for (char c : s) {
        if (!IsDigit(c)) return false;
        const unsigned long long digit = static_cast<unsigned long long>(c - '0');
        // Tested before multiplying, so acc never passes the limit. For a positive int with acc
        // 214748364, a digit 7 passes and an 8 fails.
        if (acc > (limit - digit) / 10) return false;
        acc = acc * 10 + digit;
    }
    // Negates acc - 1 and then subtracts 1, so the lowest value is reached without overflow. Zero
    // is handled apart because acc - 1 would wrap.
    if (negative)
        out = acc == 0 ? T(0) : static_cast<T>(-static_cast<T>(acc - 1) - 1);
    else
        out = static_cast<T>(acc);
    return true;
}

template <typename T>
bool ParseFloat(std::string_view text, T& out)
{
    out = 0;
    std::string_view s = Trim(text);
    bool negative = false;
    if (!TakeSign(s, negative)) return false;
    if (EqualsIgnoreCase(s, "nan")) {
        out = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    if (EqualsIgnoreCase(s, "infinity") || s == "\xE2\x88\x9E") {
        out = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    }

    // digits [. digits] [(e|E) [sign] digits], at least one mantissa digit.
    size_t i = 0;
    // intDigits counts from the first non-zero digit and fracLeadingZeros up to the first non-zero
    // decimal; together they give the size of the number if the conversion goes out of range.
    int intDigits = 0, leadingZeros = 0, fracLeadingZeros = 0;
    bool seenNonZero = false, fracNonZero = false;
    while (i < s.size() && IsDigit(s[i])) {
        if (s[i] != '0') seenNonZero = true;
        if (seenNonZero)
            ++intDigits;
        else
            ++leadingZeros;
        ++i;
    }
    int mantissaDigits = intDigits + leadingZeros;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            if (s[i] != '0')
                fracNonZero = true;
            else if (!fracNonZero)
                ++fracLeadingZeros;
            ++mantissaDigits;
            ++i;
        }
    }
    // Refuses text such as "." or "e5", which has no mantissa digit.
    if (mantissaDigits == 0) return false;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negExp = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negExp = s[i++] == '-';
        if (i >= s.size() || !IsDigit(s[i])) return false;
        while (i < s.size() && IsDigit(s[i])) {
            // The exponent stops growing once it reaches 100,000,000, so it cannot overflow; the
            // remaining digits are still consumed.
            if (exponent < 100'000'000) exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (negExp) exponent = -exponent;
    }
    if (i != s.size()) return false;

    T value = 0;
    if (!seenNonZero && !fracNonZero) {
        out = negative ? -value : value;  // all-zero mantissa: zero whatever the exponent
        return true;
    }
    // from_chars does not accept a leading "+", so it gets the text after TakeSign and the sign is
    // applied at the end.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Decimal magnitude of the text decides between overflow and underflow.
        const long long magnitude = intDigits > 0 ? intDigits - 1 + exponent : -(fracLeadingZeros + 1) + exponent;
        // The error code does not tell too large from too small. "1e400" has magnitude 400 and
        // gives infinity; "0.001e-400" has -403 and gives zero.
        value = magnitude >= 0 ? std::numeric_limits<T>::infinity() : T(0);
    } else if (ec != std::errc() || end != s.data() + s.size()) {
        return false;
    }
    out = negative ? -value : value;
    return true;
}

}  // namespace

// The type of out selects the template instance, and with it the limits used.
bool Format::TryParse(std::string_view text, int& out) { return ParseInteger(text, out); }
bool Format::TryParse(std::string_view text, long long& out) { return ParseInteger(text, out); }
bool Format::TryParse(std::string_view text, float& out) { return ParseFloat(text, out); }
bool Format::TryParse(std::string_view text, double& out) { return ParseFloat(text, out); }

}  // namespace Plat
