#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextShaper.h"
#include "platform/text/tests/TextTestFonts.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>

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

// Full pages make room by emptying the page used least recently, never one
// used in the current frame; the change of generation tells every text to
// build its quads again. A glyph that finds no room now is tried again later.
TEST_F(GlyphAtlasTest, AFullAtlasEmptiesItsLeastRecentlyUsedPage)
{
    Testing::TestHost host;
    host.Step();
    GlyphAtlas atlas(Fonts(), 64, 2);
    const std::uint32_t g = Fonts().face(0)->GlyphIndex(U'W');
    // Frame 1: size 20 on the first page, then sizes until both are full.
    ASSERT_NE(atlas.Get(0, g, 20.0f, false, false), nullptr);
    const std::uint32_t keptPage = atlas.Get(0, g, 20.0f, false, false)->page;
    int size = 21;
    while (size < 60 && atlas.Get(0, g, static_cast<float>(size), false, false)) ++size;
    const int refused = size;
    ASSERT_EQ(atlas.pageCount(), 2u);
    ASSERT_LT(refused, 60) << "both pages full before a glyph outgrows a page";
    // Every page was used in this frame: nothing is emptied.
    EXPECT_EQ(atlas.Get(0, g, static_cast<float>(refused), false, false), nullptr);
    const std::uint64_t generation = atlas.generation();

    host.Step();
    // Frame 2: size 20 is used, so its page stays; the other is emptied.
    ASSERT_NE(atlas.Get(0, g, 20.0f, false, false), nullptr);
    const GlyphAtlas::Entry* fresh = atlas.Get(0, g, static_cast<float>(refused), false, false);
    ASSERT_NE(fresh, nullptr) << "tried again in a later frame";
    EXPECT_NE(fresh->page, keptPage);
    EXPECT_NE(atlas.generation(), generation);
    const GlyphAtlas::Entry* kept = atlas.Get(0, g, 20.0f, false, false);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->page, keptPage);
    EXPECT_EQ(atlas.pageCount(), 2u);
}

// The raster size follows the pixels a layout unit covers: a glyph of size
// 10 drawn at scale 2.2 is rasterised at 22 px, and its quad keeps the
// layout size.
TEST_F(GlyphAtlasTest, GlyphsAreRasterisedAtTheirDrawnPixelSize)
{
    GlyphAtlas atlas(Fonts(), 256);
    const std::uint32_t g = Fonts().face(0)->GlyphIndex(U'H');
    const GlyphAtlas::Entry* plain = atlas.Get(0, g, 10.0f, false, false);
    const GlyphAtlas::Entry* scaled = atlas.Get(0, g, 10.0f, false, false, 2.2f);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(plain->rasterSize, 10);
    EXPECT_EQ(scaled->rasterSize, 22);
    EXPECT_GT(scaled->height, 2 * plain->height - 2);
    EXPECT_EQ(atlas.Get(0, g, 10.0f, false, false, NAN)->rasterSize, 10) << "a bad scale reads as 1";

    TextLayout layout = shaper.Layout("H", TextLayoutSettings{});
    ASSERT_FALSE(layout.glyphs.empty());
    layout.glyphs[0].size = 10.0f;
    std::vector<TextQuad> at1, at22;
    atlas.BuildQuads(layout, at1);
    atlas.BuildQuads(layout, at22, Vector2::zero, 2.2f);
    ASSERT_EQ(at1.size(), 1u);
    ASSERT_EQ(at22.size(), 1u);
    EXPECT_NEAR(at22[0].max.y - at22[0].min.y, at1[0].max.y - at1[0].min.y, 1.0f);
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
