// Control orbit lines: one frame of the Control scene with the orbit lines
// of all its bodies, after a date change of one day (every line re-sampled:
// one new grid sample or none per evenly spaced orbit, the comets' own
// positions, every line redrawn) and on a still frame (nothing re-sampled,
// the lines only queued). The counters give the re-samplings and the
// allocations per frame; the third run, with every line off, is the
// baseline of the rest of the scene.

#include "bench/AllocationCounter.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/DateControl.h"
#include "control/scene/OrbitalLine.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBodyTopicList.h"
#include "engine/location/LocationComponents.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Graphics.h"
#include "testing/TestHost.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void OrbitLinesFrame(benchmark::State& state)
{
    // 1: the date moves, 0: still frames, 2: still frames with every line
    // off (the baseline of the rest of the scene).
    const bool dateChanges = state.range(0) == 1;
    const bool linesOff = state.range(0) == 2;
    Plat::Log::SetStderrEnabled(false);
    Plat::Testing::TestHost host;
    Caelix::RegisterLocationTemplates(host.templates());
    CaelixControl::RegisterControlTemplates(host.templates());
    Plat::SceneObject* hub = CaelixControl::BuildControlScene(host.scene());
    Plat::SceneObject* cameraObject = host.scene().CreateObject("Camera");
    cameraObject->transform().position({0.0f, 34.0f, -24.0f});
    cameraObject->transform().LookAt(Plat::Vector3::zero);
    Plat::Camera* camera = cameraObject->AddComponent<Plat::Camera>();
    CaelixControl::AddControlSceneModel(*hub, camera);
    CaelixControl::DateControl* date = CaelixControl::Control::A->date.get();
    std::vector<CaelixControl::OrbitalLine*> lines;
    CaelixControl::Control::A->solarSystem->GetComponentsInChildren<CaelixControl::OrbitalLine>(true, lines);
    if (linesOff)
        for (CaelixControl::OrbitalLine* line : lines) line->SetActive(false);
    host.Step(2);
    date->Pause();
    double day = date->JDate;
    host.Step(2);
    auto resamples = [&] {
        long long n = 0;
        for (const CaelixControl::OrbitalLine* line : lines) n += line->sampleCount();
        return n;
    };
    const long long samplesBefore = resamples();
    const long long allocationsBefore = CaelixBench::AllocationCount();
    for (auto _ : state) {
        if (dateChanges) {
            day += 1.0;
            date->SetJDate(day);
        }
        host.Step();
        Plat::Graphics::RenderFrame(host.scene());
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["lines"] = static_cast<double>(lines.size());
    state.counters["resamplesPerFrame"] = frames > 0 ? static_cast<double>(resamples() - samplesBefore) / frames : 0.0;
    state.counters["allocationsPerFrame"] =
        frames > 0 ? static_cast<double>(CaelixBench::AllocationCount() - allocationsBefore) / frames : 0.0;
    state.SetLabel(dateChanges ? "date moves a day each frame" : linesOff ? "still frame, lines off" : "still frame");
}
BENCHMARK(OrbitLinesFrame)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
