// The frame time of the stereo edition while the head turns: the main scene
// with the stereo edition built on it (as the program starts it with
// --edition VR), drawn offscreen through OpenGL (Mesa's software renderer)
// at 1280 x 720. Argument headset 1: the headset mode, the head turning one
// degree a frame (both eyes drawn); 0: the phone-held mode, the view turning
// one degree a frame (one view), the picture a drag turns. Argument point:
// the viewpoint (2 the solar system, 5 the Apollo 11 site, whose ground
// casts shadows). Each iteration is one frame, stepped, drawn and read back
// (a whole picture, as the offscreen host reads each frame); the frames of
// the first two seconds at the viewpoint are left out. The time is each
// frame's own; fps their mean rate.
//
// BM_MainFrontEndDragFrame is the yardstick: the main front end (the same
// scene started as the default edition, its own start view), its view
// turned one degree a frame as a drag turns it, stepped, drawn and read back
// the same way. Run the three side by side, alternating, to compare them on
// one machine's load:
//   for i in 1 2 3; do for f in 'headset:1/point:2' 'headset:0/point:2' MainFrontEnd; do
//     bench_vr_head_turn --benchmark_filter="$f"; done; done
// CAELIX_BENCH_PNG=DIR writes each case's last measured frame there (to see
// what was measured).

#include "app/shell/SKV3Engine.h"
#include "apps/caelix/ProgramComponents.h"
#include "bench/MainSceneLoad.h"
#include "engine/CaelixBundleExternal.h"
#include "engine/View.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/gfx/draw/ImageFile.h"
#include "platform/host/Host.h"
#include "platform/math/Quaternion.h"
#include "platform/storage/PackedData.h"
#include "platform/xr/XRDisplay.h"
#include "startup/CachedBundleLoader.h"
#include "startup/base/ProjectSwitcher.h"
#include "testing/TestHost.h"
#include "vr/content/VRPoints.h"
#include "vr/engine/VREngine.h"
#include "vr/engine/VRScene.h"
#include "vr/ui/VRUIBlackScreen.h"
#include "vr/ui/VRUIButton.h"
#include "vr/ui/VRUIControl.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Type = Caelix::VR::VRPoints::VRPointType;
using Clock = std::chrono::steady_clock;

// Frames measured after the viewpoint shows and settles.
constexpr int kSettleFrames = 120;
constexpr int kMeasuredFrames = 240;

// The last measured frame to DIR/NAME.png when CAELIX_BENCH_PNG names DIR.
void KeepLastFrame(const std::string& name, const Plat::ImageData& pixels, std::size_t measured)
{
    const char* dir = std::getenv("CAELIX_BENCH_PNG");
    if (!dir || !*dir || measured + 1 != static_cast<std::size_t>(kMeasuredFrames)) return;
    Plat::ImageFile::WritePng(std::string(dir) + "/" + name + ".png", pixels.width, pixels.height, pixels.rgba);
}

// Hands the measured frames to the benchmark as its iterations' times, with
// their mean rate as "fps".
void ReportFrames(benchmark::State& state, const std::vector<double>& seconds)
{
    std::size_t i = 0;
    for (auto _ : state) {
        state.SetIterationTime(seconds[i % seconds.size()]);
        ++i;
    }
    double sum = 0.0;
    for (double s : seconds) sum += s;
    state.counters["fps"] = static_cast<double>(seconds.size()) / sum;
}

