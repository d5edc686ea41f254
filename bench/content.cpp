// Content loading costs: opening and decoding a 1024 px six-face body
// package on the worker threads, the main thread's time per frame while the
// package loader brings such a package in, and the texture converter's time
// for every body (first build).

#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/host/GlWindow.h"
#include "platform/storage/ContentPackage.h"
#include "platform/storage/PackageRequests.h"
#include "platform/storage/PackedData.h"
#include "startup/base/BundleLoader.h"
#include "startup/base/StartupBaseComponents.h"
#include "testing/TestHost.h"
#include "tools/textures/BodyTextureConverter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path TempDir(const char* name)
{
    const fs::path p =
        fs::temp_directory_path() / (std::string("caelix-bench-") + name + "-" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p;
}

// A 1024 px six-face package of JPEG faces with map-like detail.
fs::path MakeSixFacePackage(const fs::path& dir)
{
    const fs::path file = dir / "Bodies" / "linux_bench_1024.bundle";
    if (fs::exists(file)) return file;
    Plat::PackageImage map;
    map.width = 2048;
    map.height = 1024;
    map.rgba.resize(std::size_t{2048} * 1024 * 4);
    std::uint32_t seed = 12345;
    for (std::size_t i = 0; i < map.rgba.size(); i += 4) {
        seed = seed * 1664525u + 1013904223u;
        const auto x = static_cast<int>((i / 4) % 2048), y = static_cast<int>((i / 4) / 2048);
        map.rgba[i] = static_cast<std::uint8_t>((x * 3 + (seed >> 28)) & 255);
        map.rgba[i + 1] = static_cast<std::uint8_t>((y * 5 + (seed >> 27)) & 255);
        map.rgba[i + 2] = static_cast<std::uint8_t>(((x ^ y) + (seed >> 29)) & 255);
        map.rgba[i + 3] = 255;
    }
    Plat::ContentPackageWriter w;
    for (int f = 0; f < 6; ++f) {
        bool png = false;
        auto bytes = Caelix::Tools::Encode(Caelix::Tools::ProjectFace(map, f, 1024), png);
        const std::string name = "dif_1024_" + std::to_string(f);
        w.Add(name, Plat::PackageAssetType::Texture, name + ".jpg", std::move(bytes));
    }
    w.Write(file);
    return file;
}

void OpenAndDecode1024SixFacePackage(benchmark::State& state)
{
    const fs::path file = MakeSixFacePackage(TempDir("pkg"));
    for (auto _ : state) {
        auto open = Plat::PackageOpenRequest::Start(file);
        open->Wait();
        auto load = Plat::PackageLoadAllRequest::Start(open->package());
        load->Wait();
        if (load->assets().size() != 6) state.SkipWithError("package did not load");
        benchmark::DoNotOptimize(load->assets().data());
    }
}
BENCHMARK(OpenAndDecode1024SixFacePackage)->Unit(benchmark::kMillisecond)->UseRealTime();

// Frames of the app loop while one such package loads: the counters give the
// longest and the mean main-thread time of a frame, and the frames it took.
// With a device (OpenGL offscreen, the software renderer here) the textures'
// upload is counted: each frame ends waiting for the device (a one-pixel
// read-back), as a presented frame would.
void FramesWhileLoading(benchmark::State& state, Plat::GlDevice* device)
{
    const fs::path root = TempDir("packed");
    MakeSixFacePackage(root);
    double worst = 0.0, sum = 0.0;
    std::int64_t frames = 0, framesMax = 0;
    std::vector<std::uint8_t> pixel;
    // The context's first read-back sets the driver up (about 1.5 ms on the
    // software renderer): not a cost of loading.
    if (device) device->ReadPixels(0, 0, 1, 1, pixel);
    for (auto _ : state) {
        Plat::Testing::TestHost host;
        Plat::GfxDevice* previous = device ? Plat::GfxDevice::SetCurrent(device) : nullptr;
        Plat::PackedData::SetRoot(root);
        Caelix::RegisterStartupBaseComponents(host.registry());
        Caelix::RegisterStartupBaseTemplates(host.templates());
        BundleLoader* service = BundleLoader::Instance();
        service->Load("Bodies/linux_bench_1024.bundle", BundleLoader::BundleSource::Source::StreamingAssets, "bench",
                      nullptr);
        BundleLoader::Loader* l = service->GetLoader("Bodies/linux_bench_1024.bundle");
        std::int64_t framesThis = 0;
        while (!l->finished()) {
            const auto t0 = std::chrono::steady_clock::now();
            host.Step();
            if (device) device->ReadPixels(0, 0, 1, 1, pixel);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            worst = std::max(worst, ms);
            sum += ms;
            ++frames;
            ++framesThis;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the rest of a frame
        }
        framesMax = std::max(framesMax, framesThis);
        if (!l->loaded()) state.SkipWithError("package did not load");
        // The textures go on the device they were made on.
        l->assets.clear();
        Plat::PackedData::SetRoot({});
        if (device) Plat::GfxDevice::SetCurrent(previous);
    }
    state.counters["max_frame_ms"] = worst;
    state.counters["mean_frame_ms"] = frames ? sum / static_cast<double>(frames) : 0.0;
    state.counters["frames"] = static_cast<double>(framesMax);
}

void MainThreadFrameWhileLoading1024Package(benchmark::State& state) { FramesWhileLoading(state, nullptr); }
BENCHMARK(MainThreadFrameWhileLoading1024Package)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void MainThreadFrameWhileLoading1024PackageGl(benchmark::State& state)
{
    Plat::GlWindow::Options o;
    o.width = 64;
    o.height = 64;
    o.mode = Plat::HostMode::Offscreen;
    auto window = Plat::GlWindow::Open(o);
    if (!window) {
        state.SkipWithError("no GL context");
        return;
    }
    auto device = Plat::GlDevice::Create();
    if (!device) {
        state.SkipWithError("no GL device");
        return;
    }
    FramesWhileLoading(state, device.get());
}
BENCHMARK(MainThreadFrameWhileLoading1024PackageGl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Every body at the three resolutions from the installed maps, from scratch.
void ConvertAllBodies(benchmark::State& state)
{
    const auto bodies = Caelix::Tools::DefaultBodies("/usr/share");
    for (auto _ : state) {
        const fs::path out = TempDir("bodies");
        fs::remove_all(out);
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            for (std::size_t i; (i = next.fetch_add(1)) < bodies.size();) {
                Caelix::Tools::ConvertStats s;
                Caelix::Tools::ConvertBody(bodies[i], out, s);
            }
        };
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < std::clamp(std::thread::hardware_concurrency(), 1u, 8u); ++t) pool.emplace_back(work);
        for (auto& t : pool) t.join();
        fs::remove_all(out);
    }
}
BENCHMARK(ConvertAllBodies)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
