// The Control scene's change-driven redraw: whole frames of a hub with its
// camera set of 8 base cameras and N change-driven objects spread over the
// cameras' layers. Targets:
//   - still cameras and still objects: no redraw after the first frame
//     (counter redraws_after_first is 0) and no allocation per frame;
//   - the after-updates pass alone (the camera set's change list, then every
//     object's change test and redraw) costs the same per object from 50 to
//     500 objects: the per-object times (1 / items_per_second) are within
//     1.5x of each other, with still cameras and with one camera moving every
//     frame. The whole-frame benchmarks add the host's fixed frame cost.

#include "bench/AllocationCounter.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/ObjectViewUpdater.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "testing/TestHost.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace CaelixControl;

constexpr int kCameras = 8;
constexpr int kFirstLayer = 8;

// A change-driven object whose redraw is only counted.
class Counted : public ObjectViewUpdater {};

struct ControlScene {
    explicit ControlScene(Plat::Testing::TestHost& host, int objects)
    {
        Plat::SceneObject* root = host.scene().CreateObject("Control");
        hub = root->AddComponent<Control>();
        for (int i = 0; i < kCameras; ++i) {
            Plat::SceneObject* object = host.scene().CreateObject("Camera" + std::to_string(i), root);
            Plat::Camera* camera = object->AddComponent<Plat::Camera>();
            camera->cullingMask = 1u << static_cast<unsigned>(kFirstLayer + i);
            cameras.push_back(camera);
        }
        set = root->AddComponent<CameraControl>();
        set->CamerasBase.assign(cameras.begin(), cameras.end());
        hub->camera = set;
        for (int i = 0; i < objects; ++i) {
            Plat::SceneObject* object = host.scene().CreateObject("Object" + std::to_string(i));
            object->layer(kFirstLayer + i % kCameras);
            object->transform().position({static_cast<float>(i), 0.0f, 10.0f});
            updaters.push_back(object->AddComponent<Counted>());
        }
    }
    long long Redraws() const
    {
        long long n = 0;
        for (const Counted* u : updaters) n += u->redrawCount();
        return n;
    }
    Control* hub = nullptr;
    CameraControl* set = nullptr;
    std::vector<Plat::Camera*> cameras;
    std::vector<Counted*> updaters;
};

void StillFrames(benchmark::State& state)
{
    Plat::Log::SetStderrEnabled(false);
    Plat::Testing::TestHost host;
    const int objects = static_cast<int>(state.range(0));
    ControlScene scene(host, objects);
    host.Step();  // the first frame draws everything once
    const long long first = scene.Redraws();
    host.Step(3);
    const long long allocationsBefore = CaelixBench::AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        host.Step();
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(CaelixBench::AllocationCount() - allocationsBefore) / static_cast<double>(frames);
    state.counters["first_frame_redraws"] = static_cast<double>(first);
    state.counters["redraws_after_first"] = static_cast<double>(scene.Redraws() - first);
    state.SetItemsProcessed(state.iterations() * objects);
}

void OneCameraMoving(benchmark::State& state)
{
    Plat::Log::SetStderrEnabled(false);
    Plat::Testing::TestHost host;
    const int objects = static_cast<int>(state.range(0));
    ControlScene scene(host, objects);
    host.Step(2);
    const long long before = scene.Redraws();
    Plat::Transform& moving = scene.cameras[0]->transform();
    float x = 0.0f;
    long long frames = 0;
    for (auto _ : state) {
        x += 0.01f;
        moving.localPosition({x, 0.0f, 0.0f});
        host.Step();
        ++frames;
    }
    // One in eight objects sees the moving camera: it redraws every frame.
    state.counters["redraws_per_frame"] =
        static_cast<double>(scene.Redraws() - before) / static_cast<double>(frames);
    state.SetItemsProcessed(state.iterations() * objects);
}

// Only the after-updates steps of a frame: the camera set's, then every
// object's, as the scene runs them.
void AfterUpdatesPass(benchmark::State& state)
{
    Plat::Log::SetStderrEnabled(false);
    Plat::Testing::TestHost host;
    const int objects = static_cast<int>(state.range(0));
    const bool moving = state.range(1) != 0;
    ControlScene scene(host, objects);
    host.Step(2);
    Plat::Transform& camera = scene.cameras[0]->transform();
    float x = 0.0f;
    const long long before = scene.Redraws();
    long long frames = 0;
    for (auto _ : state) {
        if (moving) {
            x += 0.01f;
            camera.localPosition({x, 0.0f, 0.0f});
        }
        Plat::Time::Advance(Plat::Testing::TestHost::kFrameSeconds);
        scene.set->FrameUpdate();
        for (Counted* u : scene.updaters) u->AfterUpdates();
        ++frames;
    }
    state.counters["redraws_per_frame"] = static_cast<double>(scene.Redraws() - before) / static_cast<double>(frames);
    state.SetItemsProcessed(state.iterations() * objects);
}

BENCHMARK(StillFrames)->Arg(50)->Arg(500);
BENCHMARK(AfterUpdatesPass)->Args({50, 0})->Args({500, 0})->Args({50, 1})->Args({500, 1});
BENCHMARK(OneCameraMoving)->Arg(50)->Arg(500);

}  // namespace
