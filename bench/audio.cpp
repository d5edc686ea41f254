// The mixer on the audio thread's path: one second of output (48 kHz stereo,
// 1024-frame device buffers) with 16 looping voices at different pitches,
// and with one streamed Ogg Vorbis voice; the spectrum of 1024 bins. The
// "allocs" counter is the allocations per second of output (must be 0).

#include "bench/AllocationCounter.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSpectrum.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

Plat::AudioClipPtr Tone(float hz, int channels)
{
    const int rate = 48000, n = 2 * rate;
    std::vector<float> s(static_cast<std::size_t>(n * channels));
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
            s[static_cast<std::size_t>(i * channels + c)] =
                0.05f * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / rate));
    return Plat::AudioClip::FromSamples("tone", rate, channels, std::move(s));
}

// Runs 47 buffers, as 48000 / 1024 is 46.875, so 48,128 frames are mixed. The caller's out must
// hold 1024 stereo frames, 2048 floats; each buffer overwrites the last.
void MixOneSecond(Plat::AudioMixer& m, std::vector<float>& out)
{
    for (int done = 0; done < 48000; done += 1024) m.Mix(out.data(), 1024);
}

void BM_Mix16VoicesWithPitch(benchmark::State& state)
{
    Plat::AudioMixer m(48000);
    // Pitches run from 0.8 to about 1.295 and none is exactly 1. Even voices get mono clips and
    // odd ones stereo, so both layouts are mixed.
    for (int v = 0; v < 16; ++v) {
        const int id = m.CreateVoice();
        m.SetClip(id, Tone(200.0f + 50.0f * v, v % 2 ? 2 : 1));
        m.SetLoop(id, true);
        m.SetPitch(id, 0.8f + 0.033f * v);
        m.Play(id);
    }
    std::vector<float> out(1024 * 2);
    MixOneSecond(m, out);  // takes the commands
    long long allocs = 0;
    for (auto _ : state) {
        // The count is read right around the mixing, so allocations made elsewhere, by the setup
        // or the benchmark library, stay out of the sum.
        const long long before = CaelixBench::AllocationCount();
        MixOneSecond(m, out);
        allocs += CaelixBench::AllocationCount() - before;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Mix16VoicesWithPitch)->Unit(benchmark::kMillisecond);

void BM_MixStreamedVorbis(benchmark::State& state)
{
    std::vector<std::uint8_t> bytes;
    // CAELIX_SOURCE_DIR must be a string literal here, since it is joined to the path at compile
    // time. The int c keeps a 0xFF byte apart from EOF.
    if (FILE* f = std::fopen(CAELIX_SOURCE_DIR "/platform/audio/tests/data/tone_440_stereo.ogg", "rb")) {
        for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<std::uint8_t>(c));
        std::fclose(f);
    }
    auto clip = Plat::AudioClip::FromEncoded("tone", std::move(bytes));
    if (!clip) {
        state.SkipWithError("no Ogg fixture");
        return;
    }
    Plat::AudioMixer m(48000);
    const int id = m.CreateVoice();
    m.SetClip(id, clip);
    m.SetLoop(id, true);
    m.Play(id);
    std::vector<float> out(1024 * 2);
    MixOneSecond(m, out);
    long long allocs = 0;
    for (auto _ : state) {
        const long long before = CaelixBench::AllocationCount();
        MixOneSecond(m, out);
        allocs += CaelixBench::AllocationCount() - before;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MixStreamedVorbis)->Unit(benchmark::kMillisecond);

void BM_Spectrum1024(benchmark::State& state)
{
    Plat::AudioSpectrum s;
    // Two input samples for each output bin. The first Compute runs before the loop, so any
    // first-call setup is not timed.
    std::vector<float> in(2048), out(1024);
    for (std::size_t i = 0; i < in.size(); ++i) in[i] = std::sin(0.1f * static_cast<float>(i));
    s.Compute(in.data(), 1024, Plat::FFTWindow::Blackman, out.data());
    for (auto _ : state) {
        s.Compute(in.data(), 1024, Plat::FFTWindow::Blackman, out.data());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Spectrum1024)->Unit(benchmark::kMicrosecond);

}  // namespace
