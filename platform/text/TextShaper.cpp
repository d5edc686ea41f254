/*
 * Turns UTF-8 text into placed glyphs with FriBidi and HarfBuzz. Layout decodes the text, parses
 * its tags and splits it at paragraph breaks; LayoutParagraph then finds the bidi levels and runs
 * Itemize, ShapeRuns, BreakLines and EmitLine in that order, each reading member arrays filled
 * before it. Those arrays count from the start of the paragraph, while clusters and line ranges in
 * the output count from the start of the text. Alignment comes last, once the widest line is
 * known. The arrays and the HarfBuzz buffer are reused, so one shaper handles one layout at a
 * time.
 */
#include "platform/text/TextShaper.h"

#include "platform/core/Log.h"
#include "platform/text/Utf8.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace Plat {

// Text and levels reach FriBidi through reinterpret_cast, so a library built with other types must
// stop the build here.
static_assert(std::is_same_v<FriBidiCharType, std::uint32_t>);
static_assert(std::is_same_v<FriBidiBracketType, std::uint32_t>);
static_assert(sizeof(FriBidiLevel) == 1);
static_assert(std::is_same_v<FriBidiChar, std::uint32_t>);

namespace {

bool IsParagraphBreak(char32_t c) { return c == U'\n' || c == U'\r' || c == U'\u2029' || c == U'\u2028'; }

// U+2007 and U+00A0 are non-breaking spaces and are left out, so they offer no break of their own
// and are not trimmed at line ends.
bool IsSpace(char32_t c)
{
    return c == U' ' || c == U'\u3000' || (c >= U'\u2000' && c <= U'\u200A' && c != U'\u2007') || c == U'\u205F' ||
           c == U'\u1680';
}

bool IsDigit(char32_t c)
{
    return (c >= U'0' && c <= U'9') || (c >= U'\u0660' && c <= U'\u0669') || (c >= U'\u06F0' && c <= U'\u06F9');
}

bool IsHyphen(char32_t c) { return c == U'-' || c == U'\u2010' || c == U'\u2013'; }

// Kana and Hangul syllables count too: BreakLines allows a break on either side of these
// characters without a space.
bool IsIdeograph(char32_t c)
{
    return (c >= U'\u2E80' && c <= U'\u2FFF') || (c >= U'\u3040' && c <= U'\u30FF') ||
           (c >= U'\u3400' && c <= U'\u4DBF') || (c >= U'\u4E00' && c <= U'\u9FFF') ||
           (c >= U'\uF900' && c <= U'\uFAFF') || (c >= U'\uAC00' && c <= U'\uD7AF') ||
           (c >= U'\U00020000' && c <= U'\U0003FFFF');
}

// Characters that carry no glyph of their own choice: they follow the font
// of their neighbours.
bool IsNeutralControl(char32_t c)
{
    return (c >= U'\u200B' && c <= U'\u200F') || (c >= U'\u202A' && c <= U'\u202E') ||
           (c >= U'\u2060' && c <= U'\u206F') || c == U'\uFEFF' || c == U'\u00AD';
}

// Continues the cluster of the character before it.
bool IsExtending(char32_t c)
{
    // The joiners U+200C and U+200D are format characters, not marks, so the category test below
    // would miss them.
    if (c == U'\u200C' || c == U'\u200D' || (c >= U'\uFE00' && c <= U'\uFE0F') ||
        (c >= U'\U000E0100' && c <= U'\U000E01EF'))
        return true;
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return true;
    default: return false;
    }
}

bool IsRealScript(hb_script_t s) { return s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN; }

}  // namespace

// One buffer serves every run: ShapeRuns empties it before use and the destructor releases it.
TextShaper::TextShaper(const FontChain& chain) : chain_(chain), buffer_(hb_buffer_create()) {}

TextShaper::~TextShaper() { hb_buffer_destroy(buffer_); }

float TextShaper::SanitizeSize(float size)
{
    // The fallback equals the default size in TextLayoutSettings. NaN gives 36, and 10000 is
    // capped to 4096 below.
    if (!std::isfinite(size) || !(size > 0.0f)) return 36.0f;
    return std::min(size, 4096.0f);
}

