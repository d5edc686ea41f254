// Text on the per-frame label paths: laying out one label, and looking up
// the cached layouts of 40,000 labels (a full star field's worth).

#include "platform/text/FontChain.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayoutCache.h"
#include "platform/text/TextShaper.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const Plat::FontChain& Fonts()
{
    // Font discovery runs once, on the first call, and all the benchmarks here share the chain. As
    // a static it outlives every shaper and atlas built from it.
    static const std::unique_ptr<Plat::FontChain> chain =
        Plat::FontChain::Discover({Plat::FontChain::SystemFontFolder()}, Plat::FontChain::DefaultFileNames());
    return *chain;
}

Plat::TextLayoutSettings LabelSettings()
{
    Plat::TextLayoutSettings s;
    s.fontSize = 24.0f;
    s.alignment = Plat::TextAlignment::Center;
    return s;
}

void LayoutLabel20(benchmark::State& state)
{
    Plat::TextShaper shaper(Fonts());
    Plat::TextLayout layout;
    const std::string label = "Alpha Centauri 4.37l";  // 20 characters
    for (auto _ : state) {
        // The same layout object is refilled each time, while the settings are built anew inside
        // the loop and so count towards the time.
        shaper.Layout(label, LabelSettings(), layout);
        benchmark::DoNotOptimize(layout.width);
    }
}
BENCHMARK(LayoutLabel20);

void LayoutLabel20RightToLeft(benchmark::State& state)
{
    Plat::TextShaper shaper(Fonts());
    Plat::TextLayout layout;
    Plat::TextLayoutSettings s = LabelSettings();
    s.rightToLeft = true;
    // Hebrew letters followed by a number, so the text mixes directions: the digits still read
    // left to right inside a right-to-left line.
    const std::string label = "\u05D0\u05DC\u05E4\u05D0 \u05E7\u05E0\u05D8\u05D0\u05D5\u05E8\u05D5\u05E1 4.37";
    for (auto _ : state) {
        shaper.Layout(label, s, layout);
        benchmark::DoNotOptimize(layout.width);
    }
}
BENCHMARK(LayoutLabel20RightToLeft);

void CachedLabelLookups40000(benchmark::State& state)
{
    Plat::TextShaper shaper(Fonts());
    Plat::TextLayoutCache cache(shaper, 8192);
    std::vector<std::string> labels;
    // 500 different labels, from HIP 10000 to HIP 28463, all of the same length.
    for (int i = 0; i < 500; ++i) labels.push_back("HIP " + std::to_string(10000 + i * 37));
    const Plat::TextLayoutSettings s = LabelSettings();
    // Asks for each label once before timing, so that the loop measures lookups rather than first
    // layouts.
    for (const std::string& l : labels) cache.Get(l, s);
    for (auto _ : state) {
        float sum = 0.0f;
        // The index wraps at 500, so one iteration asks for each label 80 times, 40,000 lookups in
        // all. Summing the widths gives every lookup a result that is used.
        for (int i = 0; i < 40000; ++i) sum += cache.Get(labels[static_cast<std::size_t>(i) % labels.size()], s).width;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(CachedLabelLookups40000)->Unit(benchmark::kMillisecond);

void QuadsOfLabel20(benchmark::State& state)
{
    Plat::TextShaper shaper(Fonts());
    Plat::GlyphAtlas atlas(Fonts());
    // Laid out once before the loop, which leaves only the building of quads in the measured time.
    const Plat::TextLayout layout = shaper.Layout("Alpha Centauri 4.37l", LabelSettings());
    std::vector<Plat::TextQuad> quads;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so later iterations can refill it without
        // allocating for it again.
        quads.clear();
        atlas.BuildQuads(layout, quads);
        benchmark::DoNotOptimize(quads.data());
    }
}
BENCHMARK(QuadsOfLabel20);

}  // namespace
