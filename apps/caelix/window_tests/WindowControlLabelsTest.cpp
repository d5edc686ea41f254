// The Control front end's labels under its panels, in a window on a real X
// display (ctest runs this under Xvfb), started as the program starts
// without the intro. Over the night sky with its star and constellation
// names and the time-play speed caption ("Real time") shown, the main menu
// and then the options are opened. Each time, once the window is still, the
// picture is kept; then every label of the scene and the caption are
// switched off and one more frame is asked for. Inside the panels (every
// pixel a visible panel surface covers) the two pictures must be the same:
// no label shows through a panel, neither a name of the sky nor the
// caption. Outside them the labels must have drawn something, so the check
// looks at a sky that has names. Each stage waits with a generous limit.

#include "apps/caelix/ProgramComponents.h"
#include "apps/caelix/window_tests/WindowKit.h"

#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/intro/ControlStart.h"
#include "control/frontend/time/TimePlayScreens.h"
#include "control/scene/ViewConstruct.h"
#include "control/viewoptions/Options.h"
#include "control/widgets/kit/Panels.h"
#include "platform/canvas/Canvas.h"
#include "platform/core/Application.h"
#include "platform/core/Redraw.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/host/Host.h"
#include "platform/text/gfx/TextRenderer.h"
#include "platform/time/Clock.h"
#include "sky/StarsGroup.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using namespace CaelixControl;
using namespace WindowKit;

// Pixels whose colour moved by more than this between the two pictures.
constexpr int kDifference = 10;

struct Compare {
    int insidePanels = 0;   // changed pixels a panel covers
    int outsidePanels = 0;  // changed pixels elsewhere
    int covered = 0;        // pixels a panel covers
};

Compare ComparePictures(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int w, int h)
{
    Compare c;
    if (a.size() != b.size() || a.size() < static_cast<std::size_t>(w) * h * 4) return c;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
            int d = 0;
            for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(a[i + k]) - int(b[i + k])));
            const bool covered = Plat::Canvas::CoversPoint({x + 0.5f, y + 0.5f});
            c.covered += covered ? 1 : 0;
            if (d <= kDifference) continue;
            (covered ? c.insidePanels : c.outsidePanels) += 1;
        }
    return c;
}

// The scene's label renderers and the speed caption: switched off for the
// second picture, back on after it.
void SceneLabels(Plat::Scene& scene, bool on)
{
    std::vector<Plat::TextRenderer*> renderers;
    scene.FindObjectsOfType(renderers, true);
    for (Plat::TextRenderer* r : renderers)
        if (r->hideUnderInterface) r->enabled(on);
    if (Plat::SceneObject* caption = scene.Find("ControlCaptionCanvas")) caption->SetActive(on);
}

void NamesOn(Plat::Scene& scene)
{
    std::vector<Options*> sets;
    scene.FindObjectsOfType(sets, true);
    for (Options* set : sets)
        for (const char* name : {"show_star_names", "show_constellation_names"})
            if (Options::Value* v = set->Find(name)) v->v(true);
}

