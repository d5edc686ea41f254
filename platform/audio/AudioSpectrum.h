#pragma once
// Plat::AudioSpectrum: the magnitude spectrum of a run of samples. For n
// bins it transforms the last 2n samples (a real FFT through kissfft) after
// a window, and bin k covers k x rate / (2n) Hz. Values are |X_k| / (2n):
// a full-scale sine reads 0.5 times the window's mean in its bin (about
// 0.21 with the Blackman window), so music at ordinary levels reads in the
// thousandths. Transform plans are made once per size and kept. Main
// thread only.

#include <memory>
#include <vector>

namespace Plat {

enum class FFTWindow { Rectangular = 0, Triangle = 1, Hamming = 2, Hanning = 3, Blackman = 4, BlackmanHarris = 5 };

class AudioSpectrum {
public:
    static constexpr int MinBins = 64;
    static constexpr int MaxBins = 8192;

    AudioSpectrum();
    ~AudioSpectrum();
    AudioSpectrum(const AudioSpectrum&) = delete;
    AudioSpectrum& operator=(const AudioSpectrum&) = delete;

    // True for a power of two in MinBins..MaxBins.
    static bool ValidBins(int bins);
    // samples: 2 x bins values, oldest first; out: bins values. False (out
    // untouched) for an invalid size.
    bool Compute(const float* samples, int bins, FFTWindow window, float* out);

private:
    struct Plan;
    Plan* PlanFor(int bins, FFTWindow window);
    std::vector<std::unique_ptr<Plan>> plans_;
};

}  // namespace Plat
