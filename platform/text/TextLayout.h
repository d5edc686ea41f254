#pragma once
// Plat::TextLayout: text shaped, broken into lines and placed, ready to be
// turned into quads (GlyphAtlas) or measured.
//
// Coordinates are pixels with y up. The layout box has its top-left corner
// at (0, 0): lines go down from there, so baselines have negative y. The box
// is `width` wide (the wrap width when wrapping is on, else the widest line)
// and `height` tall (the sum of the line heights and the spacing between).

#include "platform/math/Color32.h"
#include "platform/text/RichText.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Plat {

enum class TextAlignment : std::int32_t { Left = 0, Center = 1, Right = 2 };

// What a layout depends on besides the text.
struct TextLayoutSettings {
    // Pixels per em; a value that is not a positive number reads as 36.
    float fontSize = 36.0f;
    Color32 color{255, 255, 255, 255};
    bool bold = false;
    bool italic = false;
    TextAlignment alignment = TextAlignment::Left;
    // Interpret the tags of RichText.h; otherwise show them as text.
    bool richText = true;
    // Paragraph direction right to left (text still goes through the full
    // bidirectional algorithm either way).
    bool rightToLeft = false;
    // Wrap width in pixels; 0, negative or not finite: no wrapping.
    float maxWidth = 0.0f;
    // Extra pixels between lines, and after each character.
    float lineSpacing = 0.0f;
    float characterSpacing = 0.0f;

    friend bool operator==(const TextLayoutSettings&, const TextLayoutSettings&) = default;
};

struct LayoutGlyph {
    // Glyph id in its font, and the font's index in the chain.
    std::uint32_t glyph = 0;
    std::uint16_t font = 0;
    bool bold = false;
    bool italic = false;
    // Pen position on the baseline, box coordinates.
    float x = 0.0f;
    float y = 0.0f;
    float advance = 0.0f;
    // Font size, pixels per em.
    float size = 0.0f;
    Color32 color;
    // Index in `TextLayout::text` of the first character of its cluster.
    std::uint32_t cluster = 0;
};

struct LayoutLine {
    // The line's glyphs in visual order, left to right.
    std::uint32_t firstGlyph = 0;
    std::uint32_t glyphCount = 0;
    // Left edge of the line's ink run in the box, and its width (trailing
    // spaces excluded).
    float x = 0.0f;
    float width = 0.0f;
    // Baseline y and the line's vertical metrics (descender negative).
    float baseline = 0.0f;
    float ascender = 0.0f;
    float descender = 0.0f;
    float height = 0.0f;
    // Characters of `TextLayout::text` on this line: [textStart, textEnd).
    std::uint32_t textStart = 0;
    std::uint32_t textEnd = 0;
};

struct TextLayout {
    // Visible characters (tags removed), with their styles.
    StyledText styled;
    // Bidirectional embedding level of each visible character.
    std::vector<std::uint8_t> levels;
    std::vector<LayoutGlyph> glyphs;
    std::vector<LayoutLine> lines;
    float width = 0.0f;
    float height = 0.0f;
    // Widest line.
    float contentWidth = 0.0f;
    bool rightToLeft = false;

    void Clear()
    {
        styled.Clear();
        levels.clear();
        glyphs.clear();
        lines.clear();
        width = height = contentWidth = 0.0f;
        rightToLeft = false;
    }
};

}  // namespace Plat
