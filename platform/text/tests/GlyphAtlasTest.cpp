#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextShaper.h"
#include "platform/text/tests/TextTestFonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Plat {
namespace {

using TextTest::Fonts;

class GlyphAtlasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (TextTest::FontIndex("NotoSans-Regular.ttf") < 0) GTEST_SKIP() << "NotoSans-Regular.ttf not installed";
    }
    TextShaper shaper{Fonts()};
};

bool Overlap(const GlyphAtlas::Entry& a, const GlyphAtlas::Entry& b)
{
    if (a.page != b.page) return false;
    return a.x < b.x + b.width + 1 && b.x < a.x + a.width + 1 && a.y < b.y + b.height + 1 && b.y < a.y + a.height + 1;
}

TEST_F(GlyphAtlasTest, PacksGlyphsWithoutOverlapAndCopiesTheirPixels)
{
    GlyphAtlas atlas(Fonts(), 256);
    std::vector<GlyphAtlas::Entry> entries;
    for (char32_t c = U'!'; c <= U'~'; ++c) {
        const std::uint32_t g = Fonts().face(0)->GlyphIndex(c);
        const GlyphAtlas::Entry* e = atlas.Get(0, g, 24.0f, false, false);
        ASSERT_NE(e, nullptr);
        if (e->width > 0) entries.push_back(*e);
    }
    ASSERT_GT(entries.size(), 80u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        EXPECT_LE(e.x + e.width, atlas.pageSize());
        EXPECT_LE(e.y + e.height, atlas.pageSize());
        for (std::size_t j = i + 1; j < entries.size(); ++j) EXPECT_FALSE(Overlap(e, entries[j])) << i << " " << j;
        // Some ink inside the glyph's rectangle.
        const auto& px = atlas.pagePixels(e.page);
        int ink = 0;
        for (int y = 0; y < e.height; ++y)
            for (int x = 0; x < e.width; ++x)
                ink += px[static_cast<std::size_t>((e.y + y) * atlas.pageSize() + e.x + x)];
        EXPECT_GT(ink, 0);
    }
}

TEST_F(GlyphAtlasTest, SecondLookupReusesTheEntryAndKeepsTheVersion)
{
    GlyphAtlas atlas(Fonts(), 256);
    const std::uint32_t g = Fonts().face(0)->GlyphIndex(U'M');
    const GlyphAtlas::Entry* first = atlas.Get(0, g, 30.0f, false, false);
    const std::uint64_t version = atlas.version();
    EXPECT_GT(version, 0u);
    EXPECT_EQ(atlas.Get(0, g, 30.2f, false, false), first);  // same whole pixel size
    EXPECT_EQ(atlas.version(), version);
    // Another size or style is another glyph image.
    EXPECT_NE(atlas.Get(0, g, 31.0f, false, false), first);
    EXPECT_NE(atlas.Get(0, g, 30.0f, true, false), first);
    EXPECT_GT(atlas.version(), version);
    EXPECT_EQ(atlas.glyphCount(), 3u);
}

TEST_F(GlyphAtlasTest, GrowsByPagesAndStopsAtTheLimit)
{
    GlyphAtlas atlas(Fonts(), 64, 3);
    const std::uint32_t g = Fonts().face(0)->GlyphIndex(U'W');
    std::size_t stored = 0;
    for (int size = 20; size <= 40; ++size)
        if (atlas.Get(0, g, static_cast<float>(size), false, false)) ++stored;
    EXPECT_EQ(atlas.pageCount(), 3u);
    EXPECT_GT(stored, 3u);
    EXPECT_LT(stored, 21u);
    // Too large for any page: not stored.
    EXPECT_EQ(atlas.Get(0, g, 200.0f, false, false), nullptr);
    atlas.Clear();
    EXPECT_EQ(atlas.pageCount(), 0u);
    EXPECT_NE(atlas.Get(0, g, 20.0f, false, false), nullptr);
}

TEST_F(GlyphAtlasTest, QuadsFollowTheLayoutAndSkipSpaces)
{
    GlyphAtlas atlas(Fonts(), 512);
    TextLayoutSettings s;
    s.fontSize = 32.0f;
    s.color = Color32(10, 20, 30, 255);
    const TextLayout l = shaper.Layout("A B", s);
    std::vector<TextQuad> quads;
    atlas.BuildQuads(l, quads, Vector2(100.0f, 50.0f));
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_LT(quads[0].max.x, quads[1].min.x);
    for (const TextQuad& q : quads) {
        EXPECT_EQ(q.color, s.color);
        EXPECT_GT(q.max.x, q.min.x);
        EXPECT_GT(q.max.y, q.min.y);
        EXPECT_GE(q.min.x, 100.0f - 2.0f);
        // Capital letters sit on the baseline, below the box top.
        EXPECT_NEAR(q.min.y, 50.0f + l.lines[0].baseline, 1.5f);
        EXPECT_LT(q.max.y, 50.0f);
        EXPECT_GE(q.uvMin.x, 0.0f);
        EXPECT_LE(q.uvMax.x, 1.0f);
        EXPECT_GT(q.uvMax.y, q.uvMin.y);
    }
}

}  // namespace
}  // namespace Plat
