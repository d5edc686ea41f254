// The interface canvas: 1,000 rectangles (panels of images in layout
// groups, some masked, some in faded groups) with 200 texts, at the scale
// factor of the argument in thousandths (0.735: a 1280 x 720 window; 2.2:
// a 2160p screen or the interface-size setting, where texts are rasterised
// at 2.2 times their size). Layout and
// batching after one value changed and in a frame where nothing changed,
// through the recording null device (a whole RenderFrame: the canvas's
// change check, its overlay pass and the device's recording); and the same
// canvas drawn by the GL backend at 1280 x 720 offscreen (Mesa's software
// renderer on a machine without a GPU), waiting for the GPU with a
// one-pixel read-back, against the same frame without the canvas.
// Allocations per frame count the whole frame (the recording device too).
// And the program's main scene at 1280 x 720 through the same GL backend,
// the scene view open, with its interface canvas and with that canvas
// switched off: the median frame of a run (step, draw and read-back).

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3UIControl.h"
#include "apps/caelix/ProgramComponents.h"
#include "bench/AllocationCounter.h"
#include "bench/MainSceneLoad.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectMask.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/gfx/null/NullGfxDevice.h"
#include "platform/host/GlWindow.h"
#include "platform/host/Host.h"
#include "platform/storage/PackedData.h"
#include "platform/text/TextComponent.h"
#include "testing/TestHost.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Plat;

constexpr int kPanels = 50;
constexpr int kRowsPerPanel = 4;
constexpr int kImagesPerRow = 3;
constexpr int kTextsPerPanel = 4;

// Builds the canvas under a new root; returns a rectangle to move.
RectTransform* BuildCanvas(Canvas*& canvasOut, TextureHandle texture, float scale = 0.735f)
{
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    canvasOut = root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>()->scaleFactor(scale);
    RectTransform* moved = nullptr;
    const char* words[4] = {"Mercury 0.387 AU", "Venus", "Earth 1.000 AU", "Jupiter and its moons"};
    for (int p = 0; p < kPanels; ++p) {
        SceneObject* panel = SceneObject::Create("Panel" + std::to_string(p), root);
        auto* rt = panel->AddComponent<RectTransform>();
        rt->anchoredPosition({static_cast<float>((p % 10) * 170 - 850), static_cast<float>((p / 10) * 200 - 450)});
        rt->sizeDelta({160.0f, 190.0f});
        panel->AddComponent<Image>()->color({0.04f, 0.06f, 0.13f, 0.72f});
        panel->AddComponent<VerticalLayoutGroup>()->spacing(4.0f);
        if (p % 5 == 0) panel->AddComponent<RectMask>();
        if (p % 7 == 0) panel->AddComponent<CanvasGroup>()->alpha(0.5f);
        if (!moved) moved = rt;
        for (int r = 0; r < kRowsPerPanel; ++r) {
            SceneObject* row = SceneObject::Create("Row", panel);
            row->AddComponent<RectTransform>();
            row->AddComponent<HorizontalLayoutGroup>();
            for (int i = 0; i < kImagesPerRow; ++i) {
                SceneObject* icon = SceneObject::Create("Icon", row);
                icon->AddComponent<RectTransform>();
                auto* image = icon->AddComponent<Image>();
                if (i == 1) image->sprite(Sprite::Whole(texture, 8, 8));
            }
            if (r < kTextsPerPanel) {
                SceneObject* label = SceneObject::Create("Label", row);
                label->AddComponent<RectTransform>();
                auto* text = label->AddComponent<TextComponent>();
                text->fontSize(18.0f);
                text->text(words[(p + r) % 4]);
            }
        }
        // 1 panel + 4 rows + 12 icons + 4 labels: 21 rectangles a panel,
        // 1,050 in all with 200 texts.
    }
    return moved;
}

