#pragma once
// Plat::RichText: the inline style tags of on-screen text.
//
// Recognised tags (names are case-insensitive, a value may be quoted):
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=#RGB> <color=#RGBA> <color=name>
//       ... </color>     text colour; names: white, black, red, green, blue,
//                        yellow, cyan, magenta, orange, purple, grey, gray,
//                        lightblue, clear
//   <b> ... </b>         bold
//   <i> ... </i>         italic
//   <size=N> <size=Npx> <size=N%> ... </size>
//                        font size in pixels, or in percent of the base size;
//                        0 < N, at most 4096 px
//   <alpha=#AA> ... </alpha>   alpha of the following text (0-255 in hex)
//   <mspace=Nem> <mspace=N> <mspace=Npx> ... </mspace>
//                        monospaced digits: every digit advances by N em of
//                        the size at the tag (or N pixels), but never by more
//                        than the font's widest digit, its glyph centred in
//                        that width; other characters keep their own advance
//                        (no gap opens at a point or a space); 0 < N, at most
//                        4096 px
//   <sup> ... </sup>     superscript: SupScale of the size, the baseline
//                        raised by SupRaise of the size around it
// The alpha of a tag's colour (or of <alpha>) is multiplied by the base
// colour's alpha, so fading a text fades its coloured parts as well.
// Opening tags nest; a closing tag ends the innermost open tag of its name.
// Anything else that looks like a tag (an unknown name, a bad value, a
// closing tag with nothing open, a '<' without '>', a tag longer than 64
// characters or nested deeper than 64) is ordinary text and shown as written.

#include "platform/math/Color32.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {

// The style of one character after the tags are applied.
struct CharStyle {
    Color32 color{255, 255, 255, 255};
    // Font size in pixels.
    float size = 36.0f;
    bool bold = false;
    bool italic = false;
    // Advance of every digit in pixels when monospaced (at most the font's
    // widest digit); 0: its own.
    float monospace = 0.0f;
    // Pixels the baseline is raised (superscript).
    float raise = 0.0f;

    friend bool operator==(const CharStyle& a, const CharStyle& b)
    {
        return a.color == b.color && a.size == b.size && a.bold == b.bold && a.italic == b.italic &&
               a.monospace == b.monospace && a.raise == b.raise;
    }
};

// Visible text with the style of each character.
struct StyledText {
    std::u32string text;
    // Index into `styles` for each character of `text`.
    std::vector<std::uint16_t> styleOf;
    // Distinct styles, the base style first.
    std::vector<CharStyle> styles;

    void Clear()
    {
        text.clear();
        styleOf.clear();
        styles.clear();
    }
};

class RichText {
public:
    static constexpr std::size_t kMaxTagLength = 64;
    static constexpr std::size_t kMaxDepth = 64;
    // Superscript size and baseline raise, fractions of the size around it.
    static constexpr float SupScale = 0.6f;
    static constexpr float SupRaise = 0.4f;

    // Splits `input` into visible text and styles. With `richText` false
    // every character is visible in the base style.
    static void Parse(std::u32string_view input, const CharStyle& base, bool richText, StyledText& out);

    // Length in characters of a recognised tag (opening or closing) that
    // starts at `pos`, or 0. Does not check that a closing tag has a match.
    static std::size_t MatchTag(std::u32string_view input, std::size_t pos);

    // The text with every recognised tag removed (UTF-8 in and out).
    static std::string StripTags(std::string_view utf8);

    // A colour by name (see above), case-insensitive; false when unknown.
    static bool ColorFromName(std::u32string_view name, Color32& out);
    // "#RRGGBB", "#RRGGBBAA", "#RGB" or "#RGBA"; false otherwise.
    static bool ColorFromHex(std::u32string_view hex, Color32& out);
};

}  // namespace Plat
