// Text rewrites of the right-to-left companion: tag removal, tag inversion,
// reversal and UTF-16 length. Text is UTF-8; malformed bytes count as one
// character each.

#include "ui/base/BidixSwitcher.h"

#include <cstdint>

namespace Caelix {

namespace {

// Bytes of the UTF-8 sequence starting at text[i] (1 for a malformed one).
std::size_t SequenceLength(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t n = 1;
    // Continuation bytes (0x80 to 0xBF), 0xC0, 0xC1 and anything above 0xF4 cannot lead a sequence
    // and keep length 1.
    if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
    } else if (lead >= 0xE0) {
        n = lead <= 0xEF ? 3 : 1;
    } else if (lead >= 0xC2) {
        n = 2;
    }
    // A sequence cut off by the end of the text counts byte by byte, so callers never read past
    // the end.
    if (n == 1 || i + n > text.size()) return 1;
    for (std::size_t k = 1; k < n; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    }
    return n;
}

// Nesting of tag pairs followed inside one another; deeper pairs pass on
// unchanged, so outside text cannot exhaust the stack.
constexpr int kMaxTagDepth = 64;

// The loop takes sibling pairs one after another and recursion takes the contents of a pair, so
// only nesting uses stack.
void AppendInverted(std::string_view text, std::string& out, int depth)
{
    while (true) {
        if (text.empty() || depth >= kMaxTagDepth || text.find('<') == std::string_view::npos ||
            text.find('>') == std::string_view::npos || text.find("</") == std::string_view::npos) {
            out.append(text);
            return;
        }
        const std::size_t open = text.find('<');
        const std::size_t openEnd = text.find('>', open);
        // Reached when the only ">" stands before the first "<", as in "a>b</".
        if (openEnd == std::string_view::npos) {
            out.append(text);
            return;
        }
        std::string_view name = text.substr(open + 1, openEnd - open - 1);
        // The closing tag carries no value: "<color=red>" gives the name "color" and so looks for
        // "</color>".
        if (const std::size_t eq = name.find('='); eq != std::string_view::npos) name = name.substr(0, eq);
        std::string closing;
        closing.reserve(name.size() + 3);
        closing.append("</").append(name).append(">");
        const std::size_t close = text.find(closing, openEnd);
        if (close == std::string_view::npos) {
            out.append(text);
            return;
        }
        out.append(text.substr(0, open));
        // The later reversal swaps the ends of the pair, so the closing tag is written first:
        // "<color=red>x</color>" becomes ">roloc/<x>der=roloc<", which reversed reads as the
        // source again.
        out.append(BidixSwitcher::BidixComponent::InvertString(closing));
        AppendInverted(text.substr(openEnd + 1, close - openEnd - 1), out, depth + 1);
        out.append(BidixSwitcher::BidixComponent::InvertString(text.substr(open, openEnd - open + 1)));
        // Continues behind the closing tag; the remaining text gets shorter on each pass, so the
        // loop ends.
        text = text.substr(close + closing.size());
    }
}

}  // namespace

std::string BidixSwitcher::BidixComponent::RemoveTags(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        // Text before the tag is kept, including a stray ">": "a>b<i>c" gives "a>bc".
        out.append(text.substr(i, open - i));
        const std::size_t close = text.find('>', open);
        if (close == std::string_view::npos) break;  // unclosed: the rest goes
        i = close + 1;
    }
    return out;
}

std::string BidixSwitcher::BidixComponent::InvertTags(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    AppendInverted(text, out, 0);
    return out;
}

std::string BidixSwitcher::BidixComponent::InvertString(std::string_view text)
{
    std::string out(text.size(), '\0');
    std::size_t i = 0;
    std::size_t end = text.size();
    while (i < text.size()) {
        const std::size_t n = SequenceLength(text, i);
        // Fills the result from the back. The sequence lengths add up to the text's size, so `end`
        // reaches exactly 0: for a one-byte "a" followed by a two-byte letter, "a" goes to byte 2
        // and the letter to bytes 0 and 1.
        end -= n;
        out.replace(end, n, text.substr(i, n));
        i += n;
    }
    return out;
}

std::size_t BidixSwitcher::BidixComponent::Utf16Length(std::string_view text)
{
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n = SequenceLength(text, i);
        // Four-byte sequences encode code points above U+FFFF, which take a surrogate pair in
        // UTF-16; "a" plus one such character gives 3.
        units += n == 4 ? 2 : 1;
        i += n;
    }
    return units;
}

}  // namespace Caelix
