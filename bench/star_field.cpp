// The star field per frame: the cull over the sectors and the mesh fill of a
// catalogue of 100,000 stars, camera inside the catalogue (target: under
// 0.3 ms on one core); and an offscreen GL frame at 1280 x 720 drawing the
// whole budget of 16,250 star sprites, uploaded every frame (target: 60
// frames a second; Mesa's software renderer takes LP_NUM_THREADS threads).

#include "engine/ViewCamera.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/host/GlWindow.h"
#include "sky/StarsCatalogueFile.h"
#include "sky/StarsControl.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using Caelix::Stars::StarsControl;

void FillCatalogue(Caelix::Stars::StarsData& data, int n)
{
    // Star counts thin out with distance as in the catalogue: many near, few far.
    std::mt19937 rng(11);
    std::normal_distribution<float> g(0.0f, 1.0f);
    std::exponential_distribution<float> r(1.0f / 60.0f);
    std::uniform_real_distribution<float> mag(-5.0f, 9.0f);
    for (int i = 0; i < n; ++i) {
        Plat::Vector3 d{g(rng), g(rng), g(rng)};
        d = d.normalized() * r(rng);
        data.starPositions.push_back(d);
        data.starAbsMags.push_back(mag(rng));
        data.starColorIndices.push_back(0.5f);
    }
}

void Run(benchmark::State& state, bool fill)
{
    Plat::Log::SetStderrEnabled(false);
    StarsControl stars;
    FillCatalogue(stars.data, 100000);
    Caelix::View::Camera camera{nullptr};
    camera.CheckUpdateResolution(1280.0f, 720.0f);
    camera.SetFOVAndCenterPoint(60.0f, Plat::Vector2{0.0f, 0.0f});
    StarsControl::CullInput in;
    in.camera = &camera;
    stars.Init();
    float angle = 0.0f;
    for (auto _ : state) {
        // The camera turns a little every frame.
        angle += 0.5f;
        in.viewSpace16 = Plat::Matrix4x4::Rotate(Plat::Quaternion::Euler(0.0f, angle, 0.0f));
        stars.AttachToView(in);
        if (fill) benchmark::DoNotOptimize(stars.FinalizeView(1.0f, {}));
    }
    state.counters["drawn"] = static_cast<double>(stars.drawnCount());
    // The stars the last cull tested one by one (those of visible sectors).
    int walked = 0;
    for (const StarsControl::Sector& s : stars.sectors) walked += s.visible ? s.starsCount : 0;
    state.counters["walked"] = static_cast<double>(walked);
    state.counters["sectors"] = static_cast<double>(stars.sectors.size());
}

void StarFieldCullAndFill(benchmark::State& state) { Run(state, true); }
BENCHMARK(StarFieldCullAndFill)->Unit(benchmark::kMicrosecond);
// The cull alone.
void StarFieldCull(benchmark::State& state) { Run(state, false); }
BENCHMARK(StarFieldCull)->Unit(benchmark::kMicrosecond);

// One frame per iteration: the cull and fill of `stars` (already loaded),
// the mesh uploaded and drawn at 1280 x 720, a one-pixel read-back.
void RunGlFrame(benchmark::State& state, StarsControl& stars)
{
    Plat::Log::SetStderrEnabled(false);
    Plat::GlWindow::Options o;
    o.width = 1280;
    o.height = 720;
    o.mode = Plat::HostMode::Offscreen;
    auto window = Plat::GlWindow::Open(o);
    auto device = window ? Plat::GlDevice::Create() : nullptr;
    if (!device) {
        state.SkipWithError("no GL context");
        return;
    }
    Plat::GfxDevice* previousDevice = Plat::GfxDevice::SetCurrent(device.get());
    Plat::Screen::SetResolution(1280, 720);
    {
        Plat::Scene scene;
        Plat::Scene* previousScene = Plat::Scene::SetCurrent(&scene);
        Plat::Camera* camera = Plat::SceneObject::Create("Camera")->AddComponent<Plat::Camera>();
        camera->clearFlags = Plat::CameraClearFlags::SolidColor;
        camera->nearClipPlane(0.01f);
        camera->farClipPlane(1e5f);

        Caelix::View::Camera cull{nullptr};
        cull.CheckUpdateResolution(1280.0f, 720.0f);
        cull.SetFOVAndCenterPoint(60.0f, Plat::Vector2{0.0f, 0.0f});
        StarsControl::CullInput in;
        in.camera = &cull;
        stars.AttachToView(in);
        stars.FinalizeView(1.0f, {});

        Plat::TextureDesc desc;
        desc.width = desc.height = 256;
        desc.mipmaps = true;
        desc.filter = Plat::FilterMode::Trilinear;
        const Plat::TextureHandle atlas = device->CreateTexture(desc, StarsControl::MakeAtlasPixels(256));
        const Plat::MaterialHandle material = device->CreateMaterial(Plat::BuiltinShaders::kStarSprite);
        device->SetTexture(material, Plat::Shader::PropertyToID("_MainTex"), atlas);
        device->SetColor(material, Plat::Shader::PropertyToID("_TintColor"), Plat::Color{1.0f, 1.0f, 1.0f, 1.0f});
        const Plat::MeshHandle mesh = device->CreateMesh(stars.meshData());
        std::vector<std::uint8_t> pixel;
        for (auto _ : state) {
            device->UpdateMesh(mesh, stars.meshData());
            Plat::Graphics::DrawMesh(mesh, Plat::Matrix4x4::identity, material, 0);
            Plat::Graphics::RenderFrame(scene);
            device->ReadPixels(640, 360, 1, 1, pixel);
            benchmark::DoNotOptimize(pixel.data());
        }
        state.counters["sprites"] = static_cast<double>(stars.quadCount());
        device->DestroyMesh(mesh);
        device->DestroyMaterial(material);
        device->DestroyTexture(atlas);
        scene.DestroyAll(false);
        Plat::Scene::SetCurrent(previousScene);
    }
    Plat::GfxDevice::SetCurrent(previousDevice);
}
// The whole budget of 16,250 sprites: 300,000 stars of magnitudes spread
// evenly, so a third of the sprites drawn are of the brightest, largest kind.
void StarFieldGlFrame(benchmark::State& state)
{
    StarsControl stars;
    FillCatalogue(stars.data, 300000);
    RunGlFrame(state, stars);
}
BENCHMARK(StarFieldGlFrame)->Unit(benchmark::kMillisecond);

// The catalogue the program shows, seen from the Sun.
void StarFieldGlFrameCatalogue(benchmark::State& state)
{
    StarsControl stars;
    if (!Caelix::Stars::LoadStarsCatalogueFile(CAELIX_STAR_CATALOGUE, stars.data)) {
        state.SkipWithError("no star catalogue");
        return;
    }
    RunGlFrame(state, stars);
}
BENCHMARK(StarFieldGlFrameCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace
