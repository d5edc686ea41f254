/*
 * Checks how TextShaper splits text into lines, aligns them and sizes the layout. Where the place
 * of a break matters, a test measures a piece of its own text and sets maxWidth a little above or
 * below that width, so no font metrics are written into the tests. LineTexts turns the line ranges
 * of a layout back into UTF-8 for comparison.
 */
#include "platform/text/TextShaper.h"
#include "platform/text/Utf8.h"
#include "platform/text/tests/TextTestFonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Plat {
namespace {

using TextTest::Fonts;

// The line ranges are indices into the parsed text in code points, with the end exclusive, so the
// result includes spaces that hang at a break.
std::vector<std::string> LineTexts(const TextLayout& l)
{
    std::vector<std::string> out;
    for (const LayoutLine& line : l.lines) {
        std::u32string s = l.styled.text.substr(line.textStart, line.textEnd - line.textStart);
        std::string u;
        for (char32_t c : s) Utf8::Append(c, u);
        out.push_back(u);
    }
    return out;
}

class LineBreak : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running.
        if (TextTest::FontIndex("NotoSans-Regular.ttf") < 0) GTEST_SKIP() << "NotoSans-Regular.ttf not installed";
        settings.fontSize = 20.0f;
    }
    float Width(const std::string& t) { return shaper.MeasureWidth(t, settings); }
    TextShaper shaper{Fonts()};
    TextLayoutSettings settings;
};

TEST_F(LineBreak, BreaksAtSpacesWithinTheWidthAndKeepsTrailingSpacesOut)
{
    settings.maxWidth = Width("Mercury Venus") + 0.5f;
    const TextLayout l = shaper.Layout("Mercury Venus Earth Mars", settings);
    // The space at the break belongs to the first line's range, yet the width check below shows
    // that it is not measured.
    EXPECT_EQ(LineTexts(l), (std::vector<std::string>{"Mercury Venus ", "Earth Mars"}));
    for (const LayoutLine& line : l.lines) EXPECT_LE(line.width, settings.maxWidth);
    EXPECT_NEAR(l.lines[0].width, Width("Mercury Venus"), 0.01f);
    // With wrapping on, width is the box, while contentWidth is that of the longer line.
    EXPECT_FLOAT_EQ(l.width, settings.maxWidth);
    EXPECT_FLOAT_EQ(l.contentWidth, l.lines[0].width);
}

TEST_F(LineBreak, WordWiderThanTheLineIsCutBetweenCharacters)
{
    settings.maxWidth = Width("Andro") + 0.1f;
    const TextLayout l = shaper.Layout("Andromeda", settings);
    // Only the first cut is fixed; how many lines the rest needs depends on the font.
    ASSERT_GE(l.lines.size(), 2u);
    EXPECT_EQ(LineTexts(l)[0], "Andro");
    for (const LayoutLine& line : l.lines) EXPECT_LE(line.width, settings.maxWidth);
}

TEST_F(LineBreak, TinyWidthPutsOneClusterOnEachLine)
{
    // Narrower than either letter: a line still takes one cluster, even though it overflows.
    settings.maxWidth = 1.0f;
    const TextLayout l = shaper.Layout("Io", settings);
    EXPECT_EQ(LineTexts(l), (std::vector<std::string>{"I", "o"}));
}

TEST_F(LineBreak, HyphenAndExplicitBreaks)
{
    settings.maxWidth = Width("Hale-Bopp") - 1.0f;
    EXPECT_EQ(LineTexts(shaper.Layout("Hale-Bopp", settings)), (std::vector<std::string>{"Hale-", "Bopp"}));
    // Zero turns wrapping off, so only line breaks in the text count.
    settings.maxWidth = 0.0f;
    const TextLayout l = shaper.Layout("Sun\nMoon\n", settings);
    ASSERT_EQ(l.lines.size(), 3u);  // the empty line after the last break counts
    // The y axis points up, so lower lines have smaller baselines.
    EXPECT_LT(l.lines[1].baseline, l.lines[0].baseline);
    // CR LF is one break; counted as two it would give three lines.
    EXPECT_EQ(shaper.Layout("a\r\nb", settings).lines.size(), 2u);
    EXPECT_TRUE(shaper.Layout("", settings).lines.empty());
}

TEST_F(LineBreak, AlignmentPlacesEachLineInTheBox)
{
    settings.maxWidth = 400.0f;
    struct Case {
        TextAlignment alignment;
        float expectedX;  // as a fraction of the free space
    } cases[] = {{TextAlignment::Left, 0.0f}, {TextAlignment::Center, 0.5f}, {TextAlignment::Right, 1.0f}};
    for (const Case& c : cases) {
        settings.alignment = c.alignment;
        const TextLayout l = shaper.Layout("Ceres", settings);
        ASSERT_EQ(l.lines.size(), 1u);
        const float free = 400.0f - l.lines[0].width;
        EXPECT_NEAR(l.lines[0].x, c.expectedX * free, 0.01f);
        EXPECT_NEAR(l.glyphs.front().x, l.lines[0].x, 2.0f);
    }
}

TEST_F(LineBreak, RightToLeftLinesKeepLogicalOrderTopToBottom)
{
    if (TextTest::FontIndex("NotoSansHebrew-Regular.ttf") < 0)
        GTEST_SKIP() << "NotoSansHebrew-Regular.ttf not installed";
    settings.rightToLeft = true;
    const std::string first = "\u05E9\u05DE\u05E9";   // Sun
    const std::string second = "\u05D9\u05E8\u05D7";  // Moon
    settings.maxWidth = Width(first) + 1.0f;
    const TextLayout l = shaper.Layout(first + " " + second, settings);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(l.lines[0].textStart, 0u);
    // Three letters and a space come first, so the second word starts at code point 4; in UTF-8
    // bytes it would be 7.
    EXPECT_EQ(l.lines[1].textStart, 4u);
}

TEST_F(LineBreak, SpacingSettingsWidenAndHeightenTheLayout)
{
    const TextLayout base = shaper.Layout("Vega\nDeneb", settings);
    settings.characterSpacing = 2.0f;
    settings.lineSpacing = 5.0f;
    const TextLayout spaced = shaper.Layout("Vega\nDeneb", settings);
    // Spacing follows each of the four letters, the last included: 4 * 2 = 8. Line spacing is
    // added once, between the two lines.
    EXPECT_NEAR(spaced.lines[0].width, base.lines[0].width + 4 * 2.0f, 0.01f);
    EXPECT_NEAR(spaced.height, base.height + 5.0f, 0.01f);
}

}  // namespace
}  // namespace Plat
