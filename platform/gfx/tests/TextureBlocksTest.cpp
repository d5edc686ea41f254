#include "platform/gfx/TextureBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

namespace {

using namespace Plat;

std::vector<std::uint8_t> Picture(int w, int h)
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p =
                &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
            // A smooth land-and-sea look: bands, a ripple, a hard coast line.
            const float band = 0.5f + 0.5f * std::sin(static_cast<float>(y) * 0.05f);
            const float ripple = 0.5f + 0.5f * std::sin(static_cast<float>(x * 7 + y * 3) * 0.03f);
            const bool land = x + y / 2 > w / 2;
            p[0] = static_cast<std::uint8_t>(land ? 90.0f + 120.0f * band : 10.0f + 20.0f * ripple);
            p[1] = static_cast<std::uint8_t>(land ? 70.0f + 90.0f * ripple : 40.0f + 40.0f * band);
            p[2] = static_cast<std::uint8_t>(land ? 40.0f + 30.0f * band : 120.0f + 90.0f * ripple);
            p[3] = 255;
        }
    }
    return rgba;
}

// Blocks keep a picture: a flat block exactly to its 5:6:5 colour, a
// detailed picture within a few levels on average (and no texel far off);
// sides that are no multiple of 4 have their own texels back; sizes that do
// not match are refused.
TEST(TextureBlocks, KeepAPictureWithinAFewLevelsAndRefuseSizesThatDoNotMatch)
{
    EXPECT_EQ(TextureBlocks::Bytes(1024, 1024), std::size_t{1024 * 1024 / 2});
    EXPECT_EQ(TextureBlocks::Bytes(2, 1), 8u);
    EXPECT_EQ(TextureBlocks::Bytes(5, 9), std::size_t{2 * 3 * 8});
    EXPECT_EQ(TextureBlocks::Bytes(0, 4), 0u);

    struct Case {
        int w, h;
    };
    for (const Case c : {Case{64, 64}, Case{256, 128}, Case{2, 2}, Case{1, 1}, Case{6, 10}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const std::vector<std::uint8_t> rgba = Picture(c.w, c.h);
        std::vector<std::uint8_t> blocks(TextureBlocks::Bytes(c.w, c.h));
        ASSERT_TRUE(TextureBlocks::Encode(rgba, c.w, c.h, blocks));
        std::vector<std::uint8_t> back(rgba.size());
        ASSERT_TRUE(TextureBlocks::Decode(blocks, c.w, c.h, back));
        double sum = 0.0;
        int worst = 0;
        for (std::size_t i = 0; i < rgba.size(); ++i) {
            if (i % 4 == 3) {
                EXPECT_EQ(back[i], 255);
                continue;
            }
            const int d = std::abs(static_cast<int>(rgba[i]) - static_cast<int>(back[i]));
            sum += d;
            worst = std::max(worst, d);
        }
        EXPECT_LT(sum / (static_cast<double>(rgba.size()) * 0.75), 4.0);
        EXPECT_LE(worst, 40);
    }

    // A flat colour: every texel that colour to 5:6:5 (r 8, g 4, b 8 levels).
    std::vector<std::uint8_t> flat(16 * 16 * 4);
    for (std::size_t i = 0; i < flat.size(); i += 4) {
        flat[i] = 200;
        flat[i + 1] = 100;
        flat[i + 2] = 37;
        flat[i + 3] = 255;
    }
    std::vector<std::uint8_t> blocks(TextureBlocks::Bytes(16, 16));
    ASSERT_TRUE(TextureBlocks::Encode(flat, 16, 16, blocks));
    std::vector<std::uint8_t> back(flat.size());
    ASSERT_TRUE(TextureBlocks::Decode(blocks, 16, 16, back));
    for (std::size_t i = 0; i < flat.size(); i += 4) {
        ASSERT_NEAR(back[i], 200, 4);
        ASSERT_NEAR(back[i + 1], 100, 2);
        ASSERT_NEAR(back[i + 2], 37, 4);
    }

    // Sizes that do not match: refused, nothing written.
    std::vector<std::uint8_t> untouched(TextureBlocks::Bytes(16, 16), 0xab);
    EXPECT_FALSE(TextureBlocks::Encode(std::span(flat).first(flat.size() - 4), 16, 16, untouched));
    EXPECT_FALSE(TextureBlocks::Encode(flat, 16, 16, std::span(untouched).first(untouched.size() - 8)));
    EXPECT_FALSE(TextureBlocks::Encode(flat, 0, 16, untouched));
    EXPECT_TRUE(std::all_of(untouched.begin(), untouched.end(), [](std::uint8_t b) { return b == 0xab; }));
    EXPECT_FALSE(TextureBlocks::Decode(blocks, 16, 8, back));
}

// A normal map of unit directions: a dome of bumps, every texel renormalised.
std::vector<std::uint8_t> NormalMap(int w, int h)
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float n[3] = {0.6f * std::sin(static_cast<float>(x) * 0.2f), 0.5f * std::cos(static_cast<float>(y) * 0.13f),
                          1.0f};
            const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            std::uint8_t* p =
                &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(std::lround((n[c] / len + 1.0f) * 127.5f));
            p[3] = 255;
        }
    }
    return rgba;
}

