/*
 * Holds the four-lane float operations to the scalar results they stand in for. One test sweeps
 * Log2 over positive normal floats and compares it with std::log2, another turns four structs into
 * one lane vector per field, and the last feeds small hand-picked lanes to the comparison,
 * selection, clamping, square root and conversion helpers. The tests share no state and can run in
 * any order.
 */
#include "platform/math/Simd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Plat::Simd {
namespace {

TEST(Simd, Log2AgreesWithTheLibraryOverNormalFloats)
{
    // Every 4099th float from the smallest normal to the largest finite one,
    // four at a time, plus the exact powers of two and the seam at sqrt(1/2).
    float worst = 0.0f;
    std::uint32_t bits = 0x00800000u;
    while (bits < 0x7f800000u) {
        Lanes x;
        for (int k = 0; k < 4; ++k, bits += 4099u) {
            float v;
            // The last group can step past the finite range, so such lanes are pinned to the
            // largest finite float and infinity never reaches Log2.
            std::uint32_t b = bits < 0x7f800000u ? bits : 0x7f7fffffu;
            std::memcpy(&v, &b, sizeof v);
            x[k] = v;
        }
        const Lanes y = Log2(x);
        for (int k = 0; k < 4; ++k) {
            const float want = std::log2(x[k]);
            // Relative error when the logarithm's size is above 1, absolute below it: near x = 1
            // the logarithm nears 0 and a purely relative error would blow up.
            const float err = std::fabs(y[k] - want) / std::max(1.0f, std::fabs(want));
            worst = std::max(worst, err);
        }
    }
    EXPECT_LT(worst, 4.0f * std::numeric_limits<float>::epsilon());
    const Lanes powers = Log2(Lanes{1.0f, 2.0f, 0.5f, 1024.0f});
    EXPECT_EQ(powers[0], 0.0f);
    EXPECT_EQ(powers[1], 1.0f);
    EXPECT_EQ(powers[2], -1.0f);
    EXPECT_EQ(powers[3], 10.0f);
    const float seam = std::sqrt(0.5f);
    const Lanes around = Log2(Lanes{std::nextafter(seam, 0.0f), seam, std::nextafter(seam, 1.0f), 0.75f});
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(around[k], -0.5f, 1e-6f);
    EXPECT_NEAR(around[3], std::log2(0.75f), 1e-7f);
}

TEST(Simd, LoadFourTurnsRecordsIntoLanes)
{
    struct Record {
        float a, b, c, d;
    };
    const Record r[4] = {{0, 1, 2, 3}, {10, 11, 12, 13}, {20, 21, 22, 23}, {30, 31, 32, 33}};
    Lanes a, b, c, d;
    LoadFour(r, a, b, c, d);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(a[k], r[k].a);
        EXPECT_EQ(b[k], r[k].b);
        EXPECT_EQ(c[k], r[k].c);
        EXPECT_EQ(d[k], r[k].d);
    }
}

TEST(Simd, MasksSelectsAndClamps)
{
    const Lanes v{-2.0f, 0.25f, 3.0f, -0.0f};
    // Lane k becomes bit k: 0.25 and 3 in lanes 1 and 2 give 0b0110.
    EXPECT_EQ(Bits(v > 0.0f), 0b0110);
    EXPECT_EQ(Bits(v < 0.0f), 0b0001);  // -0 is not below 0
    const Lanes kept = Keep(v > 0.0f, v);
    EXPECT_EQ(kept[0], 0.0f);
    EXPECT_EQ(kept[1], 0.25f);
    const Lanes chosen = Select(v > 1.0f, Lanes{} + 7.0f, v);
    EXPECT_EQ(chosen[2], 7.0f);
    EXPECT_EQ(chosen[1], 0.25f);
    const Lanes c = Clamp01(v);
    EXPECT_EQ(c[0], 0.0f);
    EXPECT_EQ(c[1], 0.25f);
    EXPECT_EQ(c[2], 1.0f);
    EXPECT_TRUE(std::signbit(c[3]));  // as the scalar clamp leaves it
    const Lanes s = Sqrt(Lanes{4.0f, 2.0f, 0.0f, 1e-30f});
    EXPECT_EQ(s[0], 2.0f);
    EXPECT_EQ(s[1], std::sqrt(2.0f));
    // Conversion truncates toward zero; rounding would give 2 and -2 here.
    EXPECT_EQ(ToMask(Lanes{1.9f, -1.9f, 15.0f, 0.0f})[0], 1);
    EXPECT_EQ(ToMask(Lanes{1.9f, -1.9f, 15.0f, 0.0f})[1], -1);
    EXPECT_EQ(ToLanes(LaneMask{3, -2, 0, 15})[3], 15.0f);
}

}  // namespace
}  // namespace Plat::Simd
