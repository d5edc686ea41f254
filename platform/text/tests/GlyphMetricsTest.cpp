#include "platform/text/TextShaper.h"
#include "platform/text/tests/TextTestFonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Plat {
namespace {

using TextTest::FontIndex;
using TextTest::Fonts;

TextLayoutSettings Plain(float size = 32.0f)
{
    TextLayoutSettings s;
    s.fontSize = size;
    return s;
}

// The glyph drawn for the character at `index` of the visible text.
const LayoutGlyph* GlyphOf(const TextLayout& l, std::uint32_t index)
{
    for (const LayoutGlyph& g : l.glyphs)
        if (g.cluster == index) return &g;
    return nullptr;
}

TEST(GlyphMetrics, LatinAdvancesArePositiveAndWidthGrowsWithLength)
{
    CAELIX_REQUIRE_FONT("NotoSans-Regular.ttf");
    TextShaper shaper(Fonts());
    float previous = 0.0f;
    std::string text;
    for (const char* part : {"S", "a", "t", "u", "r", "n", " ", "V"}) {
        text += part;
        const TextLayout l = shaper.Layout(text, Plain());
        for (const LayoutGlyph& g : l.glyphs) {
            if (text[g.cluster] != ' ') {
                EXPECT_GT(g.advance, 0.0f) << text;
            }
        }
        // A trailing space adds no ink width; the next letter does.
        if (text.back() != ' ') {
            EXPECT_GT(l.width, previous) << text;
            previous = l.width;
        }
    }
}

TEST(GlyphMetrics, AdvancesScaleWithFontSize)
{
    CAELIX_REQUIRE_FONT("NotoSans-Regular.ttf");
    TextShaper shaper(Fonts());
    const float small = shaper.MeasureWidth("Jupiter", Plain(20.0f));
    const float large = shaper.MeasureWidth("Jupiter", Plain(40.0f));
    EXPECT_NEAR(large, 2.0f * small, 0.01f);
}

TEST(GlyphMetrics, AscenderAndLineHeightFollowTheFirstFont)
{
    CAELIX_REQUIRE_FONT("NotoSans-Regular.ttf");
    const FontMetrics m = Fonts().Metrics(100.0f);
    EXPECT_GT(m.ascender, 50.0f);
    EXPECT_LT(m.descender, 0.0f);
    EXPECT_FLOAT_EQ(Fonts().LineHeight(100.0f), m.ascender - m.descender + m.lineGap);
    EXPECT_NEAR(Fonts().Ascender(50.0f), m.ascender / 2.0f, 1e-3f);

    TextShaper shaper(Fonts());
    const TextLayout two = shaper.Layout("Mars\nVenus", Plain(100.0f));
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_FLOAT_EQ(two.lines[0].baseline, -m.ascender);
    EXPECT_FLOAT_EQ(two.height, 2.0f * m.LineHeight());
}

TEST(GlyphMetrics, ArabicIsShapedWithJoiningForms)
{
    CAELIX_REQUIRE_FONT("NotoSansArabic-Regular.ttf");
    TextShaper shaper(Fonts());
    // Beh twice, joined, and beh alone: the joined letters use other glyphs.
    const TextLayout joined = shaper.Layout("\u0628\u0628", Plain());
    const TextLayout isolated = shaper.Layout("\u0628", Plain());
    ASSERT_EQ(joined.glyphs.size(), 2u);
    ASSERT_EQ(isolated.glyphs.size(), 1u);
    const std::uint32_t alone = isolated.glyphs[0].glyph;
    EXPECT_NE(GlyphOf(joined, 0)->glyph, alone);  // initial form
    EXPECT_NE(GlyphOf(joined, 1)->glyph, alone);  // final form
    EXPECT_NE(GlyphOf(joined, 0)->glyph, GlyphOf(joined, 1)->glyph);
    EXPECT_EQ(joined.glyphs[0].font, FontIndex("NotoSansArabic-Regular.ttf"));
    // Right to left: the first letter is drawn on the right.
    EXPECT_GT(GlyphOf(joined, 0)->x, GlyphOf(joined, 1)->x);
}

TEST(GlyphMetrics, HebrewIsReorderedWithTheFirstLetterOnTheRight)
{
    CAELIX_REQUIRE_FONT("NotoSansHebrew-Regular.ttf");
    TextShaper shaper(Fonts());
    for (bool rtl : {false, true}) {
        TextLayoutSettings s = Plain();
        s.rightToLeft = rtl;
        const TextLayout l = shaper.Layout("\u05E9\u05DE\u05E9", s);  // "shemesh", the Sun
        ASSERT_EQ(l.glyphs.size(), 3u);
        EXPECT_GT(GlyphOf(l, 0)->x, GlyphOf(l, 1)->x) << rtl;
        EXPECT_GT(GlyphOf(l, 1)->x, GlyphOf(l, 2)->x) << rtl;
    }
}

TEST(GlyphMetrics, MixedLatinDigitsHebrewGetTheirBidiLevels)
{
    CAELIX_REQUIRE_FONT("NotoSansHebrew-Regular.ttf");
    TextShaper shaper(Fonts());
    const std::string text = "abc 123 \u05D0\u05D1\u05D2";
    struct Case {
        bool rtl;
        const char* levels;  // one digit per visible character
    } cases[] = {{false, "00000000111"}, {true, "22222221111"}};
    for (const Case& c : cases) {
        TextLayoutSettings s = Plain();
        s.rightToLeft = c.rtl;
        const TextLayout l = shaper.Layout(text, s);
        std::string levels;
        for (std::uint8_t v : l.levels) levels += static_cast<char>('0' + v);
        EXPECT_EQ(levels, c.levels) << "rtl " << c.rtl;
        // Digits keep their left-to-right order either way.
        EXPECT_LT(GlyphOf(l, 4)->x, GlyphOf(l, 6)->x);
        // Left-to-right paragraph: Latin first; right-to-left: Hebrew first (at the left
        // is its last letter), Latin at the right.
        if (c.rtl) {
            EXPECT_GT(GlyphOf(l, 0)->x, GlyphOf(l, 8)->x);
        } else {
            EXPECT_LT(GlyphOf(l, 0)->x, GlyphOf(l, 10)->x);
        }
    }
}

TEST(GlyphMetrics, MissingGlyphFallsBackToALaterFontPerCluster)
{
    CAELIX_REQUIRE_FONT("NotoSans-Regular.ttf");
    CAELIX_REQUIRE_FONT("DejaVuSans.ttf");
    const char32_t symbol = U'\u2620';
    if (Fonts().face(0)->HasGlyph(symbol)) GTEST_SKIP() << "the first font has the test symbol";
    TextShaper shaper(Fonts());
    const TextLayout l = shaper.Layout("a\u2620b", Plain());
    ASSERT_EQ(l.glyphs.size(), 3u);
    EXPECT_EQ(GlyphOf(l, 0)->font, 0);
    EXPECT_EQ(GlyphOf(l, 1)->font, Fonts().FirstWithGlyph(symbol));
    EXPECT_NE(GlyphOf(l, 1)->glyph, 0u);
    EXPECT_EQ(GlyphOf(l, 2)->font, 0);
}

TEST(GlyphMetrics, CharacterNoFontHasDrawsTheMissingGlyphOfTheFirstFont)
{
    CAELIX_REQUIRE_FONT("NotoSans-Regular.ttf");
    TextShaper shaper(Fonts());
    const char32_t unassigned = U'\U0010FFFD';  // private use: no font of the chain covers it
    ASSERT_LT(Fonts().FirstWithGlyph(unassigned), 0);
    const TextLayout l = shaper.Layout("x\U0010FFFD", Plain());
    ASSERT_EQ(l.glyphs.size(), 2u);
    EXPECT_EQ(GlyphOf(l, 1)->font, 0);
    EXPECT_EQ(GlyphOf(l, 1)->glyph, 0u);
}

TEST(GlyphMetrics, EmptyChainLaysOutNothingWithoutFailing)
{
    FontChain empty;
    TextShaper shaper(empty);
    const TextLayout l = shaper.Layout("Pluto \u05D0 \u0628", Plain());
    EXPECT_TRUE(l.glyphs.empty());
    EXPECT_FLOAT_EQ(l.width, 0.0f);
}

TEST(GlyphMetrics, BadInputNeverFails)
{
    TextShaper shaper(Fonts());
    const std::string cases[] = {
        std::string("\xff\xfe\xc3", 3),    // malformed UTF-8
        std::string("a\0b", 3),            // NUL inside
        "\u2068\u2068\u2069\u202B\u202E",  // unbalanced bidi controls
        std::string(5000, '<'),            // many tag starts
        "\r\n\r\n\n",                      // breaks only
        "\u0301\u0301",                    // marks with no base
    };
    for (const std::string& t : cases) {
        TextLayoutSettings s = Plain(std::numeric_limits<float>::quiet_NaN());
        s.maxWidth = 10.0f;
        const TextLayout l = shaper.Layout(t, s);
        EXPECT_GE(l.height, 0.0f);
        for (const LayoutGlyph& g : l.glyphs) EXPECT_TRUE(std::isfinite(g.x));
    }
}

TEST(GlyphMetrics, MonospacedDigitsAdvanceEvenlyAndSuperscriptsRise)
{
    CAELIX_REQUIRE_FONT("NotoSans-Regular.ttf");
    TextShaper shaper(Fonts());
    // Monospaced digits advance by the same 0.5 em (narrower than the
    // face's digits, so that width holds).
    const TextLayout mono = shaper.Layout("<mspace=0.5em>1100</mspace>", Plain(40.0f));
    ASSERT_EQ(mono.glyphs.size(), 4u);
    for (const LayoutGlyph& g : mono.glyphs) EXPECT_FLOAT_EQ(g.advance, 20.0f);
    EXPECT_NEAR(mono.contentWidth, 80.0f, 0.01f);
    const TextLayout plainDigits = shaper.Layout("1100", Plain(40.0f));
    // Each glyph is centred in its cell.
    EXPECT_NEAR(mono.glyphs[0].x, (20.0f - plainDigits.glyphs[0].advance) * 0.5f, 0.01f);

    // A width wider than the digits opens no gap: the digits take the widest
    // digit's advance, a point or a space its own ("4.00 AU", not "4 .00";
    // "2024", not "2 0 2 4").
    for (const char* tagged : {"<mspace=1.5em>2024</mspace>", "<mspace=30>4.00</mspace> AU", "<mspace=2em>1 234"}) {
        const std::string plain = RichText::StripTags(tagged);
        const TextLayout wide = shaper.Layout(tagged, Plain(40.0f));
        const TextLayout own = shaper.Layout(plain, Plain(40.0f));
        ASSERT_EQ(wide.glyphs.size(), own.glyphs.size()) << tagged;
        float widestDigit = 0.0f;
        for (const LayoutGlyph& g : shaper.Layout("0123456789", Plain(40.0f)).glyphs)
            widestDigit = std::max(widestDigit, g.advance);
        for (std::size_t i = 0; i < wide.glyphs.size(); ++i) {
            const char32_t c = wide.styled.text[wide.glyphs[i].cluster];
            if (c >= U'0' && c <= U'9')
                EXPECT_NEAR(wide.glyphs[i].advance, widestDigit, 0.01f) << tagged << " " << i;
            else
                EXPECT_NEAR(wide.glyphs[i].advance, own.glyphs[i].advance, 0.01f) << tagged << " " << i;
        }
        EXPECT_LE(wide.contentWidth, own.contentWidth + 4.0f * 2.0f) << tagged;
    }

    const TextLayout sup = shaper.Layout("m<sup>2</sup>", Plain(40.0f));
    ASSERT_EQ(sup.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(sup.glyphs[1].size, 40.0f * RichText::SupScale);
    EXPECT_NEAR(sup.glyphs[1].y - sup.glyphs[0].y, 40.0f * RichText::SupRaise, 0.01f);
    // The line keeps the height of the full size.
    EXPECT_FLOAT_EQ(sup.height, shaper.Layout("m", Plain(40.0f)).height);
}

}  // namespace
}  // namespace Plat
