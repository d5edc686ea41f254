// Textures read and written pixel by pixel level by level: the bottom-left
// origin, formats, the box-filtered mip chain, what Apply sends to the
// device, readability and destruction.

#include "platform/gfx/Texture2D.h"
#include "platform/gfx/null/NullGfxDevice.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

namespace Plat {
namespace {

TEST(Texture2D, MipChainSizes)
{
    EXPECT_EQ(Texture2D::MipCount(1, 1), 1);
    // The longer side is halved, rounding down, until it reaches 1: 512 takes nine halvings and so
    // has 10 levels, and 5 x 3 goes 5, 2, 1 for 3 levels.
    EXPECT_EQ(Texture2D::MipCount(512, 512), 10);
    EXPECT_EQ(Texture2D::MipCount(5, 3), 3);
    // The chain is 8 x 2, 4 x 1, 2 x 1, 1 x 1. The height reaches 1 first and stays there while
    // the width goes on halving.
    Texture2D t(8, 2);
    ASSERT_EQ(t.mipmapCount(), 4);
    EXPECT_EQ(t.MipWidth(3), 1);
    EXPECT_EQ(t.MipHeight(1), 1);
    EXPECT_EQ(t.MipHeight(2), 1);
    EXPECT_EQ(Texture2D(8, 8, TextureFormat::RGBA32, false).mipmapCount(), 1);
}

TEST(Texture2D, PixelsAreRowsFromTheBottomInEveryFormat)
{
    struct Case {
        TextureFormat format;
        Color32 written;
        Color32 read;
    };
    // A format gives back just what it stores: RGB24 has no alpha and reads as opaque, and Alpha8
    // has no colour and reads as white.
    const Case cases[] = {
        {TextureFormat::RGBA32, {10, 20, 30, 40}, {10, 20, 30, 40}},
        {TextureFormat::RGB24, {10, 20, 30, 40}, {10, 20, 30, 255}},
        {TextureFormat::Alpha8, {10, 20, 30, 40}, {255, 255, 255, 40}},
        {TextureFormat::RGBAFloat, {10, 20, 30, 40}, {10, 20, 30, 40}},
    };
    for (const Case& c : cases) {
        Texture2D t(4, 3, c.format, false);
        t.SetPixel32(1, 2, c.written);
        const Color32 got = t.GetPixel32(1, 2);
        EXPECT_EQ(got.r, c.read.r);
        EXPECT_EQ(got.g, c.read.g);
        EXPECT_EQ(got.b, c.read.b);
        EXPECT_EQ(got.a, c.read.a);
        const auto all = t.GetPixels32();
        ASSERT_EQ(all.size(), 12u);
        // In this 4 x 3 texture the pixel (1, 2) is at index 2 * 4 + 1 = 9, in the last row
        // because rows count up from the bottom.
        EXPECT_EQ(all[2 * 4 + 1].a, c.read.a);  // y * width + x
        // Out of range: writes ignored, reads clamped.
        t.SetPixel32(9, 9, c.written);
        // A read at (9, 9) is clamped to the last pixel, (3, 2), while the write there changed
        // nothing.
        EXPECT_EQ(t.GetPixel32(9, 9).a, t.GetPixel32(3, 2).a);
    }
}

TEST(Texture2D, MipsAreTheBoxFilterOfLevelZeroWithOddSizesFolded)
{
    Texture2D t(4, 4, TextureFormat::RGBA32);
    std::vector<Color32> px(16, Color32(0, 0, 0, 255));
    px[0] = Color32(200, 100, 0, 255);  // (0, 0)
    px[5] = Color32(200, 100, 0, 255);  // (1, 1)
    ASSERT_TRUE(t.SetPixels32(px));
    t.Apply(true);
    // Level 1 pixel (0, 0) averages indices 0, 1, 4 and 5: (200 + 0 + 0 + 200) / 4 = 100, and
    // green gives 50. The other three pixels of level 1 are black, so level 2 is 100 / 4 = 25.
    EXPECT_EQ(t.GetPixel32(0, 0, 1).r, 100);
    EXPECT_EQ(t.GetPixel32(0, 0, 1).g, 50);
    EXPECT_EQ(t.GetPixel32(1, 1, 1).r, 0);
    EXPECT_EQ(t.GetPixel32(0, 0, 2).r, 25);

    // 3 x 1: the last level pixel averages all three columns.
    Texture2D odd(3, 1, TextureFormat::RGB24);
    odd.SetPixel32(0, 0, Color32(30, 0, 0, 255));
    odd.SetPixel32(1, 0, Color32(60, 0, 0, 255));
    odd.SetPixel32(2, 0, Color32(90, 0, 0, 255));
    odd.GenerateMipmaps();
    // (30 + 60 + 90) / 3 = 60. Halving 3 gives 1, and a plain two-column box would drop the last
    // column and give 45.
    EXPECT_EQ(odd.GetPixel32(0, 0, 1).r, 60);
}

TEST(Texture2D, ApplySendsEveryLevelAndCanDropTheMainMemoryCopy)
{
    // The host is declared before the texture so that its device outlives it.
    Testing::TestHost host;
    Testing::LogCapture log;
    Texture2D t(4, 2, TextureFormat::RGB24);
    t.wrapMode = TextureWrapMode::Repeat;
    t.filterMode = FilterMode::Trilinear;
    t.anisoLevel = 3;
    t.mipMapBias = 0.5f;
    t.SetPixel32(0, 1, Color32(255, 0, 0, 255));
    t.Apply(true, false);
    const TextureHandle h = t.handle();
    ASSERT_TRUE(h);
    const TextureDesc* d = host.gfx().FindTexture(h);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->mipmaps);
    EXPECT_EQ(d->anisoLevel, 3);
    EXPECT_FLOAT_EQ(d->mipMapBias, 0.5f);
    EXPECT_EQ(d->wrap, TextureWrapMode::Repeat);
    EXPECT_EQ(d->filter, FilterMode::Trilinear);
    ASSERT_NE(host.gfx().TextureLevel(h, 0), nullptr);
    // RGB24 takes 3 bytes a texel and a row has 4 texels, so row 1 starts at byte 12, the red of
    // the pixel written above.
    EXPECT_EQ((*host.gfx().TextureLevel(h, 0))[3 * 4], 255);  // row 1, column 0
    ASSERT_NE(host.gfx().TextureLevel(h, 2), nullptr);
    // Level 2 of a 4 x 2 texture is 1 x 1, a single texel of 3 bytes.
    EXPECT_EQ(host.gfx().TextureLevel(h, 2)->size(), 3u);