// Two-channel blocks keep a normal map's x and y within a level or two and
// give back z of the unit direction; a flat block is exact; sizes that do
// not match are refused.
TEST(TextureBlocks, NormalBlocksKeepXAndYAndRebuildZ)
{
    EXPECT_EQ(TextureBlocks::NormalBytes(64, 32), std::size_t{16} * 8 * 16);
    EXPECT_EQ(TextureBlocks::NormalBytes(6, 5), std::size_t{16} * 2 * 2);
    EXPECT_EQ(TextureBlocks::NormalBytes(0, 4), 0u);
    for (const auto& [w, h] : {std::pair{64, 64}, std::pair{6, 5}}) {
        const std::vector<std::uint8_t> map = NormalMap(w, h);
        std::vector<std::uint8_t> blocks(TextureBlocks::NormalBytes(w, h));
        ASSERT_TRUE(TextureBlocks::EncodeNormals(map, w, h, blocks));
        std::vector<std::uint8_t> back(map.size());
        ASSERT_TRUE(TextureBlocks::DecodeNormals(blocks, w, h, back));
        int worstXy = 0, worstZ = 0;
        for (std::size_t i = 0; i < map.size(); i += 4) {
            worstXy = std::max({worstXy, std::abs(map[i] - back[i]), std::abs(map[i + 1] - back[i + 1])});
            worstZ = std::max(worstZ, std::abs(map[i + 2] - back[i + 2]));
            EXPECT_EQ(back[i + 3], 255);
        }
        EXPECT_LE(worstXy, 3) << w << " x " << h;
        EXPECT_LE(worstZ, 4) << w << " x " << h;
    }
    // A flat map: every texel (128, 128) back as it was, z straight up.
    std::vector<std::uint8_t> flat(std::size_t{8} * 8 * 4, 128);
    std::vector<std::uint8_t> blocks(TextureBlocks::NormalBytes(8, 8));
    ASSERT_TRUE(TextureBlocks::EncodeNormals(flat, 8, 8, blocks));
    std::vector<std::uint8_t> back(flat.size());
    ASSERT_TRUE(TextureBlocks::DecodeNormals(blocks, 8, 8, back));
    for (std::size_t i = 0; i < back.size(); i += 4) {
        EXPECT_EQ(back[i], 128);
        EXPECT_EQ(back[i + 1], 128);
        EXPECT_GE(back[i + 2], 254);
    }
    EXPECT_FALSE(TextureBlocks::EncodeNormals(flat, 8, 4, blocks));
    EXPECT_FALSE(TextureBlocks::EncodeNormals(flat, 8, 8, std::span(blocks).first(16)));
    EXPECT_FALSE(TextureBlocks::DecodeNormals(std::span(blocks).first(16), 8, 8, back));
}

// Blocks with alpha keep a picture's colour as the opaque blocks do and its
// alpha within a level or two; a glow on black (alpha the brightest channel,
// as the deep-sky pictures are) comes back so; sizes that do not match are
// refused.
TEST(TextureBlocks, BlocksWithAlphaKeepColourAndAlpha)
{
    EXPECT_EQ(TextureBlocks::AlphaBytes(8, 8), std::size_t{16} * 4);
    const int w = 64, h = 32;
    std::vector<std::uint8_t> rgba = Picture(w, h);
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i + 3] = std::max({rgba[i], rgba[i + 1], rgba[i + 2]});
    std::vector<std::uint8_t> blocks(TextureBlocks::AlphaBytes(w, h));
    ASSERT_TRUE(TextureBlocks::EncodeWithAlpha(rgba, w, h, blocks));
    std::vector<std::uint8_t> back(rgba.size());
    ASSERT_TRUE(TextureBlocks::DecodeWithAlpha(blocks, w, h, back));
    double colour = 0.0;
    int worstAlpha = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        for (int c = 0; c < 3; ++c) colour += std::abs(rgba[i + c] - back[i + c]);
        worstAlpha = std::max(worstAlpha, std::abs(rgba[i + 3] - back[i + 3]));
    }
    EXPECT_LT(colour / (3.0 * w * h), 4.0);
    EXPECT_LE(worstAlpha, 8);
    EXPECT_FALSE(TextureBlocks::EncodeWithAlpha(rgba, w, h, std::span(blocks).first(16)));
    EXPECT_FALSE(TextureBlocks::DecodeWithAlpha(blocks, w, h / 2, back));
}

}  // namespace
