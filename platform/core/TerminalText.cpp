/*
 * Scans text byte by byte and replaces terminal control characters with visible escapes.
 * NeedsEscape and Printable share the same byte tests, so they agree on what changes.
 */
#include "platform/core/TerminalText.h"

namespace Plat::TerminalText {

namespace {

constexpr char kHex[] = "0123456789abcdef";

bool KeptControl(unsigned char c, bool keepLines) { return keepLines && (c == '\n' || c == '\t'); }

bool IsC0(unsigned char c) { return c < 0x20 || c == 0x7F; }

// A C1 control in UTF-8: 0xC2 followed by 0x80..0x9F.
bool IsC1At(std::string_view text, std::size_t i)
{
    // 0xC2 also starts printable characters such as U+00A9, so the second byte decides. A lone
    // 0xC2 at the end of the text is no match and is kept.
    return static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
           static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

}  // namespace

bool NeedsEscape(std::string_view text, bool keepLines)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((IsC0(c) && !KeptControl(c, keepLines)) || IsC1At(text, i)) return true;
    }
    return false;
}

std::string Printable(std::string_view text, bool keepLines)
{
    if (!NeedsEscape(text, keepLines)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsC0(c) && !KeptControl(c, keepLines)) {
            out += "\\x";
            // High digit first: 0x1B gives 1, then b.
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else if (IsC1At(text, i)) {
            const auto d = static_cast<unsigned char>(text[++i]);
            out += "\\u00";
            out += kHex[d >> 4];
            out += kHex[d & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace Plat::TerminalText