void CanvasNull(benchmark::State& state, bool changing)
{
    Log::SetStderrEnabled(false);
    NullGfxDevice device;
    GfxDevice* previous = GfxDevice::SetCurrent(&device);
    Screen::SetResolution(1280, 720);
    {
        Scene scene;
        Scene* previousScene = Scene::SetCurrent(&scene);
        TextureDesc desc;
        desc.width = desc.height = 8;
        const TextureHandle texture = device.CreateTexture(desc, {});
        Canvas* canvas = nullptr;
        RectTransform* moved = BuildCanvas(canvas, texture, static_cast<float>(state.range(0)) / 1000.0f);
        canvas->LayoutIfChanged();
        Graphics::RenderFrame(scene);
        // One value changes in every frame: a panel steps one unit right and
        // back, so every frame lays out the same tree.
        const Vector2 at = moved->anchoredPosition();
        bool shifted = false;
        const long long allocationsBefore = CaelixBench::AllocationCount();
        for (auto _ : state) {
            if (changing) {
                shifted = !shifted;
                moved->anchoredPosition({at.x + (shifted ? 1.0f : 0.0f), at.y});
            }
            canvas->LayoutIfChanged();
            Graphics::RenderFrame(scene);
        }
        state.counters["allocs/frame"] = static_cast<double>(CaelixBench::AllocationCount() - allocationsBefore) /
                                         static_cast<double>(state.iterations());
        state.counters["nodes"] = static_cast<double>(canvas->nodeCount());
        state.counters["quads"] = static_cast<double>(canvas->quadCount());
        state.counters["draws"] = static_cast<double>(canvas->drawCount());
        scene.DestroyAll(false);
        Scene::SetCurrent(previousScene);
    }
    GfxDevice::SetCurrent(previous);
}

void BM_CanvasChangedNull(benchmark::State& state) { CanvasNull(state, true); }
void BM_CanvasSteadyNull(benchmark::State& state) { CanvasNull(state, false); }

void CanvasGl(benchmark::State& state, bool withCanvas)
{
    Log::SetStderrEnabled(false);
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
    if (!device) {
        state.SkipWithError("no GL device");
        return;
    }
    GfxDevice* previous = GfxDevice::SetCurrent(device.get());
    Screen::SetResolution(1280, 720);
    {
        Scene scene;
        Scene* previousScene = Scene::SetCurrent(&scene);
        auto* camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        TextureDesc desc;
        desc.width = desc.height = 8;
        std::vector<std::uint8_t> pixels(8 * 8 * 4, 200);
        const TextureHandle texture = device->CreateTexture(desc, pixels);
        Canvas* canvas = nullptr;
        if (withCanvas) BuildCanvas(canvas, texture, static_cast<float>(state.range(0)) / 1000.0f);
        std::vector<std::uint8_t> pixel;
        Graphics::RenderFrame(scene);
        for (auto _ : state) {
            Graphics::RenderFrame(scene);
            device->ReadPixels(640, 360, 1, 1, pixel);
            benchmark::DoNotOptimize(pixel.data());
        }
        if (canvas) state.counters["draws"] = static_cast<double>(canvas->drawCount());
        scene.DestroyAll(false);
        device->DestroyTexture(texture);
        Scene::SetCurrent(previousScene);
    }
    GfxDevice::SetCurrent(previous);
}

void BM_CanvasGlFrame(benchmark::State& state) { CanvasGl(state, true); }
void BM_CanvasGlFrameWithoutCanvas(benchmark::State& state) { CanvasGl(state, false); }