TextLayout TextShaper::Layout(std::string_view utf8, const TextLayoutSettings& settings)
{
    TextLayout out;
    Layout(utf8, settings, out);
    return out;
}

float TextShaper::MeasureWidth(std::string_view utf8, const TextLayoutSettings& settings)
{
    TextLayoutSettings s = settings;
    // Without a limit only paragraph breaks split the text, so the result is the width of its
    // widest paragraph.
    s.maxWidth = 0.0f;
    Layout(utf8, s, measure_);
    return measure_.contentWidth;
}

void TextShaper::Layout(std::string_view utf8, const TextLayoutSettings& settings, TextLayout& out)
{
    out.Clear();
    out.rightToLeft = settings.rightToLeft;
    utf32_.clear();
    Utf8::Decode(utf8, utf32_);
    CharStyle base;
    base.color = settings.color;
    base.size = SanitizeSize(settings.fontSize);
    base.bold = settings.bold;
    base.italic = settings.italic;
    RichText::Parse(utf32_, base, settings.richText, out.styled);
    std::u32string& text = out.styled.text;
    if (text.size() > kMaxCharacters) {
        Log::Warning("Text too long: {} characters, laid out the first {}", text.size(), kMaxCharacters);
        // `text` and `styleOf` run in parallel, one entry per character, and must be cut to the
        // same length.
        text.resize(kMaxCharacters);
        out.styled.styleOf.resize(kMaxCharacters);
    }
    // Tabs read as spaces; other control characters draw nothing.
    for (char32_t& c : text) {
        // Replaced one for one, so the indexes still match the styles. U+200B is a neutral
        // control, so it does not force a change of font.
        if (c == U'\t')
            c = U' ';
        else if ((c < 0x20 && c != U'\n' && c != U'\r') || c == 0x7F)
            c = U'\u200B';
    }
    // Break characters are not part of any paragraph passed on, so they keep this base level; the
    // rest are overwritten.
    out.levels.assign(text.size(), settings.rightToLeft ? 1 : 0);

    const auto n = static_cast<std::uint32_t>(text.size());
    std::uint32_t start = 0;
    // Each pass handles one paragraph, empty ones included: "a\\n\\nb" gives the ranges [0, 1),
    // [2, 2) and [3, 4), so three lines. The test is <= so that empty text also makes one pass.
    while (start <= n) {
        std::uint32_t end = start;
        while (end < n && !IsParagraphBreak(text[end])) ++end;
        LayoutParagraph(start, end, settings, base.size, out);
        if (end >= n) break;
        // "\r\n" is one break.
        start = (text[end] == U'\r' && end + 1 < n && text[end + 1] == U'\n') ? end + 2 : end + 1;
        // "a\\n" ends here with start == n == 2 and gets its second, empty line; another pass
        // would do the same work without the clear stop.
        if (start == n) {
            LayoutParagraph(n, n, settings, base.size, out);  // the empty line after a final break
            break;
        }
    }
    // Empty text got one empty line from its single pass; without it the height comes out as 0.
    if (n == 0) out.lines.clear();

    // Box and alignment.
    float widest = 0.0f;
    for (const LayoutLine& l : out.lines) widest = std::max(widest, l.width);
    const bool wrap = std::isfinite(settings.maxWidth) && settings.maxWidth > 0.0f;
    out.contentWidth = widest;
    // When wrapping, the box keeps the full wrap width even if the lines are narrower, so
    // alignment works against that width.
    out.width = wrap ? settings.maxWidth : widest;
    for (LayoutLine& l : out.lines) {
        float x = 0.0f;
        // In a 300 wide box a 120 wide line starts at 90 when centred and at 180 on the right.
        // Left stays left for right-to-left paragraphs too. A line wider than the box gets a
        // negative start.
        if (settings.alignment == TextAlignment::Center)
            x = (out.width - l.width) * 0.5f;
        else if (settings.alignment == TextAlignment::Right)
            x = out.width - l.width;
        l.x = x;
        for (std::uint32_t g = l.firstGlyph; g < l.firstGlyph + l.glyphCount; ++g) out.glyphs[g].x += x;
    }
    float height = 0.0f;
    for (std::size_t i = 0; i < out.lines.size(); ++i) {
        height += out.lines[i].height;
        if (i + 1 < out.lines.size()) height += std::isfinite(settings.lineSpacing) ? settings.lineSpacing : 0.0f;
    }
    // Strongly negative line spacing could bring the sum below zero.
    out.height = std::max(0.0f, height);
}

