// The Control scene's heliocentric frame with all 46 bodies drawn (their
// sphere, quad and comet models, the belts and the selection) on the
// recording backend. Targets:
//   - a moving frame (the date one day on, every body placed, measured and
//     redrawn, the belts turned) allocates nothing once the scene is warm
//     but when a body's level of detail changes (allocations_per_frame
//     near 0);
//   - a still frame redraws no body (redraws_per_frame 0) and costs a small
//     share of a moving one: StillToMovingRatio's still_over_moving well
//     below 1 (the change-driven redraw skips all body work);
//   - a window's still frame with the clock at real time: the window's frame
//     gate lets through (draws) almost none of them, StillWindowFrame's
//     drawn_per_minute near 0 (a draw costs as much as the rest of a minute
//     of stepping on a software renderer), and a stepped frame costs a few
//     microseconds.

#include "bench/AllocationCounter.h"
#include "control/frontend/intro/ControlFrameGate.h"
#include "control/render/ControlMainScene.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/DateControl.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "engine/location/LocationComponents.h"
#include "platform/core/Log.h"
#include "platform/core/TemplateRegistry.h"
#include "testing/TestHost.h"

#include <benchmark/benchmark.h>

#include <chrono>


namespace {

using namespace CaelixControl;

struct SolarScene {
    explicit SolarScene(Plat::Testing::TestHost& host)
    {
        Caelix::RegisterLocationTemplates(host.templates());
        RegisterControlTemplates(host.templates());
        BuildControlMainScene(host.scene());
        root = Control::A->solarSystem.get();
        date = Control::A->date.get();
        date->Pause();
        date->SetJDate(day);
        host.Step(5);
    }
    long long Redraws() const
    {
        long long n = 0;
        for (const Plat::Ref<SolarBody>& b : root->SolarBodies)
            if (const SolarBody* body = b.get()) n += body->redrawCount();
        return n;
    }
    void NextDay() { date->SetJDate(day += 1.0); }

    SCSolarSystem* root = nullptr;
    DateControl* date = nullptr;
    double day = 3000.0;
};

void MovingFrame(benchmark::State& state)
{
    Plat::Log::SetStderrEnabled(false);
    Plat::Testing::TestHost host;
    SolarScene scene(host);
    for (int i = 0; i < 5; ++i) {
        scene.NextDay();
        host.Step();
    }
    const long long allocations = CaelixBench::AllocationCount();
    const long long redraws = scene.Redraws();
    long long frames = 0;
    for (auto _ : state) {
        scene.NextDay();
        host.Step();
        ++frames;
    }
    state.counters["bodies"] = static_cast<double>(scene.root->SolarBodies.size());
    state.counters["allocations_per_frame"] =
        static_cast<double>(CaelixBench::AllocationCount() - allocations) / static_cast<double>(frames);
    state.counters["redraws_per_frame"] = static_cast<double>(scene.Redraws() - redraws) / static_cast<double>(frames);
}

void StillFrame(benchmark::State& state)
{
    Plat::Log::SetStderrEnabled(false);
    Plat::Testing::TestHost host;
    SolarScene scene(host);
    host.Step(5);
    const long long allocations = CaelixBench::AllocationCount();
    const long long redraws = scene.Redraws();
    long long frames = 0;
    for (auto _ : state) {
        host.Step();
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(CaelixBench::AllocationCount() - allocations) / static_cast<double>(frames);
    state.counters["redraws_per_frame"] = static_cast<double>(scene.Redraws() - redraws) / static_cast<double>(frames);
}

// Both kinds of frame in one scene, alternating blocks, so that the ratio
// compares like with like.
void StillToMovingRatio(benchmark::State& state)
{
    Plat::Log::SetStderrEnabled(false);
    Plat::Testing::TestHost host;
    SolarScene scene(host);
    using Clock = std::chrono::steady_clock;
    Clock::duration moving{}, still{};
    constexpr int kBlock = 20;
    for (auto _ : state) {
        const Clock::time_point a = Clock::now();
        for (int i = 0; i < kBlock; ++i) {
            scene.NextDay();
            host.Step();
        }
        const Clock::time_point b = Clock::now();
        host.Step();  // the last day's redraw settles
        const Clock::time_point c = Clock::now();
        for (int i = 0; i < kBlock; ++i) host.Step();
        const Clock::time_point d = Clock::now();
        moving += b - a;
        still += d - c;
    }
    state.counters["still_over_moving"] =
        std::chrono::duration<double>(still).count() / std::chrono::duration<double>(moving).count();
}

// A frame of a still window at real time: the clock one sixtieth of a second
// on, the scene stepped, the frame gate asked whether to draw it.
void StillWindowFrame(benchmark::State& state)
{
    Plat::Log::SetStderrEnabled(false);
    Plat::Testing::TestHost host;
    SolarScene scene(host);
    auto* gate = host.scene().CreateObject("Gate")->AddComponent<ControlFrameGate>();
    gate->enabled(false);  // asked here, not in the frame loop
    constexpr double kFrameDays = 1.0 / 60.0 / 86400.0;
    const auto frame = [&] {
        scene.date->SetJDate(scene.day += kFrameDays);
        host.Step();
        return gate->Changed();
    };
    for (int i = 0; i < 5; ++i) frame();
    const long long allocations = CaelixBench::AllocationCount();
    long long frames = 0, drawn = 0;
    for (auto _ : state) {
        if (frame()) ++drawn;
        ++frames;
    }
    state.counters["drawn_per_minute"] = static_cast<double>(drawn) * 3600.0 / static_cast<double>(frames);
    state.counters["allocations_per_frame"] =
        static_cast<double>(CaelixBench::AllocationCount() - allocations) / static_cast<double>(frames);
}

}  // namespace

BENCHMARK(MovingFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(StillFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(StillToMovingRatio)->Unit(benchmark::kMillisecond);
BENCHMARK(StillWindowFrame)->Unit(benchmark::kMicrosecond)->Iterations(36000);
BENCHMARK_MAIN();