TEST(WindowControlLabels, NoLabelShowsThroughTheMainMenuOrTheOptionsOverTheNightSky)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display; ctest runs this under Xvfb";
    ::unsetenv("CAELIX_WEB_HOST");
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // A clear night over the default place, the same at any hour of the run.
    Plat::Clock::SetFakeUtcNow(Plat::DateTime(2026, 1, 15, 22, 0, 0, Plat::DateTimeKind::Utc));

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    Plat::Application::Reset();
    RegisterEverything(host.registry(), host.templates());
    RegisterControlStartComponents(host.registry());
    const std::string content = std::string(CAELIX_SOURCE_DIR) + "/content";
    ASSERT_TRUE(LoadProgramTerms(content));
    Plat::SceneManager::SetContentRoot(content);
    Caelix::Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
    InstallControlStart({}, false);

    constexpr double kStageSeconds = 120.0;
    constexpr double kStillSeconds = 1.0;
    enum class Stage { Start, Nightsky, Panel, Bare, Done };
    Stage stage = Stage::Start;
    int panel = 0;  // 0 the main menu, 1 the options
    double stageStart = 0.0, readySince = -1.0, lastDrawn = 0.0;
    std::int64_t bareAsked = -1, lastDrawnFrame = -1;
    bool loaded = false;
    std::string failure;
    std::vector<std::uint8_t> lastFrame, withLabels;
    int frameW = 0, frameH = 0;
    std::vector<std::pair<std::string, Compare>> compares;
    auto next = [&](Stage s) {
        stage = s;
        stageStart = Plat::Time::realtimeSinceStartup();
        readySince = -1.0;
    };
    auto still = [&] {
        const double now = Plat::Time::realtimeSinceStartup();
        if (readySince < 0.0) readySince = now;
        return !lastFrame.empty() && now - lastDrawn >= kStillSeconds && now - readySince >= kStillSeconds;
    };
    auto showCaption = [](Plat::Scene& s) {
        auto* timePlay = s.FindObjectOfType<ControlUI_ScreenTimePlay>(true);
        TechUI_HideOnTime* caption = timePlay ? timePlay->PlaySpeedTopics.get() : nullptr;
        if (!caption) return false;
        caption->autoHide = false;
        caption->Show(true);
        return true;
    };

    Plat::HostOptions o;
    o.width = 1280;
    o.height = 720;
    o.mode = Plat::HostMode::Window;
    o.drawOnChange = true;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) { loaded = Plat::SceneManager::LoadScene(ControlStartSceneName); };
    o.onFrame = [&](Plat::Scene& s, int) {
        if (!loaded) return false;
        if (Plat::Time::realtimeSinceStartup() - stageStart > kStageSeconds) {
            failure = fmt::format("gave up at stage {} (panel {})", static_cast<int>(stage), panel);
            return false;
        }
        ControlSKV3* controller = ControlSKV3::A;
        ControlUI* ui = controller ? controller->ui.get() : nullptr;
        switch (stage) {
        case Stage::Start:
            if (!ui || ui->Screen.v() != UIScreen::Heliocentric) break;
            ui->SetViewNightsky();
            next(Stage::Nightsky);
            break;
        case Stage::Nightsky:
            if (ui->Screen.v() != UIScreen::Nightsky) break;
            NamesOn(s);
            if (!showCaption(s)) {
                failure = "no speed caption";
                return false;
            }
            ui->SetScreenMainMenu();
            next(Stage::Panel);
            break;
        case Stage::Panel: {
            const bool open = panel == 0 ? ui->Screen.v() == UIScreen::MainMenu : IsOptionScreen(ui->Screen.v());
            if (!open) {
                readySince = -1.0;
                break;
            }
            if (!still()) break;
            withLabels = lastFrame;
            SceneLabels(s, false);
            bareAsked = lastDrawnFrame;
            Plat::Redraw::Request();
            next(Stage::Bare);
            break;
        }
        case Stage::Bare:
            if (lastDrawnFrame <= bareAsked) {
                Plat::Redraw::Request();
                break;
            }
            compares.emplace_back(panel == 0 ? "the main menu" : "the options",
                                  ComparePictures(withLabels, lastFrame, frameW, frameH));
            SceneLabels(s, true);
            if (panel == 1) {
                next(Stage::Done);
                break;
            }
            panel = 1;
            showCaption(s);
            ui->SetScreenOptions();
            next(Stage::Panel);
            break;
        case Stage::Done: return false;
        }
        return true;
    };
    o.onFrameDrawn = [&](Plat::Scene&, int) {
        lastDrawn = Plat::Time::realtimeSinceStartup();
        lastDrawnFrame = Plat::Time::frameCount();
        auto* device = dynamic_cast<Plat::GlDevice*>(Plat::GfxDevice::Current());
        frameW = Plat::Screen::width();
        frameH = Plat::Screen::height();
        if (!device || !device->ReadPixels(0, 0, frameW, frameH, lastFrame)) lastFrame.clear();
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    Plat::Clock::SetFakeUtcNow(std::nullopt);
    ASSERT_TRUE(loaded) << logs.Dump();
    EXPECT_EQ(failure, "") << logs.Dump();
    EXPECT_EQ(stage, Stage::Done);
    ASSERT_EQ(compares.size(), 2u);
    for (const auto& [what, c] : compares) {
        EXPECT_GT(c.covered, frameW * frameH / 4) << what << ": the panel covers the middle of the window";
        EXPECT_GT(c.outsidePanels, 40) << what << ": the sky beside the panel shows names";
        EXPECT_EQ(c.insidePanels, 0) << what << ": labels show through the panel";
    }
    Plat::Application::Reset();
}

}  // namespace
}  // namespace Caelix::Program::Tests
