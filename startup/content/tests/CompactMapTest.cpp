#include "startup/content/CompactMap.h"

#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/TextureBlocks.h"
#include "startup/content/ContentTexture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <cstdint>
#include <utility>

namespace {

// Which maps a device may keep block-compressed: opaque colour maps with
// sides powers of two of at least 64; not normal maps, not maps with any
// transparency, not small or odd sizes, not a short pixel buffer.
TEST(CompactMap, OnlyOpaqueColourMapsOfPowerOfTwoSidesMayBeKeptCompact)
{
    const auto image = [](int w, int h, std::uint8_t alpha) {
        Plat::PackageImage i;
        i.width = w;
        i.height = h;
        i.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, alpha);
        return i;
    };
    Plat::PackageImage oneClear = image(256, 256, 255);
    oneClear.rgba[oneClear.rgba.size() - 1] = 254;
    Plat::PackageImage shortBuffer = image(64, 64, 255);
    shortBuffer.rgba.pop_back();
    struct Case {
        const char* name;
        Plat::PackageImage image;
        bool compact;
    };
    const Case cases[] = {
        {"dif_1024_0", image(1024, 1024, 255), true},
        {"difn_128_3", image(128, 128, 255), true},
        {"cld_1024", image(512, 256, 255), true},
        {"nrm_1024_0", image(1024, 1024, 255), false},
        {"nrms_128_2", image(128, 128, 255), false},
        {"enormous_1024", image(64, 64, 255), true},
        {"dif_1024_1", oneClear, false},
        {"ring_1024", image(256, 2, 255), false},
        {"prominence_48", image(48, 64, 255), false},
        {"dif_32", image(32, 32, 255), false},
        {"dif_64", std::move(shortBuffer), false},
    };
    for (const Case& c : cases) EXPECT_EQ(Caelix::CompactMap(c.name, c.image), c.compact) << c.name;
}

}  // namespace

namespace {

Plat::PackageImage Opaque(int w, int h)
{
    Plat::PackageImage i;
    i.width = w;
    i.height = h;
    i.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (std::size_t p = 0; p < i.rgba.size(); p += 4) {
        i.rgba[p] = static_cast<std::uint8_t>(p / 4 % 200);
        i.rgba[p + 1] = 90;
        i.rgba[p + 2] = static_cast<std::uint8_t>(p / 1024 % 250);
        i.rgba[p + 3] = 255;
    }
    return i;
}

// On the loading threads a compact map becomes its levels' blocks (its
// pixels and levels dropped: an eighth of the memory while it waits to be
// sent); any other image is left as it is. Given to a device that keeps no
// blocks, the map goes whole from its blocks' picture.
TEST(CompactMap, ACompactMapIsEncodedIntoItsLevelsBlocksAndAnyOtherImageIsLeftAlone)
{
    Plat::PackageImage map = Opaque(256, 128);
    const std::vector<std::uint8_t> pixels = map.rgba;
    ASSERT_TRUE(Caelix::EncodeCompactMap("dif_256_0", map));
    ASSERT_EQ(map.blocks.size(), static_cast<std::size_t>(Plat::MipLevelCount(256, 128)));
    for (std::size_t level = 0; level < map.blocks.size(); ++level) {
        EXPECT_EQ(map.blocks[level].size(),
                  Plat::TextureBlocks::Bytes(std::max(1, 256 >> level), std::max(1, 128 >> level)))
            << level;
    }
    EXPECT_TRUE(map.rgba.empty());
    EXPECT_TRUE(map.mips.empty());
    EXPECT_TRUE(Caelix::CompactMap("dif_256_0", map)) << "blocks are compact";
    EXPECT_FALSE(Caelix::EncodeCompactMap("dif_256_0", map)) << "encoded once";

    Plat::PackageImage normal = Opaque(256, 256);
    EXPECT_FALSE(Caelix::EncodeCompactMap("nrm_256_0", normal));
    EXPECT_TRUE(normal.blocks.empty());
    EXPECT_EQ(normal.rgba.size(), std::size_t{256} * 256 * 4);
    // Asked for, a normal map goes into two-channel blocks of its own, and
    // given whole it comes back with its x and y.
    const std::vector<std::uint8_t> normalPixels = normal.rgba;
    ASSERT_TRUE(Caelix::EncodeCompactMap("nrm_256_0", normal, true));
    ASSERT_EQ(normal.blocks.size(), static_cast<std::size_t>(Plat::MipLevelCount(256, 256)));
    EXPECT_EQ(normal.blocks[0].size(), Plat::TextureBlocks::NormalBytes(256, 256));
    EXPECT_TRUE(Caelix::CompactNormalMap("nrm_256_0", normal));
    EXPECT_FALSE(Caelix::CompactMap("nrm_256_0", normal));
    EXPECT_TRUE(normal.rgba.empty());
    Plat::PackageImage clear = Opaque(64, 64);
    clear.rgba[7] = 0;
    EXPECT_FALSE(Caelix::EncodeCompactMap("cld_64", clear));
    EXPECT_TRUE(clear.blocks.empty());

    // The null device keeps no blocks: the picture goes whole, decoded.
    Plat::Testing::TestHost host;
    auto t = Caelix::ContentTexture::CreateSliced("dif_256_0", std::move(map));
    ASSERT_TRUE(t->complete());
    const Plat::TextureHandle h = t->handle();
    ASSERT_TRUE(h);
    const auto* level0 = host.gfx().TextureLevel(h, 0);
    ASSERT_NE(level0, nullptr);
    ASSERT_EQ(level0->size(), pixels.size());
    double sum = 0.0;
    for (std::size_t i = 0; i < pixels.size(); ++i) sum += std::abs(int{(*level0)[i]} - int{pixels[i]});
    EXPECT_LT(sum / static_cast<double>(pixels.size()), 4.0);
    auto n = Caelix::ContentTexture::CreateSliced("nrm_256_0", std::move(normal));
    ASSERT_TRUE(n->complete());
    const auto* normalLevel0 = host.gfx().TextureLevel(n->handle(), 0);
    ASSERT_NE(normalLevel0, nullptr);
    ASSERT_EQ(normalLevel0->size(), normalPixels.size());
    double normalSum = 0.0;
    for (std::size_t i = 0; i < normalPixels.size(); i += 4)
        normalSum += std::abs(int{(*normalLevel0)[i]} - int{normalPixels[i]}) +
                     std::abs(int{(*normalLevel0)[i + 1]} - int{normalPixels[i + 1]});
    EXPECT_LT(normalSum / static_cast<double>(normalPixels.size() / 2), 4.0);
    // Without a device the decoded pixels stay.
    Plat::GfxDevice* device = Plat::GfxDevice::SetCurrent(nullptr);
    Plat::PackageImage again = Opaque(64, 64);
    ASSERT_TRUE(Caelix::EncodeCompactMap("dif_64", again));
    auto kept = Caelix::ContentTexture::CreateSliced("dif_64", std::move(again));
    EXPECT_TRUE(kept->complete());
    EXPECT_EQ(kept->pixels().rgba.size(), std::size_t{64} * 64 * 4);
    Plat::GfxDevice::SetCurrent(device);
}

}  // namespace
