#pragma once
// Tones and level measures shared by the sound tests.

#include "platform/audio/AudioClip.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace Plat::Testing {

inline AudioClipPtr SineClip(std::string name, float hz, float seconds, int rate = 48000, float amplitude = 0.5f,
                             int channels = 1)
{
    const int n = static_cast<int>(seconds * static_cast<float>(rate));
    std::vector<float> s(static_cast<std::size_t>(n * channels));
    for (int i = 0; i < n; ++i) {
        const float v = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / rate));
        for (int c = 0; c < channels; ++c) s[static_cast<std::size_t>(i * channels + c)] = v;
    }
    return AudioClip::FromSamples(std::move(name), rate, channels, std::move(s));
}

// Root mean square of channel 0 of interleaved stereo frames [from, to).
inline double Rms(const std::vector<float>& stereo, std::size_t from, std::size_t to)
{
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = from; i < to && 2 * i < stereo.size(); ++i, ++n) sum += stereo[2 * i] * stereo[2 * i];
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

}  // namespace Plat::Testing
