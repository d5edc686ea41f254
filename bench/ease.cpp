// Per-frame cost of the toolkit's easing for many widgets at once: eased
// percentages with both ends eased, rotation lerps and boolean tweens, each
// stepped by one 1/60 s frame.

#include "platform/math/Quaternion.h"
#include "ui/base/BoolValueTween.h"
#include "ui/base/EaseOne.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// All lerps share one setup and are stepped in lockstep, so they finish on the same frame. The
// item count is frames times lerps, which makes the reported rate one per lerp and lets the 100
// and 1000 runs be compared.
void BM_EaseLerpFrame(benchmark::State& state)
{
    std::vector<EaseOne::EaseLerp> lerps(static_cast<std::size_t>(state.range(0)));
    for (auto& l : lerps) {
        l.easeIn = EaseOne::Base::Sine;
        l.easeOut = EaseOne::Base::Expo;
        l.percentPS = 0.01f;
        l.Reset();
    }
    for (auto _ : state) {
        for (auto& l : lerps) {
            l.Step(kFrame);
            // Restarting on the frame a lerp finishes keeps the loop from timing lerps that have
            // already ended.
            if (l.finished) l.Reset();
        }
        benchmark::DoNotOptimize(lerps.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EaseLerpFrame)->Arg(100)->Arg(1000);

void BM_FluentEaseOutStep(benchmark::State& state)
{
    float x = 0.0f;
    for (auto _ : state) {
        // Each result is the next call's input, so the calls form a chain that cannot be folded
        // into one. Wrapping to 0 once x reaches 1 starts the curve again.
        x = EaseOne::CalcEaseOut_FluentLinear_GetXOneByAddingY(EaseOne::Base::Expo, x, 0.001f);
        if (x >= 1.0f) x = 0.0f;
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_FluentEaseOutStep);

void BM_BoolValueTweenFrame(benchmark::State& state)
{
    std::vector<std::unique_ptr<Caelix::BoolValueTween>> tweens;
    for (int i = 0; i < state.range(0); ++i) {
        auto t = std::make_unique<Caelix::BoolValueTween>(false);
        t->easeOut = EaseOne::Ease::OutSine;
        t->easeIn = EaseOne::Ease::InExpo;
        tweens.push_back(std::move(t));
    }
    bool on = true;
    int frame = 0;
    for (auto _ : state) {
        // The direction flips on frames 30, 60, 90 and so on, which is every half second of
        // stepped time at 1/60 s. The Play calls fall inside the timed loop, so their cost is
        // spread over 30 frames.
        if (++frame % 30 == 0) {
            on = !on;
            for (auto& t : tweens) t->Play(on);
        }
        for (auto& t : tweens) t->Frame(kFrame);
        benchmark::DoNotOptimize(tweens.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BoolValueTweenFrame)->Arg(100)->Arg(1000);

void BM_RotationLerpFrame(benchmark::State& state)
{
    EaseOne::RotationLerp lerp;
    lerp.anglePS = 1.0f;
    const Plat::Quaternion to = Plat::Quaternion::Euler(10.0f, 170.0f, 0.0f);
    lerp.Reset(Plat::Quaternion::identity, to);
    for (auto _ : state) {
        lerp.Step(kFrame);
        // Both ends are passed again, so every run covers the same turn.
        if (lerp.finished) lerp.Reset(Plat::Quaternion::identity, to);
        benchmark::DoNotOptimize(lerp.percent);
    }
}
BENCHMARK(BM_RotationLerpFrame);

}  // namespace
