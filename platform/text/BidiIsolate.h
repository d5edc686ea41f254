#pragma once
// Plat::BidiIsolate: keeps numbers and coordinates in their own reading order
// inside right-to-left text by wrapping each in FIRST STRONG ISOLATE (U+2068)
// and POP DIRECTIONAL ISOLATE (U+2069).
//
// A number is a run of digits (ASCII, Arabic-Indic or extended Arabic-Indic)
// with, inside it, '.', ',', ':' or '/' between digits, a space, no-break
// space or narrow no-break space before a group of exactly three digits
// ("1 234"), and after it the angle and unit marks ° ′ ″ ' " % ‰ (more digits
// may follow a mark: 12°34′56″), then a unit of one to three Latin letters
// written onto it (5 770K, 21°C, 12km). A sign (-, +, U+2212, ±) right before the
// first digit belongs to it when it starts the text or follows a character
// that is neither a letter nor a digit.
// Text already inside an isolate or embedding is left alone, and rich-text
// tags (see RichText.h) are skipped, so "<size=12>" keeps its number.

#include <string>
#include <string_view>

namespace Plat {

class BidiIsolate {
public:
    static constexpr char32_t kFirstStrongIsolate = U'\u2068';
    static constexpr char32_t kPopDirectionalIsolate = U'\u2069';

    // The UTF-8 text with every number wrapped; text without numbers comes
    // back unchanged.
    static std::string WrapNumbers(std::string_view utf8, bool skipTags = true);
    static std::u32string WrapNumbers(std::u32string_view text, bool skipTags = true);

    // The text wrapped as a whole in FSI ... PDI (empty text stays empty).
    static std::string Isolate(std::string_view utf8);
};

}  // namespace Plat
