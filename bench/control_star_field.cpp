// The Control front end's star field: the sprite sizes refilled after a
// camera move, for the default limit of 6,000 stars and for the whole
// catalogue of 112,000 (target: under 1 ms for 6,000 on one core); and still
// frames, which refill nothing (the "refills" counter stays 0).

#include "control/render/sky/StarsList.h"
#include "control/render/sky/StarsParticles.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "testing/TestHost.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace CaelixControl;

struct Sky {
    explicit Sky(int n)
    {
        Plat::Log::SetStderrEnabled(false);
        StarsList::ResetStatics();
        Plat::SceneObject* root = host.scene().CreateObject("Control");
        hub = root->AddComponent<Control>();
        Plat::SceneObject* camObject = host.scene().CreateObject("StarsCamera", root);
        camera = camObject->AddComponent<Plat::Camera>();
        camera->cullingMask = 1u << 8u;
        CameraControl* set = root->AddComponent<CameraControl>();
        set->CamerasBase = {camera};
        hub->camera = set;
        list = host.scene().CreateObject("Stars")->AddComponent<StarsList>();
        // Many near, few far, as in the catalogue.
        std::mt19937 rng(7);
        std::normal_distribution<float> g(0.0f, 1.0f);
        std::exponential_distribution<float> r(1.0f / 200.0f);
        std::uniform_real_distribution<float> mag(-5.0f, 12.0f);
        list->stars.resize(static_cast<std::size_t>(n));
        for (StarInfo& s : list->stars) {
            s.Pos3D = Plat::Vector3{g(rng), g(rng), g(rng)}.normalized() * r(rng);
            s.AMag = mag(rng);
            s.AMagP = StarInfo::CalcVMagP(s.AMag);
            s.ColorIndex = 0.6f;
        }
        list->Link();
        StarsList::LimitCountAuto().v(false);
        StarsList::LimitCount().v(n);
        Plat::SceneObject* object = host.scene().CreateObject("StarsParticles");
        object->layer(8);
        particles = object->AddComponent<StarsParticles>();
        host.Step(2);
    }
    ~Sky() { StarsList::ResetStatics(); }

    Plat::Testing::TestHost host;
    Control* hub = nullptr;
    Plat::Camera* camera = nullptr;
    StarsList* list = nullptr;
    StarsParticles* particles = nullptr;
};

void ControlStarParticlesRefillAfterCameraMove(benchmark::State& state)
{
    Sky sky(static_cast<int>(state.range(0)));
    float x = 1.0f;
    for (auto _ : state) {
        // The camera a little further each time: every size changes.
        x += 0.01f;
        sky.camera->transform().position({x, 0.5f, 0.0f});
        sky.particles->Redraw();
        benchmark::DoNotOptimize(sky.particles->meshData().uv.data());
    }
    state.counters["stars"] = static_cast<double>(sky.particles->particleCount());
}
BENCHMARK(ControlStarParticlesRefillAfterCameraMove)->Arg(6000)->Arg(112000)->Unit(benchmark::kMicrosecond);

void ControlStarParticlesStillFrame(benchmark::State& state)
{
    Sky sky(static_cast<int>(state.range(0)));
    const long long before = sky.particles->uploadCount();
    for (auto _ : state) sky.host.Step();
    state.counters["refills"] = static_cast<double>(sky.particles->uploadCount() - before);
}
BENCHMARK(ControlStarParticlesStillFrame)->Arg(6000)->Arg(112000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
