// The program's offscreen run: the main scene stepped and rendered through
// OpenGL (Mesa's software renderer) at 1280 x 720 for 180 frames, each
// frame read back and written as a PNG file, as `bash scripts/run.sh` does
// without a display. The time is the whole run, files on disk; the target
// is under 6 s. The frame size and count are the arguments.

#include "apps/caelix/ProgramComponents.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/host/Host.h"
#include "platform/storage/PackedData.h"
#include "testing/TestHost.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string MainSceneText()
{
    std::ifstream in(std::string(CAELIX_SOURCE_DIR) + "/content/scenes/main.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_OffscreenRunWritingFrames(benchmark::State& state)
{
    Plat::Log::SetStderrEnabled(false);
    Plat::PackedData::SetRoots(Plat::PackedData::BuildRoots());
    const std::string scene = MainSceneText();
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "caelix-bench-frames";
    Plat::HostReport report;
    for (auto _ : state) {
        std::filesystem::remove_all(out);
        Plat::Testing::TestHost host;
        Caelix::Program::RegisterEverything(host.registry(), host.templates());
        bool loaded = false;
        Plat::HostOptions o;
        o.width = static_cast<int>(state.range(0));
        o.height = static_cast<int>(state.range(1));
        o.frameCount = static_cast<int>(state.range(2));
        o.mode = Plat::HostMode::Offscreen;
        o.outputFolder = out.string();
        o.scene = &host.scene();
        o.onStart = [&](Plat::Scene&) { loaded = host.LoadSceneText(scene); };
        o.onFrame = [&](Plat::Scene&, int) { return loaded; };
        o.onStop = [](Plat::Scene& s) { s.DestroyAll(false); };
        if (Plat::Host::Run(o, &report) != 0 || !loaded) {
            state.SkipWithError("no offscreen context, or the main scene did not load");
            break;
        }
    }
    state.counters["written"] = report.framesWritten;
    state.counters["lost"] = report.framesLost;
    std::filesystem::remove_all(out);
    Plat::PackedData::SetRoot({});
}
BENCHMARK(BM_OffscreenRunWritingFrames)
    ->ArgNames({"width", "height", "frames"})
    ->Args({1280, 720, 180})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
