#include "startup/content/CompactMap.h"

#include <gtest/gtest.h>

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
