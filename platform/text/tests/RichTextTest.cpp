/*
 * Checks the parser that turns tagged text into visible characters and a style for each of them.
 * Most tests go through ParseText, which decodes the input, parses it from a base style of size 20
 * and encodes the visible text again; StyleAt then finds the style of one character. The tables
 * print their input on failure, since many rows share one check. Tags that cannot be applied must
 * stay in the text, so those tests compare the output with the input itself.
 */
#include "platform/text/RichText.h"
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace Plat {
namespace {

// Visible text and the styles of its characters.
struct Parsed {
    std::string visible;
    StyledText styled;
    // Goes through styleOf, which maps a character to an entry in styles. The index counts code
    // points of the visible text, not of the input, and is not range-checked.
    CharStyle StyleAt(std::size_t index) const { return styled.styles[styled.styleOf[index]]; }
};

// Only the size is set here; the white, upright, regular text expected below comes from the
// defaults of CharStyle.
Parsed ParseText(const std::string& input, bool rich = true)
{
    CharStyle base;
    base.size = 20.0f;
    Parsed p;
    RichText::Parse(Utf8::Decode(input), base, rich, p.styled);
    p.visible = Utf8::Encode(p.styled.text);
    return p;
}

TEST(RichText, TagsAreRemovedAndStyleTheirText)
{
    // Hex pairs are colour channels, so #FF8000 is 255, 128, 0, and a fourth pair is alpha. The
    // three-digit form doubles its digits: #F00 is 255, 0, 0. A percentage scales the size, so
    // 150% of 20 is 30. Rows without a closing tag show that a style then runs to the end of the
    // text.
    struct Case {
        const char* input;
        const char* visible;
        std::size_t styledIndex;  // a character inside the tag
        Color32 color;
        float size;
        bool bold;
        bool italic;
    } cases[] = {
        {"a<color=#FF8000>b</color>", "ab", 1, {255, 128, 0, 255}, 20, false, false},
        {"a<color=#10203040>b", "ab", 1, {16, 32, 48, 64}, 20, false, false},
        {"a<color=#F00>b", "ab", 1, {255, 0, 0, 255}, 20, false, false},
        {"a<COLOR=Red>b", "ab", 1, {255, 0, 0, 255}, 20, false, false},
        {"a<color=\"blue\">b", "ab", 1, {0, 0, 255, 255}, 20, false, false},
        {"a<b>b</b>", "ab", 1, {255, 255, 255, 255}, 20, true, false},
        {"a<i>b</i>", "ab", 1, {255, 255, 255, 255}, 20, false, true},
        {"a<size=30>b</size>", "ab", 1, {255, 255, 255, 255}, 30, false, false},
        {"a<size=12.5px>b", "ab", 1, {255, 255, 255, 255}, 12.5f, false, false},
        {"a<size=150%>b", "ab", 1, {255, 255, 255, 255}, 30, false, false},
        {"a<alpha=#80>b</alpha>", "ab", 1, {255, 255, 255, 128}, 20, false, false},
        {"<b><i>x</i></b>", "x", 0, {255, 255, 255, 255}, 20, true, true},
    };
    for (const Case& c : cases) {
        const Parsed p = ParseText(c.input);
        EXPECT_EQ(p.visible, c.visible) << c.input;
        const CharStyle s = p.StyleAt(c.styledIndex);
        EXPECT_EQ(s.color, c.color) << c.input;
        EXPECT_FLOAT_EQ(s.size, c.size) << c.input;
        EXPECT_EQ(s.bold, c.bold) << c.input;
        EXPECT_EQ(s.italic, c.italic) << c.input;
        // The text before the tag must keep the base size. In the row with index 0 the first
        // character is itself inside the tags.
        EXPECT_EQ(p.StyleAt(0).size, c.styledIndex == 0 ? c.size : 20.0f) << c.input;
    }
}

TEST(RichText, ClosingTagsRestoreTheOuterStyle)
{
    // Colours and sizes nest, so a closing tag must bring back the enclosing value, not the base:
    // the second r is red again after the blue b, and the last L is 40 again after the 10.
    const Parsed p = ParseText("<color=red>r<color=blue>b</color>r</color>w<size=40>L<size=10>s</size>L</size>");
    // Stops here if the text differs, because the indices below rely on these seven characters.
    ASSERT_EQ(p.visible, "rbrwLsL");
    EXPECT_EQ(p.StyleAt(0).color, Color32(255, 0, 0, 255));
    EXPECT_EQ(p.StyleAt(1).color, Color32(0, 0, 255, 255));
    EXPECT_EQ(p.StyleAt(2).color, Color32(255, 0, 0, 255));
    EXPECT_EQ(p.StyleAt(3).color, Color32(255, 255, 255, 255));
    EXPECT_FLOAT_EQ(p.StyleAt(4).size, 40.0f);
    EXPECT_FLOAT_EQ(p.StyleAt(5).size, 10.0f);
    EXPECT_FLOAT_EQ(p.StyleAt(6).size, 40.0f);
}

TEST(RichText, MalformedTagsAreShownLiterally)
{
    const char* cases[] = {
        "a<color=#GG0000>b",  // bad hex
        "a<color=#12345>b",   // wrong length
        "a<color=nosuch>b",   // unknown name
        "a<color>b",          // no value
        "a<size=-3>b",        // negative size
        "a<size=abc>b",       // not a number
        "a<size=0>b",         // zero size
        "a<size=99999>b",     // beyond the largest size
        "a<alpha=80>b",       // alpha without '#'
        "a<u>b</u>",          // unknown tags
        "a</b>b",             // closing tag with nothing open
        "a</color>b",
        "a<b",      // no '>'
        "a<<b>>b",  // '<' inside a tag
        "a<>b",
        "a<=red>b",
    };
    for (const char* input : cases) {
        const Parsed p = ParseText(input);
        // Everything that is not a recognised, applicable tag stays in the text.
        const std::string visible = p.visible;
        if (std::string(input) == "a<<b>>b") {
            EXPECT_EQ(visible, "a<>b") << input;  // the inner <b> is a real tag
        } else {
            EXPECT_EQ(visible, input) << input;
        }
    }
    // The tag body is 86 characters long and names no colour; it must come back whole, not cut
    // short.
    const std::string longTag = "<color=" + std::string(80, 'x') + ">";
    EXPECT_EQ(ParseText(longTag).visible, longTag);
}

TEST(RichText, TagColoursFadeWithTheBaseAlpha)
{
    // Calls Parse directly because ParseText offers no way to change the base colour.
    CharStyle base;
    base.color = Color32(255, 255, 255, 128);
    StyledText out;
    RichText::Parse(U"a<color=#FF0000>b<alpha=#80>c", base, true, out);
    EXPECT_EQ(out.styles[out.styleOf[0]].color, Color32(255, 255, 255, 128));
    // The tag gives red an alpha of 255, which the base scales to 128. The alpha tag then keeps
    // the red and gives 128 * 128 / 255, about 64.
    EXPECT_EQ(out.styles[out.styleOf[1]].color, Color32(255, 0, 0, 128));
    EXPECT_EQ(out.styles[out.styleOf[2]].color, Color32(255, 0, 0, 64));
}

TEST(RichText, PlainModeShowsTagsAndDeepNestingStops)
{
    EXPECT_EQ(ParseText("<b>x</b>", false).visible, "<b>x</b>");
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += "<b>";
    const Parsed p = ParseText(deep + "x");
    // Tags beyond the depth limit stay as text, three characters each, plus the x. With a limit of
    // 50 that would be 1 + 150 * 3 = 451.
    EXPECT_EQ(p.visible.size(), 1u + (200 - RichText::kMaxDepth) * 3);
    // The refused tags must not undo the ones that were applied.
    EXPECT_TRUE(p.StyleAt(p.visible.size() - 1).bold);
}

TEST(RichText, StripTagsAndMatchTag)
{
    EXPECT_EQ(RichText::StripTags("<color=#FFFFFF>Sirius</color> <b>A</b>"), "Sirius A");
    // A '<' and a later '>' do not make a tag by themselves.
    EXPECT_EQ(RichText::StripTags("1 < 2 > 0"), "1 < 2 > 0");
    const std::u32string t = U"x<size=12>y";
    // The result is the tag's length with both brackets: "<size=12>" has 9 characters. Zero means
    // that no tag starts there, which also covers a position past the end.
    EXPECT_EQ(RichText::MatchTag(t, 1), 9u);
    EXPECT_EQ(RichText::MatchTag(t, 0), 0u);
    EXPECT_EQ(RichText::MatchTag(t, 100), 0u);
}

TEST(RichText, MonospaceAndSuperscriptTags)
{
    // A nested superscript rises by a share of the already reduced size. If SupScale were 0.5 and
    // SupRaise 0.4, the inner text would have size 5 and a raise of 8 + 4 = 12. The last row looks
    // at the character after the closing tag, where size and raise must be back to 20 and 0.
    struct Case {
        const char* input;
        const char* visible;
        std::size_t styledIndex;
        float size;
        float monospace;
        float raise;
    } cases[] = {
        // em of the size at the tag, or pixels.
        {"a<mspace=0.5em>12</mspace>b", "a12b", 1, 20, 10, 0},
        {"<size=40><mspace=1em>7", "7", 0, 40, 40, 0},
        {"a<mspace=12px>1", "a1", 1, 20, 12, 0},
        {"a<mspace=8>1", "a1", 1, 20, 8, 0},
        // Superscripts shrink and rise; a nested one rises from the outer.
        {"x<sup>2</sup>", "x2", 1, 20 * RichText::SupScale, 0, 20 * RichText::SupRaise},
        {"x<sup>a<sup>b", "xab", 2, 20 * RichText::SupScale * RichText::SupScale, 0,
         20 * RichText::SupRaise + 20 * RichText::SupScale * RichText::SupRaise},
        {"x<SUP>2</SUP>y", "x2y", 2, 20, 0, 0},
    };
    for (const Case& c : cases) {
        const Parsed p = ParseText(c.input);
        EXPECT_EQ(p.visible, c.visible) << c.input;
        const CharStyle s = p.StyleAt(c.styledIndex);
        EXPECT_FLOAT_EQ(s.size, c.size) << c.input;
        EXPECT_FLOAT_EQ(s.monospace, c.monospace) << c.input;
        EXPECT_FLOAT_EQ(s.raise, c.raise) << c.input;
    }
    // Bad values are text as written.
    for (const char* bad : {"<mspace=em>", "<mspace=0em>", "<mspace=-1em>", "<mspace=5000px>", "<sup=1>", "</sup>"})
        EXPECT_EQ(ParseText(bad).visible, bad) << bad;
}

}  // namespace
}  // namespace Plat