void BM_VRHeadTurnFrame(benchmark::State& state)
{
    const bool headset = state.range(0) != 0;
    Plat::Log::SetStderrEnabled(false);
    Plat::PackedData::SetRoots(Plat::PackedData::BuildRoots());
    BenchKit::UseBuiltCatalogues();
    std::vector<double> seconds;
    {
        Plat::Testing::TestHost host;
        Caelix::Program::RegisterEverything(host.registry(), host.templates());
        Caelix::Program::LoadProgramTerms(std::string(CAELIX_SOURCE_DIR) + "/content");
        std::ifstream in(std::string(CAELIX_SOURCE_DIR) + "/content/scenes/main.json");
        std::stringstream text;
        text << in.rdbuf();
        Caelix::CachedBundleLoader loader;
        Caelix::CaelixBundleExternal::loader = &loader;
        Plat::XRDisplay::Reset();
        Caelix::VR::UI::VRUIButton::ResetShared();
        Caelix::ProjectSwitcher::StartProject() = Caelix::ProjectSwitcher::Project::VR;
        auto& choice = Caelix::VR::VREngine::StartChoice();
        choice = {};
        choice.mode = headset ? Caelix::VR::VRStartChoice::Mode::Stereo : Caelix::VR::VRStartChoice::Mode::Phone;
        choice.point = static_cast<Type>(state.range(1));
        float yaw = 0.0f;
        Plat::XRDisplay::SetPoseSource([&yaw] { return Plat::Quaternion::Euler(0.0f, yaw, 0.0f); });

        Caelix::VR::VREngine* vr = nullptr;
        bool loaded = false;
        int settled = 0;
        Clock::time_point last;
        Plat::HostOptions o;
        o.width = 1280;
        o.height = 720;
        o.mode = Plat::HostMode::Offscreen;
        o.frameCount = 20000;
        o.scene = &host.scene();
        o.onStart = [&](Plat::Scene& s) {
            loaded = host.LoadSceneText(text.str());
            if (loaded) vr = Caelix::VR::BuildVREdition(s);
        };
        o.onFrame = [&](Plat::Scene&, int) {
            loader.WaitAll();
            if (!loaded || !vr) return false;
            Caelix::VR::VRPoints* p = vr->points.get();
            Caelix::VR::UI::VRUIControl* u = vr->ui.get();
            const bool shown = p->pointType == choice.point && p->pointTypePending == Type::None &&
                               u->uiBlackScreen->opacity() == 0.0f;
            if (!shown) return true;
            // The screens stay closed: the picture alone.
            u->ClearScreenAndLabelImmediate();
            yaw += 1.0f;
            if (!headset) {
                Caelix::View::Target& t = vr->view->target();
                t.rotation = t.rotation * Plat::Quaternion::Euler(0.0f, 1.0f, 0.0f);
            }
            const Clock::time_point now = Clock::now();
            if (settled++ > kSettleFrames) seconds.push_back(std::chrono::duration<double>(now - last).count());
            last = now;
            return static_cast<int>(seconds.size()) < kMeasuredFrames;
        };
        // Every frame read back, as the offscreen program does.
        const std::string name = fmt::format("headset{}_point{}", state.range(0), state.range(1));
        o.onFramePixels = [&](int, const Plat::ImageData& p) { KeepLastFrame(name, p, seconds.size()); };
        o.onStop = [](Plat::Scene& s) { s.DestroyAll(false); };
        const int rc = Plat::Host::Run(o);
        Caelix::CaelixBundleExternal::loader = nullptr;
        Caelix::ProjectSwitcher::StartProject().reset();
        choice = {};
        Caelix::VR::UI::VRUIButton::ResetShared();
        Plat::XRDisplay::Reset();
        if (rc != 0 || !vr || seconds.empty()) {
            state.SkipWithError("no offscreen context, or the stereo edition did not show its viewpoint");
            Plat::PackedData::SetRoot({});
            return;
        }
    }
    ReportFrames(state, seconds);
    Plat::PackedData::SetRoot({});
}
BENCHMARK(BM_VRHeadTurnFrame)
    ->ArgNames({"headset", "point"})
    ->ArgsProduct({{0, 1}, {static_cast<int>(Type::SolarSystem), static_cast<int>(Type::MoonApollo11)}})
    ->UseManualTime()
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

void BM_MainFrontEndDragFrame(benchmark::State& state)
{
    Plat::Log::SetStderrEnabled(false);
    Plat::PackedData::SetRoots(Plat::PackedData::BuildRoots());
    BenchKit::UseBuiltCatalogues();
    std::vector<double> seconds;
    {
        Plat::Testing::TestHost host;
        Caelix::Program::RegisterEverything(host.registry(), host.templates());
        Caelix::Program::LoadProgramTerms(std::string(CAELIX_SOURCE_DIR) + "/content");
        std::ifstream in(std::string(CAELIX_SOURCE_DIR) + "/content/scenes/main.json");
        std::stringstream text;
        text << in.rdbuf();
        Caelix::CachedBundleLoader loader;
        Caelix::CaelixBundleExternal::loader = &loader;
        Caelix::ProjectSwitcher::StartProject() = Caelix::ProjectSwitcher::Project::SKV3;
        Caelix::SKV3::SKV3Engine* engine = nullptr;
        int settled = 0;
        Clock::time_point last;
        Plat::HostOptions o;
        o.width = 1280;
        o.height = 720;
        o.mode = Plat::HostMode::Offscreen;
        o.frameCount = 20000;
        o.scene = &host.scene();
        o.onStart = [&](Plat::Scene& s) {
            if (!host.LoadSceneText(text.str())) return;
            Plat::SceneObject* e = s.Find("Main/Engine");
            engine = e ? e->GetComponent<Caelix::SKV3::SKV3Engine>() : nullptr;
        };
        o.onFrame = [&](Plat::Scene&, int) {
            loader.WaitAll();
            if (!engine || !engine->view) return false;
            Caelix::View::Target& t = engine->view->target();
            t.rotation = t.rotation * Plat::Quaternion::Euler(0.0f, 1.0f, 0.0f);
            const Clock::time_point now = Clock::now();
            if (settled++ > kSettleFrames) seconds.push_back(std::chrono::duration<double>(now - last).count());
            last = now;
            return static_cast<int>(seconds.size()) < kMeasuredFrames;
        };
        o.onFramePixels = [&](int, const Plat::ImageData& p) { KeepLastFrame("main", p, seconds.size()); };
        o.onStop = [](Plat::Scene& s) { s.DestroyAll(false); };
        const int rc = Plat::Host::Run(o);
        Caelix::CaelixBundleExternal::loader = nullptr;
        Caelix::ProjectSwitcher::StartProject().reset();
        if (rc != 0 || !engine || seconds.empty()) {
            state.SkipWithError("no offscreen context, or the main scene did not load");
            Plat::PackedData::SetRoot({});
            return;
        }
    }
    ReportFrames(state, seconds);
    Plat::PackedData::SetRoot({});
}
BENCHMARK(BM_MainFrontEndDragFrame)->UseManualTime()->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
