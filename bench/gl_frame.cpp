// Offscreen frame time of the GL backend at 1280 x 720: camera-facing
// additive quads, either batched in one mesh or one mesh per draw, plus a
// 1000-segment line. Each iteration renders one frame and waits for the GPU
// (a one-pixel read-back).

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/gfx/draw/CameraQuads.h"
#include "platform/gfx/draw/Line3D.h"
#include "platform/host/GlWindow.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace Plat;

// Shared body of both GL cases; range(0) is the number of quads, and batched decides whether they
// share one mesh or get one each. Window, device and scene are nested so that they go in reverse
// order: the scene's content first, then the device, and last the window with its context.
void GlFrame(benchmark::State& state, bool batched)
{
    const int quads = static_cast<int>(state.range(0));
    GlWindow::Options o;
    o.width = 1280;
    o.height = 720;
    o.mode = HostMode::Offscreen;
    auto window = GlWindow::Open(o);
    if (!window) {
        state.SkipWithError("no GL context");
        return;
    }
    auto device = GlDevice::Create();
    // Both early returns come before anything is made current, so there is nothing to restore.
    if (!device) {
        state.SkipWithError("no GL device");
        return;
    }
    GfxDevice* previousDevice = GfxDevice::SetCurrent(device.get());
    Screen::SetResolution(1280, 720);
    {
        Scene scene;
        Scene* previousScene = Scene::SetCurrent(&scene);
        SceneObject* cam = SceneObject::Create("Camera");
        cam->transform().position({0.0f, 0.0f, -30.0f});
        Camera* camera = cam->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;

        const MaterialHandle additive = device->CreateMaterial(BuiltinShaders::kAdditive);
        device->SetColor(additive, Shader::PropertyToID("_TintColor"), Color{0.3f, 0.3f, 0.3f, 1.0f});
        std::vector<MeshHandle> meshes;
        MeshData data;
        for (int i = 0; i < quads; ++i) {
            const float a = static_cast<float>(i) * 2.39996f;
            // The square root makes the covered area grow evenly with i, so the quads do not crowd
            // at the centre: of 1000 quads, number 250 sits at radius 10 and the last just under
            // 20. Height is squeezed to 0.6 of that, and depth cycles through 0 to 16.
            const float r = 20.0f * std::sqrt(static_cast<float>(i) / static_cast<float>(quads));
            const Vector3 p{r * std::cos(a), 0.6f * r * std::sin(a), static_cast<float>(i % 17)};
            // Unbatched, the data is emptied before each append, so each mesh holds a single quad.
            // Batched, it keeps growing and becomes one mesh after the loop.
            if (!batched) CameraQuads::Clear(data);
            CameraQuads::Append(data, p, {0.8f, 0.8f}, Color{1.0f, 0.8f, 0.5f, 1.0f});
            if (!batched) meshes.push_back(device->CreateMesh(data));
        }
        if (batched) meshes.push_back(device->CreateMesh(data));

        const MaterialHandle lineMat = device->CreateMaterial(BuiltinShaders::kLine);
        std::vector<Vector3> ring;
        // The bound is inclusive: 1001 points make 1000 segments, and the last point falls on the
        // first, up to rounding, which closes the ring.
        for (int i = 0; i <= 1000; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 1000.0f;
            ring.push_back({18.0f * std::cos(a), 10.0f * std::sin(a), 5.0f});
        }
        auto line = std::make_unique<Line3D>("Ring", ring, 2.5f, Line3D::LineType::Continuous);
        line->material = lineMat;

        std::vector<std::uint8_t> pixel;
        for (auto _ : state) {
            // The draws are issued anew in every iteration, ahead of the RenderFrame call that
            // renders the scene.
            for (MeshHandle m : meshes) Graphics::DrawMesh(m, Matrix4x4::identity, additive, 0);
            line->Draw3D();
            Graphics::RenderFrame(scene);
            // Reads the middle pixel of the 1280 x 720 picture. Without it an iteration could end
            // with GPU work still queued, and the time would mostly be that of issuing commands.
            device->ReadPixels(640, 360, 1, 1, pixel);
            benchmark::DoNotOptimize(pixel.data());
        }
        state.counters["quads"] = static_cast<double>(quads);
        // One more than the meshes, for the line: 2 when batched, 1001 or 4001 with a mesh per
        // quad.
        state.counters["draws"] = static_cast<double>(meshes.size() + 1);

        // The line goes before the material it uses, and meshes and materials are released while
        // their device still exists and is current.
        line.reset();
        for (MeshHandle m : meshes) device->DestroyMesh(m);
        device->DestroyMaterial(additive);
        device->DestroyMaterial(lineMat);
        scene.DestroyAll(false);
        Scene::SetCurrent(previousScene);
    }
    // The device is destroyed when the function returns, so the current pointer must leave it
    // before then.
    GfxDevice::SetCurrent(previousDevice);
}

void BM_GlFrameBatchedQuads(benchmark::State& state) { GlFrame(state, true); }
void BM_GlFrameQuadPerDraw(benchmark::State& state) { GlFrame(state, false); }

// Both cases run with the same quad counts, so their times differ by how the quads are split into
// draws.
BENCHMARK(BM_GlFrameBatchedQuads)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlFrameQuadPerDraw)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