    // A level written by hand, sent without regenerating the others.
    t.SetPixel32(0, 0, Color32(7, 7, 7, 255), 2);
    // The first argument is false because regenerating the chain would overwrite the 7 in level 2
    // with an average of level 0. The second drops the main memory copy, so all pixel writes have
    // to come before this call.
    t.Apply(false, true);
    EXPECT_EQ((*host.gfx().TextureLevel(h, 2))[0], 7);
    EXPECT_FALSE(t.isReadable());
    EXPECT_EQ(t.MemoryBytes(), 0u);
    EXPECT_TRUE(t.GetPixels32().empty());
    // Eight colours is the right count for 4 x 2, so the refusal comes from the missing main
    // memory copy and not from the size. This call and GetPixels32 above log the two messages.
    EXPECT_FALSE(t.SetPixels32(std::vector<Color32>(8)));
    EXPECT_EQ(log.CountContaining("is not readable"), 2u);
    EXPECT_EQ(t.handle(), h);

    t.Destroy();
    EXPECT_TRUE(t.destroyed());
    EXPECT_FALSE(host.gfx().IsAlive(h));
    // A destroyed texture gives a null handle and does not make a new device copy. The second
    // Destroy() below does nothing more.
    EXPECT_FALSE(t.handle());
    t.Destroy();
    EXPECT_TRUE(host.gfx().CheckClean());
}

TEST(Texture2D, BadSizesLevelsAndCountsAreRefusedAndLogged)
{
    Testing::LogCapture log;
    // A side out of range becomes 1 and is not clamped to the nearest limit: 70000 gives 1, not
    // 16384. Both sides are bad here, but one message is logged.
    Texture2D tiny(0, 70000);
    EXPECT_EQ(tiny.width(), 1);
    EXPECT_EQ(tiny.height(), 1);
    EXPECT_EQ(log.CountContaining("outside 1 .. 16384"), 1u);
    Texture2D t(4, 4);
    EXPECT_FALSE(t.SetPixels32(std::vector<Color32>(15)));
    EXPECT_TRUE(t.GetPixels32(3).empty());
    EXPECT_EQ(t.GetPixel32(0, 0, -1).a, 0);
    // The four errors are the bad size, 15 colours where 16 are needed, level 3 of a chain that
    // ends at 2, and level -1.
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
}

TEST(NullGfxDevice, MipLevelWritesOutsideTheChainAreFaults)
{
    Testing::TestHost host;
    Testing::LogCapture log;
    TextureDesc d;
    d.width = 4;
    d.height = 4;
    const TextureHandle plain = host.gfx().CreateTexture(d, {});
    // Four bytes are one texel, which fits level 2 of a 4 x 4 texture, the 1 x 1 end of its chain.
    // Without mipmaps the texture has level 0 alone.
    const std::uint8_t px[4] = {1, 2, 3, 4};
    EXPECT_FALSE(host.gfx().UpdateTextureLevel(plain, 1, px));
    d.mipmaps = true;
    const TextureHandle mipped = host.gfx().CreateTexture(d, {});
    EXPECT_TRUE(host.gfx().UpdateTextureLevel(mipped, 2, px));
    EXPECT_FALSE(host.gfx().UpdateTextureLevel(mipped, 3, px));
    EXPECT_FALSE(host.gfx().UpdateTextureLevel(mipped, 1, px));  // 2 x 2 needs 16 bytes
    // Three writes were refused but two faults are recorded, so a false return does not by itself
    // mean a fault.
    EXPECT_EQ(host.gfx().faults().size(), 2u);
    host.gfx().ClearFaults();
    host.gfx().DestroyTexture(plain);
    host.gfx().DestroyTexture(mipped);
}

}  // namespace
}  // namespace Plat