void TextShaper::LayoutParagraph(std::uint32_t start, std::uint32_t end, const TextLayoutSettings& settings,
                                 float baseSize, TextLayout& out)
{
    const std::uint32_t n = end - start;
    const char32_t* text = out.styled.text.data() + start;
    float cursorY = 0.0f;
    if (!out.lines.empty()) {
        const LayoutLine& last = out.lines.back();
        const float spacing = std::isfinite(settings.lineSpacing) ? settings.lineSpacing : 0.0f;
        // Recovers the top of the next line from the last one: with ascender 30, height 40 and
        // spacing 5 the first baseline is -30, and -30 + 30 - 40 - 5 = -45.
        cursorY = last.baseline + last.ascender - last.height - spacing;
    }
    if (n == 0) {
        // The member arrays may still hold an earlier paragraph here; EmitLine does not read the
        // runs when the content range is empty.
        EmitLine(start, 0, 0, 0, baseSize, cursorY, settings, out);
        return;
    }

    // Bidirectional levels.
    bidiTypes_.resize(n);
    bracketTypes_.resize(n);
    bidiLevels_.resize(n);
    const auto* str = reinterpret_cast<const FriBidiChar*>(text);
    fribidi_get_bidi_types(str, static_cast<FriBidiStrIndex>(n), bidiTypes_.data());
    // Takes the bidi types found by the call before, so the order matters.
    fribidi_get_bracket_types(str, static_cast<FriBidiStrIndex>(n), bidiTypes_.data(), bracketTypes_.data());
    FriBidiParType dir = settings.rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    const FriBidiLevel maxLevel =
        fribidi_get_par_embedding_levels_ex(bidiTypes_.data(), bracketTypes_.data(), static_cast<FriBidiStrIndex>(n),
                                            &dir, reinterpret_cast<FriBidiLevel*>(bidiLevels_.data()));
    for (std::uint32_t i = 0; i < n; ++i) {
        // FriBidi returns 0 on failure; the whole paragraph then takes the level of its base
        // direction.
        const std::int8_t lv = maxLevel > 0 ? bidiLevels_[i] : static_cast<std::int8_t>(settings.rightToLeft ? 1 : 0);
        // The level is stored unsigned, where -1 would turn into 255.
        bidiLevels_[i] = std::max<std::int8_t>(lv, 0);
        out.levels[start + i] = static_cast<std::uint8_t>(bidiLevels_[i]);
    }

    Itemize(text, n, out.styled.styleOf.data() + start, out);
    ShapeRuns(text, n, out, settings);
    const bool wrap = std::isfinite(settings.maxWidth) && settings.maxWidth > 0.0f;
    BreakLines(text, n, wrap ? settings.maxWidth : 0.0f);

    std::uint32_t from = 0;
    for (std::uint32_t lineEnd : lineBreaks_) {
        // Trailing spaces belong to the line's text range but are neither drawn nor measured,
        // whether wrapping is on or off: for "ab  " the line ends at 4 and its content at 2. A
        // line of spaces alone gets no glyphs.
        std::uint32_t contentEnd = lineEnd;
        while (contentEnd > from && IsSpace(text[contentEnd - 1])) --contentEnd;
        EmitLine(start, from, lineEnd, contentEnd, baseSize, cursorY, settings, out);
        from = lineEnd;
    }
}

