#pragma once
// Plat::TextShaper: lays out UTF-8 text with a font chain.
//
// Steps: rich-text tags (RichText.h) -> paragraphs at line feeds -> the
// Unicode bidirectional algorithm per paragraph (FriBidi: levels, brackets,
// isolates) -> runs of one level, script, font and size -> HarfBuzz shaping
// of each run in its paragraph's context -> greedy line breaking at spaces,
// hyphens and between CJK ideographs (inside a word only when the word alone
// is wider than the line) -> visual reordering of each line's runs ->
// alignment in the box.
//
// Fonts: each cluster (a base character with its marks) takes the first font
// of the chain that has glyphs for all its characters; spaces, digits and
// punctuation stay in the font of the text before them when it has them.
// Characters no font has are drawn with the first font's missing glyph.
// Text longer than kMaxCharacters visible characters is cut there (logged).
// The shaper keeps its work buffers between calls; main thread only.

#include "platform/text/FontChain.h"
#include "platform/text/TextLayout.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct hb_buffer_t;

namespace Plat {

class TextShaper {
public:
    static constexpr std::size_t kMaxCharacters = 65536;

    // The chain must outlive the shaper.
    explicit TextShaper(const FontChain& chain);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    const FontChain& chain() const { return chain_; }

    // Replaces `out` with the layout of `utf8`.
    void Layout(std::string_view utf8, const TextLayoutSettings& settings, TextLayout& out);
    TextLayout Layout(std::string_view utf8, const TextLayoutSettings& settings);

    // Width of the text on one line (no wrapping), pixels.
    float MeasureWidth(std::string_view utf8, const TextLayoutSettings& settings);

    // A usable font size: `size` when it is a positive finite number (at
    // most 4096), else 36.
    static float SanitizeSize(float size);

private:
    struct Run {
        std::uint32_t start = 0;  // paragraph-relative
        std::uint32_t end = 0;
        std::uint8_t level = 0;
        std::uint32_t script = 0;
        int font = 0;
        std::uint16_t style = 0;
        std::uint32_t firstGlyph = 0;  // into shaped_
        std::uint32_t glyphEnd = 0;
    };
    struct Shaped {
        std::uint32_t glyph = 0;
        std::uint32_t cluster = 0;  // paragraph-relative
        float advance = 0.0f;
        float offsetX = 0.0f;
        float offsetY = 0.0f;
    };
    struct Piece {
        std::uint32_t run = 0;
        std::uint32_t from = 0;
        std::uint32_t to = 0;
        std::uint8_t level = 0;
    };

    void LayoutParagraph(std::uint32_t start, std::uint32_t end, const TextLayoutSettings& settings, float baseSize,
                         TextLayout& out);
    void Itemize(const char32_t* text, std::uint32_t n, const std::uint16_t* styleOf, const TextLayout& out);
    void ShapeRuns(const char32_t* text, std::uint32_t n, const TextLayout& out, const TextLayoutSettings& settings);
    void BreakLines(const char32_t* text, std::uint32_t n, float maxWidth);
    void EmitLine(std::uint32_t paragraphStart, std::uint32_t from, std::uint32_t to, std::uint32_t contentEnd,
                  float baseSize, float& cursorY, const TextLayoutSettings& settings, TextLayout& out);

    const FontChain& chain_;
    hb_buffer_t* buffer_ = nullptr;
    // Work buffers, kept to avoid allocations.
    std::u32string utf32_;
    std::vector<std::uint32_t> bidiTypes_;
    std::vector<std::uint32_t> bracketTypes_;
    std::vector<std::int8_t> bidiLevels_;
    std::vector<std::uint32_t> scripts_;
    std::vector<int> fonts_;
    std::vector<Run> runs_;
    std::vector<Shaped> shaped_;
    std::vector<float> charAdvance_;
    std::vector<std::uint8_t> clusterStart_;
    std::vector<std::uint32_t> lineBreaks_;  // ends of lines, paragraph-relative
    std::vector<Piece> pieces_;
    TextLayout measure_;
};

}  // namespace Plat
