// Opening and closing the Control front end's date screen in the program's
// own build of the Control main scene (without the intro): the state
// machine's switch to the date screen and the whole frame that enables its
// calendar, year list, clock, arrows and texts and lays them out, then the
// step back and its frame. Target: the open frame costs less than 50 ms more
// than a frame with the screen already open (reported as open_extra_ms),
// so that the screen answers a click at once.

#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/intro/ControlSKV3Intro.h"
#include "control/frontend/intro/ControlStart.h"
#include "control/widgets/time/UIClock.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Log.h"
#include "platform/services/Localization.h"
#include "testing/TestHost.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace CaelixControl;

void OpenDateScreen(benchmark::State& state)
{
    Plat::Log::SetStderrEnabled(false);
    Plat::Testing::TestHost host;
    Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms");
    Plat::Localization::Instance().CurrentLanguage("English");
    ControlSKV3Intro::AutoStart() = false;
    ControlSKV3* controller = BuildControlMain(host.scene());
    if (!controller || !controller->ui) {
        state.SkipWithError("the Control main scene could not be built");
        return;
    }
    host.Step(30);
    ControlUI& ui = *controller->ui;
    Plat::SceneObject* panel = ui.panels[static_cast<std::size_t>(ControlUI::Panel::DateTime)].get();
    ui.SetScreenAndView(UIScreen::DateTime);
    host.Step();
    if (!panel || !panel->activeInHierarchy() || !host.scene().FindObjectOfType<UIClock>(false)) {
        state.SkipWithError("the date screen did not open");
        return;
    }
    ui.LoadLastScreenAndView();
    host.Step();
    double openSeconds = 0.0, stillSeconds = 0.0;
    long long opens = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        ui.SetScreenAndView(UIScreen::DateTime);
        host.Step();
        const auto t1 = std::chrono::steady_clock::now();
        host.Step();
        const auto t2 = std::chrono::steady_clock::now();
        ui.LoadLastScreenAndView();
        host.Step();
        openSeconds += std::chrono::duration<double>(t1 - t0).count();
        stillSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++opens;
    }
    if (opens > 0) {
        state.counters["open_ms"] = openSeconds / static_cast<double>(opens) * 1000.0;
        state.counters["open_extra_ms"] = (openSeconds - stillSeconds) / static_cast<double>(opens) * 1000.0;
    }
}
BENCHMARK(OpenDateScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

