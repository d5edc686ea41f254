// The device memory and the sending time of a body's six 1024 x 1024 colour
// faces on the GL backend, offscreen: each iteration sends the six faces
// band by band as the loader does (ContentTexture, mip chains included) and
// drops them; the time is the main thread's. The counter device_MiB is what
// the driver holds for them once sent: kept whole (as RGBA, arg 0; the faces
// are named as normal maps, which stay whole), compact with the driver
// compressing the rows it is given (arg 1), or compact with the blocks made
// beforehand, as the loading threads make them (arg 2, not timed).

#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/host/GlWindow.h"
#include "platform/storage/ContentPackage.h"
#include "startup/content/CompactMap.h"
#include "startup/content/ContentTexture.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Plat;

// A face with some detail: bands of colour and a fine ripple.
PackageImage Face(int side, int index)
{
    PackageImage image;
    image.width = image.height = side;
    image.rgba.resize(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(side) +
                                           static_cast<std::size_t>(x)) *
                                          4];
            const float band = 0.5f + 0.5f * std::sin(static_cast<float>(y) * 0.02f + static_cast<float>(index));
            const float ripple = 0.5f + 0.5f * std::sin(static_cast<float>(x * 7 + y * 3) * 0.05f);
            p[0] = static_cast<std::uint8_t>(60.0f + 180.0f * band);
            p[1] = static_cast<std::uint8_t>(40.0f + 120.0f * band * ripple);
            p[2] = static_cast<std::uint8_t>(30.0f + 90.0f * ripple);
            p[3] = 255;
        }
    }
    return image;
}

void BM_BodyFacesOnTheDevice(benchmark::State& state)
{
    const bool compact = state.range(0) != 0;
    const bool encoded = state.range(0) == 2;
    GlWindow::Options o;
    o.width = 64;
    o.height = 64;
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
    std::vector<PackageImage> faces;
    for (int i = 0; i < 6; ++i) {
        faces.push_back(Face(1024, i));
        // As a package's maps come: their levels made on the loading threads.
        MakeMipLevels(faces.back());
    }
    const std::size_t base = device->textureBytes();
    std::size_t held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<PackageImage> copies = faces;
        if (encoded) {
            for (int i = 0; i < 6; ++i)
                Caelix::EncodeCompactMap("dif_1024_" + std::to_string(i), copies[static_cast<std::size_t>(i)]);
        }
        state.ResumeTiming();
        std::vector<Caelix::ContentTexturePtr> sent;
        for (int i = 0; i < 6; ++i) {
            const std::string name = std::string(compact ? "dif" : "nrm") + "_1024_" + std::to_string(i);
            sent.push_back(Caelix::ContentTexture::CreateSliced(name, std::move(copies[static_cast<std::size_t>(i)])));
            while (!sent.back()->UploadNextSlice()) {
            }
        }
        held = device->textureBytes() - base;
        sent.clear();
    }
    state.counters["device_MiB"] = static_cast<double>(held) / (1024.0 * 1024.0);
    state.counters["maps"] = 6;
    GfxDevice::SetCurrent(previous);
}

// The loading threads' share: one 1024 x 1024 face and its levels encoded
// into blocks (one thread).
void BM_EncodeOneFace(benchmark::State& state)
{
    PackageImage face = Face(1024, 0);
    MakeMipLevels(face);
    for (auto _ : state) {
        state.PauseTiming();
        PackageImage copy = face;
        state.ResumeTiming();
        benchmark::DoNotOptimize(Caelix::EncodeCompactMap("dif_1024_0", copy));
    }
}

BENCHMARK(BM_EncodeOneFace)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_BodyFacesOnTheDevice)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