void TextShaper::Itemize(const char32_t* text, std::uint32_t n, const std::uint16_t* styleOf, const TextLayout& out)
{
    hb_unicode_funcs_t* ufuncs = hb_unicode_funcs_get_default();
    // Scripts: common and inherited characters take the script before them
    // (or, at the start, the first real script after them).
    scripts_.resize(n);
    // Stays invalid until the first real script, which marks leading common characters for the
    // second pass.
    hb_script_t last = HB_SCRIPT_INVALID;
    for (std::uint32_t i = 0; i < n; ++i) {
        hb_script_t s = hb_unicode_script(ufuncs, text[i]);
        if (IsRealScript(s)) last = s;
        scripts_[i] = static_cast<std::uint32_t>(IsRealScript(s) ? s : last);
    }
    // The backward pass gives those leading characters the script that follows: in "(abc" the
    // bracket takes Latin from the "a". Text without any real script, such as "123", falls back to
    // Latin.
    hb_script_t next = HB_SCRIPT_LATIN;
    for (std::uint32_t i = n; i-- > 0;) {
        if (scripts_[i] == static_cast<std::uint32_t>(HB_SCRIPT_INVALID))
            scripts_[i] = next;
        else if (IsRealScript(hb_unicode_script(ufuncs, text[i])))
            next = static_cast<hb_script_t>(scripts_[i]);
    }

    // Fonts, per cluster.
    fonts_.assign(n, -1);
    const int faces = static_cast<int>(chain_.size());
    // True when face f has a glyph for each character of [a, b) that needs one. Neutral controls
    // are skipped, so a joiner missing from a font does not push the cluster to another.
    auto covers = [&](int f, std::uint32_t a, std::uint32_t b) {
        const FontFace* face = chain_.face(static_cast<std::size_t>(f));
        for (std::uint32_t k = a; k < b; ++k)
            if (!IsNeutralControl(text[k]) && !face->HasGlyph(text[k])) return false;
        return true;
    };
    int prevFont = -1;
    std::uint32_t i = 0;
    while (i < n) {
        // [i, j) is a base character with the marks and joiners after it; it gets one font so that
        // they are shaped together.
        std::uint32_t j = i + 1;
        while (j < n && IsExtending(text[j])) ++j;
        int font = -1;
        if (IsNeutralControl(text[i]) && j == i + 1) {
            font = prevFont;  // may stay -1: filled from the next cluster below
        } else if (faces > 0) {
            // Choices in falling order: for common characters such as spaces and digits the font
            // before them, which keeps runs long; then the first face covering the cluster; then
            // the first with just the base character; last the previous font or face 0, so that
            // some face is named.
            const bool common = !IsRealScript(hb_unicode_script(ufuncs, text[i]));
            if (common && prevFont >= 0 && covers(prevFont, i, j)) font = prevFont;
            for (int f = 0; font < 0 && f < faces; ++f)
                if (covers(f, i, j)) font = f;
            for (int f = 0; font < 0 && f < faces; ++f)
                if (chain_.face(static_cast<std::size_t>(f))->HasGlyph(text[i])) font = f;
            if (font < 0) font = prevFont >= 0 ? prevFont : 0;
            prevFont = font;
        }
        for (std::uint32_t k = i; k < j; ++k) fonts_[k] = font;
        i = j;
    }
    // Neutral controls at the start are still -1 and take the font after them. With an empty chain
    // all entries become 0, so no -1 reaches the index cast in ShapeRuns.
    int follow = prevFont >= 0 ? prevFont : 0;
    for (std::uint32_t k = n; k-- > 0;) {
        if (fonts_[k] < 0)
            fonts_[k] = follow;
        else
            follow = fonts_[k];
    }

    // Runs of one level, script, font, size and weight.
    runs_.clear();
    const auto& styles = out.styled.styles;
    // Colour, italic and raise are left out because EmitLine reads them per character; a colour
    // change inside a joined word or ligature thus does not cut the shaping.
    auto sameShaping = [&](std::uint32_t a, std::uint32_t b) {
        const CharStyle& sa = styles[styleOf[a]];
        const CharStyle& sb = styles[styleOf[b]];
        return bidiLevels_[a] == bidiLevels_[b] && scripts_[a] == scripts_[b] && fonts_[a] == fonts_[b] &&
               sa.size == sb.size && sa.bold == sb.bold && sa.monospace == sb.monospace;
    };
    std::uint32_t runStart = 0;
    // k goes up to n to close the last run; k == n is tested first, so sameShaping does not read
    // past the end.
    for (std::uint32_t k = 1; k <= n; ++k) {
        if (k == n || !sameShaping(runStart, k)) {
            Run r;
            r.start = runStart;
            r.end = k;
            r.level = static_cast<std::uint8_t>(bidiLevels_[runStart]);
            r.script = scripts_[runStart];
            r.font = fonts_[runStart];
            r.style = styleOf[runStart];
            runs_.push_back(r);
            runStart = k;
        }
    }
}