// The main scene as the program runs it offscreen, 1280 x 720; frames after
// the first kWarmFrames are timed, each ending with a one-pixel read-back.
// With `canvasAlone`, after each timed frame the canvas is drawn again on its
// own over a cleared screen, against the cleared screen without it: the time
// is the median difference, the canvas's own draw in the program.
void MainSceneGl(benchmark::State& state, bool withCanvas, bool canvasAlone = false)
{
    constexpr int kWarmFrames = 60;
    constexpr int kTimedFrames = 120;
    Log::SetStderrEnabled(false);
    PackedData::SetRoots(PackedData::BuildRoots());
    BenchKit::UseBuiltCatalogues();
    std::ifstream in(std::string(CAELIX_SOURCE_DIR) + "/content/scenes/main.json");
    std::stringstream sceneText;
    sceneText << in.rdbuf();
    std::vector<double> frames;
    frames.reserve(kTimedFrames);
    double quads = 0.0, draws = 0.0, nodes = 0.0, rebuilds = 0.0, rebuildsBefore = 0.0;
    for (auto _ : state) {
        frames.clear();
        Testing::TestHost host;
        Caelix::Program::RegisterEverything(host.registry(), host.templates());
        bool loaded = false;
        Caelix::SKV3::SKV3Engine* engine = nullptr;
        Canvas* canvas = nullptr;
        std::vector<std::uint8_t> pixel;
        auto last = std::chrono::steady_clock::now();
        HostOptions o;
        o.width = 1280;
        o.height = 720;
        o.frameCount = kWarmFrames + kTimedFrames;
        o.mode = HostMode::Offscreen;
        o.scene = &host.scene();
        o.onStart = [&](Scene&) {
            loaded = host.LoadSceneText(sceneText.str());
            SceneObject* e = loaded ? host.scene().Find("Main/Engine") : nullptr;
            engine = e ? e->GetComponent<Caelix::SKV3::SKV3Engine>() : nullptr;
            SceneObject* c = loaded ? host.scene().Find("Main/Canvas") : nullptr;
            canvas = c ? c->GetComponent<Canvas>() : nullptr;
        };
        o.onFrame = [&](Scene&, int) {
            if (!withCanvas && engine && engine->ui) engine->ui->sceneObject().SetActive(false);
            return loaded && engine && canvas;
        };
        o.onFrameDrawn = [&](Scene&, int frame) {
            auto* gl = dynamic_cast<GlDevice*>(GfxDevice::Current());
            if (gl) gl->ReadPixels(640, 360, 1, 1, pixel);
            if (frame == kWarmFrames && canvas) rebuildsBefore = static_cast<double>(canvas->rebuildCount());
            if (frame == kWarmFrames + kTimedFrames - 1 && canvas)
                rebuilds = static_cast<double>(canvas->rebuildCount()) - rebuildsBefore;
            if (frame == kWarmFrames && canvas) {
                quads = static_cast<double>(canvas->quadCount());
                draws = static_cast<double>(canvas->drawCount());
                nodes = static_cast<double>(canvas->nodeCount());
            }
            if (canvasAlone && gl && canvas && frame >= kWarmFrames) {
                CameraPass clear;
                clear.clearFlags = CameraClearFlags::SolidColor;
                clear.pixelRect = {0.0f, 0.0f, 1280.0f, 720.0f};
                double t[2];
                for (int k = 0; k < 2; ++k) {
                    const auto start = std::chrono::steady_clock::now();
                    gl->BeginFrame(1280, 720);
                    gl->BeginCamera(clear);
                    gl->EndCamera();
                    if (k == 1) canvas->DrawOverlay(*gl);
                    gl->EndFrame();
                    gl->ReadPixels(640, 360, 1, 1, pixel);
                    t[k] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                }
                frames.push_back(t[1] - t[0]);
                return;
            }
            const auto now = std::chrono::steady_clock::now();
            if (frame >= kWarmFrames) frames.push_back(std::chrono::duration<double>(now - last).count());
            last = now;
        };
        o.onStop = [](Scene& s) { s.DestroyAll(false); };
        if (Host::Run(o, nullptr) != 0 || !loaded || frames.empty()) {
            state.SkipWithError("no offscreen context, or the main scene did not load");
            break;
        }
        std::sort(frames.begin(), frames.end());
        state.SetIterationTime(frames[frames.size() / 2]);
    }
    if (withCanvas) {
        state.counters["quads"] = quads;
        state.counters["draws"] = draws;
        state.counters["nodes"] = nodes;
        state.counters["rebuilds"] = rebuilds;
    }
    PackedData::SetRoot({});
}

void BM_MainSceneGlFrame(benchmark::State& state) { MainSceneGl(state, true); }
void BM_MainSceneGlFrameWithoutCanvas(benchmark::State& state) { MainSceneGl(state, false); }
void BM_MainSceneCanvasAlone(benchmark::State& state) { MainSceneGl(state, true, true); }

BENCHMARK(BM_CanvasChangedNull)->Unit(benchmark::kMicrosecond)->Arg(735)->Arg(2200);
BENCHMARK(BM_CanvasSteadyNull)->Unit(benchmark::kMicrosecond)->Arg(735)->Arg(2200);
BENCHMARK(BM_CanvasGlFrame)->Unit(benchmark::kMillisecond)->Arg(735)->Arg(2200);
BENCHMARK(BM_CanvasGlFrameWithoutCanvas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainSceneGlFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_MainSceneGlFrameWithoutCanvas)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_MainSceneCanvasAlone)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
