/*
 * Finds the numbers in a text and puts each between two invisible isolate characters. The UTF-8
 * WrapNumbers decodes and hands over to the UTF-32 one, which scans once from left to right and
 * counts the open isolates and embeddings. Outside of those it copies tags whole, and where a
 * number starts it asks NumberEnd how far it reaches. Isolate wraps a whole text without looking
 * for numbers.
 */
#include "platform/text/BidiIsolate.h"

#include "platform/text/RichText.h"
#include "platform/text/Utf8.h"

#include <hb.h>

namespace Plat {

namespace {

bool IsDigit(char32_t c)
{
    return (c >= U'0' && c <= U'9') || (c >= U'\u0660' && c <= U'\u0669') || (c >= U'\u06F0' && c <= U'\u06F9');
}

bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// Longest unit that joins the number before it.
constexpr std::size_t kMaxUnitLetters = 3;

bool IsSign(char32_t c) { return c == U'-' || c == U'+' || c == U'\u2212' || c == U'\u00B1'; }

bool IsMark(char32_t c)
{
    return c == U'\u00B0' || c == U'\u2032' || c == U'\u2033' || c == U'\'' || c == U'"' || c == U'%' || c == U'\u2030';
}

bool IsInnerSeparator(char32_t c) { return c == U'.' || c == U',' || c == U':' || c == U'/'; }

bool IsGroupSpace(char32_t c) { return c == U' ' || c == U'\u00A0' || c == U'\u202F'; }

// Tells a sign from a hyphen: in "A-5" or "10-20" the '-' follows a letter or digit and stays
// outside the number.
bool IsLetterOrDigit(char32_t c)
{
    if (IsDigit(c)) return true;
    const hb_unicode_general_category_t g = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
    switch (g) {
    case HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_TITLECASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER: return true;
    default: return false;
    }
}

bool DigitsAt(std::u32string_view t, std::size_t i, std::size_t count)
{
    if (i + count > t.size()) return false;
    for (std::size_t k = 0; k < count; ++k)
        if (!IsDigit(t[i + k])) return false;
    return true;
}

// End (exclusive) of the number whose first digit is at `i`.
std::size_t NumberEnd(std::u32string_view t, std::size_t i)
{
    while (i < t.size()) {
        if (IsDigit(t[i])) {
            ++i;
        } else if (IsInnerSeparator(t[i]) && i + 1 < t.size() && IsDigit(t[i + 1])) {
            // Passes the separator only; the digit after it is taken on the next round. In "3." no
            // digit follows, so the full stop stays outside.
            i += 1;
        } else if (IsGroupSpace(t[i]) && DigitsAt(t, i + 1, 3) && !(i + 4 < t.size() && IsDigit(t[i + 4]))) {
            // A space and its three digits go in one step. "1 234" is one number, but "1 2345"
            // ends after the 1 because a fourth digit follows.
            i += 4;
        } else if (IsMark(t[i])) {
            ++i;
            while (i < t.size() && IsMark(t[i])) ++i;
            // Digits after a mark continue the number, as in 12°34′; anything else ends it.
            if (!(i < t.size() && IsDigit(t[i]))) break;
        } else {
            break;
        }
    }
    return i;
}

}  // namespace

std::u32string BidiIsolate::WrapNumbers(std::u32string_view t, bool skipTags)
{
    std::u32string out;
    out.reserve(t.size() + 8);
    int depth = 0;  // open isolates and embeddings already in the text
    std::size_t i = 0;
    while (i < t.size()) {
        const char32_t c = t[i];
        if ((c >= U'\u2066' && c <= U'\u2068') || (c >= U'\u202A' && c <= U'\u202E' && c != U'\u202C')) {
            ++depth;
        } else if ((c == U'\u2069' || c == U'\u202C') && depth > 0) {
            // A closer with nothing open is ignored, so the depth can't go negative and hide later
            // numbers.
            --depth;
        }
        if (depth == 0) {
            if (skipTags && c == U'<') {
                const std::size_t n = RichText::MatchTag(t, i);
                if (n > 0) {
                    out.append(t.substr(i, n));
                    i += n;
                    continue;
                }
            }
            std::size_t start = i;
            bool number = IsDigit(c);
            if (!number && IsSign(c) && i + 1 < t.size() && IsDigit(t[i + 1]))
                number = (i == 0 || !IsLetterOrDigit(t[i - 1]));
            if (number && (start == 0 || !IsDigit(t[start - 1]))) {
                std::size_t end = NumberEnd(t, IsDigit(c) ? i : i + 1);
                // A unit written onto the number ("5 770K", "21°C", "12km")
                // reads with it.
                std::size_t unit = end;
                while (unit < t.size() && unit - end < kMaxUnitLetters && IsAsciiLetter(t[unit])) ++unit;
                // The unit counts only when the letters end there: "12km" takes both letters,
                // while "12kmph" still has a letter after three and "12x4" a digit, so those
                // numbers are wrapped without letters.
                if (unit > end && !(unit < t.size() && (IsAsciiLetter(t[unit]) || IsDigit(t[unit])))) end = unit;
                out.push_back(kFirstStrongIsolate);
                out.append(t.substr(start, end - start));
                out.push_back(kPopDirectionalIsolate);
                i = end;
                continue;
            }
        }
        out.push_back(c);
        ++i;
    }
    return out;
}

std::string BidiIsolate::WrapNumbers(std::string_view utf8, bool skipTags)
{
    const std::u32string text = Utf8::Decode(utf8);
    const std::u32string wrapped = WrapNumbers(std::u32string_view(text), skipTags);
    // Wrapping only ever adds characters, so equal lengths mean that no number was found and the
    // original bytes can be returned without encoding again.
    if (wrapped.size() == text.size()) return std::string(utf8);
    return Utf8::Encode(wrapped);
}

std::string BidiIsolate::Isolate(std::string_view utf8)
{
    if (utf8.empty()) return {};
    std::string out;
    Utf8::Append(kFirstStrongIsolate, out);
    out.append(utf8);
    Utf8::Append(kPopDirectionalIsolate, out);
    return out;
}

}  // namespace Plat
