/*
 * Converts between UTF-8 bytes and code points with bit arithmetic, keeping no state between
 * calls. Both Decode forms loop over Next, which does all the checking of input bytes and moves
 * the caller's position forward. Encode loops over Append, which picks the sequence length from
 * the value's size.
 */
#include "platform/text/Utf8.h"

#include <cstdint>

namespace Plat {

char32_t Utf8::Next(std::string_view text, std::size_t& pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    // Smallest value that needs this sequence length; the check at the end uses it to reject
    // overlong forms. Bytes C0 AF give 0x2F, below 0x80, so they read as U+FFFD.
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
        minimum = 0x10000;
    } else {
        // A stray continuation byte or a lead of F8 and above: one byte is consumed, so the loop
        // in Decode still advances.
        ++pos;
        return kReplacement;
    }
    std::size_t i = pos + 1;
    for (int k = 0; k < extra; ++k, ++i) {
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) {
            // The byte at i is not consumed and is read afresh next time: E2 82 41 gives U+FFFD,
            // then 'A'.
            pos = i;  // skip the lead and the continuation bytes seen so far
            return kReplacement;
        }
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    pos = i;
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

void Utf8::Decode(std::string_view text, std::u32string& out)
{
    // A code point takes at least one byte, so this bound is enough for the whole loop.
    out.reserve(out.size() + text.size());
    std::size_t pos = 0;
    while (pos < text.size()) out.push_back(Next(text, pos));
}

std::u32string Utf8::Decode(std::string_view text)
{
    std::u32string out;
    Decode(text, out);
    return out;
}

void Utf8::Append(char32_t cp, std::string& out)
{
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) Append(cp, out);
    return out;
}

}  // namespace Plat