void TextShaper::ShapeRuns(const char32_t* text, std::uint32_t n, const TextLayout& out,
                           const TextLayoutSettings& settings)
{
    shaped_.clear();
    charAdvance_.assign(n, 0.0f);
    // Marks characters that own a glyph. The later characters of a ligature keep 0 here and an
    // advance of 0, which tells BreakLines not to break before them.
    clusterStart_.assign(n, 0);
    const float spacing = std::isfinite(settings.characterSpacing) ? settings.characterSpacing : 0.0f;
    for (Run& r : runs_) {
        // Set before the face test, so a run without a face has an empty glyph range.
        r.firstGlyph = r.glyphEnd = static_cast<std::uint32_t>(shaped_.size());
        const FontFace* face = chain_.face(static_cast<std::size_t>(r.font));
        if (!face) continue;
        const CharStyle& style = out.styled.styles[r.style];
        hb_buffer_clear_contents(buffer_);
        // The whole paragraph is passed with the run as a range, so HarfBuzz sees the neighbouring
        // characters as context for joining, and the clusters come back as paragraph indexes.
        hb_buffer_add_codepoints(buffer_, reinterpret_cast<const hb_codepoint_t*>(text), static_cast<int>(n), r.start,
                                 static_cast<int>(r.end - r.start));
        // Odd levels read right to left. HarfBuzz returns such glyphs in visual order already,
        // which EmitLine relies on.
        hb_buffer_set_direction(buffer_, (r.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer_, static_cast<hb_script_t>(r.script));
        unsigned flags = HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES;
        if (r.start == 0) flags |= HB_BUFFER_FLAG_BOT;
        if (r.end == n) flags |= HB_BUFFER_FLAG_EOT;
        hb_buffer_set_flags(buffer_, static_cast<hb_buffer_flags_t>(flags));
        hb_shape(face->hbFont(), buffer_, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, nullptr);
        // Font units to pixels: at size 36 with 1000 units per em, an advance of 500 becomes 18.
        const float k = style.size / static_cast<float>(face->unitsPerEm());
        const float bold = style.bold ? FontFace::BoldExtraAdvance(style.size) : 0.0f;
        // Monospaced digits: the asked width, but never wider than the
        // font's widest digit, so the figures line up without a gap opening
        // between them or before a point.
        float digitWidth = 0.0f;
        if (style.monospace > 0.0f) {
            float widest = 0.0f;
            for (char32_t c = U'0'; c <= U'9'; ++c) {
                hb_codepoint_t glyph = 0;
                if (hb_font_get_nominal_glyph(face->hbFont(), c, &glyph))
                    widest = std::max(widest, static_cast<float>(hb_font_get_glyph_h_advance(face->hbFont(), glyph)));
            }
            // With a widest digit of 20, an asked width of 30 gives 20 and one of 12 gives 12. A
            // font without digits keeps the asked width.
            widest = widest > 0.0f ? widest * k + bold : style.monospace;
            digitWidth = std::min(style.monospace, widest);
        }
        for (unsigned g = 0; g < count; ++g) {
            Shaped s;
            s.glyph = info[g].codepoint;
            s.cluster = std::min<std::uint32_t>(info[g].cluster, n - 1);
            s.advance = static_cast<float>(pos[g].x_advance) * k;
            // Glyphs without an advance, such as combining marks, get no bold extra, which would
            // move what follows them.
            if (s.advance > 0.0f) s.advance += bold;
            s.offsetX = static_cast<float>(pos[g].x_offset) * k;
            s.offsetY = static_cast<float>(pos[g].y_offset) * k;
            if (digitWidth > 0.0f && IsDigit(text[s.cluster])) {
                // The digit's first glyph takes the fixed width, centred in it.
                if (!clusterStart_[s.cluster]) {
                    // An advance of 16 in a width of 20 shifts the glyph by 2. The offset must be
                    // worked out before the advance is replaced.
                    s.offsetX += (digitWidth - s.advance) * 0.5f;
                    s.advance = digitWidth;
                } else {
                    // Further glyphs of the same digit add nothing, so its total stays at the
                    // fixed width.
                    s.advance = 0.0f;
                }
            }
            // Spacing is added once per cluster, however many glyphs it has. The mark is set only
            // now because the digit step above has to see whether this is the first glyph.
            if (!clusterStart_[s.cluster]) {
                clusterStart_[s.cluster] = 1;
                s.advance += spacing;
            }
            charAdvance_[s.cluster] += s.advance;
            shaped_.push_back(s);
        }
        r.glyphEnd = static_cast<std::uint32_t>(shaped_.size());
    }
}

void TextShaper::BreakLines(const char32_t* text, std::uint32_t n, float maxWidth)
{
    lineBreaks_.clear();
    if (!(maxWidth > 0.0f)) {
        lineBreaks_.push_back(n);
        return;
    }
    // A break may fall after a space, after a hyphen that follows a word, or beside an ideograph,
    // but not inside a cluster or before a space. "a-b" may break before "b"; in " -5" the
    // character before the hyphen is a space, so the sign stays with its number.
    auto breakBefore = [&](std::uint32_t i) {
        if (i == 0 || i >= n || !clusterStart_[i]) return false;
        const char32_t p = text[i - 1];
        const char32_t c = text[i];
        if (IsSpace(c)) return false;
        if (IsSpace(p)) return true;
        if (IsHyphen(p) && i >= 2 && !IsSpace(text[i - 2]) && !IsHyphen(text[i - 2])) return true;
        return IsIdeograph(p) || IsIdeograph(c);
    };
    std::uint32_t start = 0;
    while (start < n) {
        float x = 0.0f;
        // The last good break and, for words longer than a line, the last cluster start. 0 stands
        // for none, hence the comparisons with `start`.
        std::uint32_t lastBreak = 0;
        std::uint32_t lastCluster = 0;
        std::uint32_t end = n;
        for (std::uint32_t i = start; i < n; ++i) {
            if (i > start && clusterStart_[i]) lastCluster = i;
            if (i > start && breakBefore(i)) lastBreak = i;
            const float a = charAdvance_[i];
            // Spaces may hang over the edge and the first character is accepted at any width. With
            // 30 per character and a limit of 100, "ab cd" reaches 90 after the space, "c" would
            // make 120, and the line ends at 3. "abcd" has no break and is cut before "d".
            if (!IsSpace(text[i]) && i > start && x + a > maxWidth) {
                if (lastBreak > start)
                    end = lastBreak;
                else if (lastCluster > start)
                    end = lastCluster;
                else
                    end = i;
                break;
            }
            x += a;
        }
        if (end < n && end <= start) end = start + 1;  // always make progress
        // Spaces after the break stay at the end of this line.
        while (end < n && IsSpace(text[end])) ++end;
        lineBreaks_.push_back(end);
        start = end;
    }
    if (lineBreaks_.empty()) lineBreaks_.push_back(n);
}

// Adds one line for [from, to), drawing just the part up to contentEnd, and moves cursorY, the top
// of the line, down to the next.
void TextShaper::EmitLine(std::uint32_t paragraphStart, std::uint32_t from, std::uint32_t to, std::uint32_t contentEnd,
                          float baseSize, float& cursorY, const TextLayoutSettings& settings, TextLayout& out)
{
    LayoutLine line;
    line.textStart = paragraphStart + from;
    line.textEnd = paragraphStart + to;
    line.firstGlyph = static_cast<std::uint32_t>(out.glyphs.size());
    float size = 0.0f;
    for (std::uint32_t i = from; i < to; ++i)
        size = std::max(size, out.styled.styles[out.styled.styleOf[paragraphStart + i]].size);
    // No character gave a size, as on an empty line, so the base size sets its height.
    if (size <= 0.0f) size = baseSize;
    // Metrics depend on the size alone, so lines of one size are equally high whichever fonts
    // their glyphs come from.
    const FontMetrics m = chain_.Metrics(size);
    line.ascender = m.ascender;
    line.descender = m.descender;
    line.height = m.LineHeight();
    line.baseline = cursorY - line.ascender;

    // The line's pieces of runs in logical order, then reordered (rule L2).
    pieces_.clear();
    std::uint8_t maxLevel = 0;
    std::uint8_t minLevel = 255;
    for (std::uint32_t r = 0; r < runs_.size() && contentEnd > from; ++r) {
        const Run& run = runs_[r];
        // A run may cross line ends, so it is clipped to this line's content.
        const std::uint32_t a = std::max(run.start, from);
        const std::uint32_t b = std::min(run.end, contentEnd);
        if (a >= b) continue;
        pieces_.push_back({r, a, b, run.level});
        maxLevel = std::max(maxLevel, run.level);
        minLevel = std::min(minLevel, run.level);
    }
    if (!pieces_.empty()) {
        // Reversal goes down to the lowest odd level: a minimum of 0 or 1 gives 1, and 2 gives 3.
        const std::uint8_t lowestOdd = static_cast<std::uint8_t>(minLevel | 1);
        // For pieces A B C D with levels 0 1 2 1, level 2 reverses C alone and level 1 reverses B
        // C D, giving A D C B. Only whole pieces move, as glyphs within a run are in visual order.
        for (int level = maxLevel; level >= lowestOdd; --level) {
            std::size_t i = 0;
            while (i < pieces_.size()) {
                if (pieces_[i].level < level) {
                    ++i;
                    continue;
                }
                std::size_t j = i;
                while (j < pieces_.size() && pieces_[j].level >= level) ++j;
                std::reverse(pieces_.begin() + static_cast<std::ptrdiff_t>(i),
                             pieces_.begin() + static_cast<std::ptrdiff_t>(j));
                i = j;
            }
        }
    }
    float pen = 0.0f;
    for (const Piece& p : pieces_) {
        const Run& run = runs_[p.run];
        for (std::uint32_t g = run.firstGlyph; g < run.glyphEnd; ++g) {
            const Shaped& s = shaped_[g];
            // Runs are shaped once for the whole paragraph; each line picks its own glyphs by
            // cluster.
            if (s.cluster < p.from || s.cluster >= p.to) continue;
            const CharStyle& style = out.styled.styles[out.styled.styleOf[paragraphStart + s.cluster]];
            LayoutGlyph lg;
            lg.glyph = s.glyph;
            lg.font = static_cast<std::uint16_t>(run.font);
            lg.bold = style.bold;
            lg.italic = style.italic;
            lg.x = pen + s.offsetX;
            lg.y = line.baseline + s.offsetY + style.raise;
            lg.advance = s.advance;
            // Size is the same throughout a run, so its first character's style will do; colour,
            // slant and raise come from the glyph's own character.
            lg.size = out.styled.styles[run.style].size;
            lg.color = style.color;
            lg.cluster = paragraphStart + s.cluster;
            out.glyphs.push_back(lg);
            pen += s.advance;
        }
    }
    line.glyphCount = static_cast<std::uint32_t>(out.glyphs.size()) - line.firstGlyph;
    // Negative character spacing can take the pen below zero.
    line.width = std::max(0.0f, pen);
    out.lines.push_back(line);
    const float spacing = std::isfinite(settings.lineSpacing) ? settings.lineSpacing : 0.0f;
    // cursorY is the caller's variable, so the next line of the paragraph starts below this one.
    cursorY -= line.height + spacing;
}

}  // namespace Plat
