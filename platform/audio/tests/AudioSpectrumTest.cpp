/*
 * Checks AudioSpectrum on signals with a known answer: the bin and height of a sine's peak, and
 * the sizes Compute accepts or refuses.
 */
#include "platform/audio/AudioSpectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Plat {
namespace {

TEST(AudioSpectrum, ASinePeaksInItsBinAtTheDocumentedScale)
{
    AudioSpectrum s;
    for (const int bins : {128, 256, 512, 1024}) {
        std::vector<float> in(static_cast<std::size_t>(2 * bins));
        for (std::size_t i = 0; i < in.size(); ++i)
            in[i] = static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(i) / 48000.0));
        std::vector<float> out(static_cast<std::size_t>(bins));
        ASSERT_TRUE(s.Compute(in.data(), bins, FFTWindow::Blackman, out.data()));
        const auto peak = std::max_element(out.begin(), out.end()) - out.begin();
        // Bins are 48000 / (2 x bins) Hz wide, so 440 Hz falls at 2.35 for 128 bins and at 18.77
        // for 1024.
        const double expected = 440.0 * 2 * bins / 48000.0;
        EXPECT_NEAR(static_cast<double>(peak), expected, 1.0) << bins;
        if (bins == 1024) {
            EXPECT_NEAR(out[static_cast<std::size_t>(peak)], 0.21, 0.03);
        }
    }
}

TEST(AudioSpectrum, RefusesSizesThatAreNotPowersOfTwoInRange)
{
    AudioSpectrum s;
    // The 7s mark the output, so a refused call that wrote to it would show.
    std::vector<float> in(20000), out(10000, 7.0f);
    for (const int bins : {0, 32, 100, 16384}) EXPECT_FALSE(s.Compute(in.data(), bins, FFTWindow::Hanning, out.data()));
    EXPECT_EQ(out[0], 7.0f);
    EXPECT_TRUE(s.Compute(in.data(), 64, FFTWindow::Rectangular, out.data()));
    // The input is all zeros, so the 7 has been replaced by a true 0.
    EXPECT_EQ(out[0], 0.0f);
}

}  // namespace
}  // namespace Plat
