/*
 * Turns 2 * bins samples into bins magnitudes by weighting them with a window and running a KISS
 * FFT real transform. Compute gets a plan from PlanFor, which builds one per size and window and
 * then reuses it. The work happens in the plan's own buffers, so calls on one object must not
 * overlap.
 */
#include "platform/audio/AudioSpectrum.h"

#include <cmath>
#include <numbers>

#include <kiss_fftr.h>

namespace Plat {

struct AudioSpectrum::Plan {
    int bins = 0;
    FFTWindow window = FFTWindow::Rectangular;
    kiss_fftr_cfg cfg = nullptr;
    std::vector<float> weights;
    std::vector<float> input;
    std::vector<kiss_fft_cpx> output;
    ~Plan()
    {
        if (cfg) kiss_fftr_free(cfg);
    }
};

namespace {

float Weight(FFTWindow w, int i, int n)
{
    // Dividing by n - 1 puts the last sample at x = 1, which makes the window symmetrical. At x =
    // 0.25 both Triangle and Hanning give 0.5.
    const double x = static_cast<double>(i) / static_cast<double>(n - 1);
    const double t = 2 * std::numbers::pi * x;
    switch (w) {
    case FFTWindow::Rectangular: return 1.0f;
    case FFTWindow::Triangle: return static_cast<float>(1.0 - std::abs(2.0 * x - 1.0));
    case FFTWindow::Hamming: return static_cast<float>(0.54 - 0.46 * std::cos(t));
    case FFTWindow::Hanning: return static_cast<float>(0.5 - 0.5 * std::cos(t));
    case FFTWindow::Blackman: return static_cast<float>(0.42 - 0.5 * std::cos(t) + 0.08 * std::cos(2 * t));
    case FFTWindow::BlackmanHarris:
        return static_cast<float>(0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) -
                                  0.01168 * std::cos(3 * t));
    }
    return 1.0f;
}

}  // namespace

AudioSpectrum::AudioSpectrum() = default;
// Defined here because deleting the plans needs the complete Plan type.
AudioSpectrum::~AudioSpectrum() = default;

// A power of two shares no bit with the number below it: 64 & 63 is 0, but 96 & 95 is 64.
bool AudioSpectrum::ValidBins(int bins) { return bins >= MinBins && bins <= MaxBins && (bins & (bins - 1)) == 0; }

AudioSpectrum::Plan* AudioSpectrum::PlanFor(int bins, FFTWindow window)
{
    for (auto& p : plans_)
        if (p->bins == bins && p->window == window) return p.get();
    auto p = std::make_unique<Plan>();
    const int n = 2 * bins;
    p->bins = bins;
    p->window = window;
    p->cfg = kiss_fftr_alloc(n, 0, nullptr, nullptr);
    if (!p->cfg) return nullptr;
    p->weights.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) p->weights[static_cast<std::size_t>(i)] = Weight(window, i, n);
    p->input.resize(static_cast<std::size_t>(n));
    // A real transform of n samples yields n / 2 + 1 values; Compute leaves out the last one.
    p->output.resize(static_cast<std::size_t>(bins) + 1);
    plans_.push_back(std::move(p));
    // The plan lives on the heap, so this pointer stays valid when plans_ grows.
    return plans_.back().get();
}

bool AudioSpectrum::Compute(const float* samples, int bins, FFTWindow window, float* out)
{
    if (!ValidBins(bins) || !samples || !out) return false;
    Plan* p = PlanFor(bins, window);
    if (!p) return false;
    const int n = 2 * bins;
    for (int i = 0; i < n; ++i) p->input[static_cast<std::size_t>(i)] = samples[i] * p->weights[static_cast<std::size_t>(i)];
    kiss_fftr(p->cfg, p->input.data(), p->output.data());
    // Dividing by n makes levels independent of the size: unweighted, a constant 1 reads 1 in bin
    // 0, and a full-scale sine centred on a bin reads 0.5.
    const float scale = 1.0f / static_cast<float>(n);
    for (int k = 0; k < bins; ++k) {
        const kiss_fft_cpx c = p->output[static_cast<std::size_t>(k)];
        out[k] = std::sqrt(c.r * c.r + c.i * c.i) * scale;
    }
    return true;
}

}  // namespace Plat
