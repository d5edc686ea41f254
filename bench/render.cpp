// The renderers' per-frame work on the recording null device: sizing and
// tinting 500 distant-body quads by magnitude, and one render pass over 50
// cube-sphere models (six faces each) and their quads seen by one camera.

#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/base/MSpace.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/null/NullGfxDevice.h"
#include "render/ModelParticleQuad.h"
#include "render/ModelPlanetSphere.h"
#include "render/base/CubeSphereSource.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace Caelix;

// Gives a benchmark its own scene and null device, and puts the former ones back when it ends.
// Objects must be created while it lives, since the destructor clears the scene.
struct World {
    World()
    {
        Plat::Log::SetStderrEnabled(false);
        // Scene and device become current before any object is created, so components that ask for
        // them while being added get these.
        previousScene = Plat::Scene::SetCurrent(&scene);
        previousDevice = Plat::GfxDevice::SetCurrent(&device);
        scene.CreateObject("CubeSphereSource")->AddComponent<CubeSphereSource>();
        view = scene.CreateObject("View")->AddComponent<View>();
        view->camera().CheckUpdateResolution(1280.0f, 720.0f);
    }
    ~World()
    {
        // Objects go first, while their scene and device are still current; only then are the
        // former ones restored.
        scene.DestroyAll(false);
        Plat::GfxDevice::SetCurrent(previousDevice);
        Plat::Scene::SetCurrent(previousScene);
    }
    // Declared before the scene, so the device outlives it on destruction.
    Plat::NullGfxDevice device;
    Plat::Scene scene;
    Plat::Scene* previousScene = nullptr;
    Plat::GfxDevice* previousDevice = nullptr;
    // Belongs to its scene object; not valid after DestroyAll.
    View* view = nullptr;
};

void BM_QuadMagnitudeFinalize(benchmark::State& state)
{
    World w;
    std::vector<ModelParticleQuad*> quads;
    std::vector<MSpace> distances(500);
    for (int i = 0; i < 500; ++i) {
        auto* q = w.scene.CreateObject("Particle")->AddComponent<ModelParticleQuad>();
        q->textureType = ModelParticle::TextureType::Grid4x4;
        // Magnitudes rise in steps of 0.02 from -1.0 to 8.98; i = 100 gives 1.0.
        q->magnitude().absMag = -1.0f + 0.02f * static_cast<float>(i);
        // Uses the same exponent 16 that is passed to FinalizeTransform below; along z the
        // distances run from 1 to 500.
        distances[static_cast<std::size_t>(i)].space(16);
        distances[static_cast<std::size_t>(i)].SetVector(0.0f, 0.0f, 1.0f + static_cast<float>(i));
        quads.push_back(q);
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < quads.size(); ++i) {
            quads[i]->magnitude().FinalizeTransform(*quads[i], *w.view, distances[i], 16);
        }
        // The results stay in the quads and are not read here, so the compiler is made to treat
        // them as used.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_QuadMagnitudeFinalize);

void BM_RenderPassOfSpheresAndQuads(benchmark::State& state)
{
    World w;
    Plat::SceneObject* cameraObject = w.scene.CreateObject("Camera");
    // RenderFrame receives only the scene, so the camera has to be an object in it.
    cameraObject->AddComponent<Plat::Camera>();
    for (int i = 0; i < 50; ++i) {
        Plat::SceneObject* body = w.scene.CreateObject("Body");
        // Lays the bodies out in five rows of ten at z = 20. The integer division picks the row: i
        // = 37 gives x = 2 and y = 3.
        body->transform().position(Plat::Vector3(static_cast<float>(i % 10) - 5.0f, static_cast<float>(i / 10), 20.0f));
        auto* model = Plat::SceneObject::Create("Model", body)->AddComponent<ModelPlanetSphere>();
        (void)model;
        auto* quad = Plat::SceneObject::Create("Particle", body)->AddComponent<ModelParticleQuad>();
        // Done once per quad during setup, so the loop times the render pass and not this call.
        quad->FinalizeTransform(*w.view);
    }
    for (auto _ : state) {
        Plat::Graphics::RenderFrame(w.scene);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderPassOfSpheresAndQuads);

}  // namespace

// Defines main, so this file must not be linked with another one that does.
BENCHMARK_MAIN();
