// The Sun's glow over the inner planets in the Control front end's window
// on a real X display (ctest runs this under Xvfb), where a still window
// draws only the frames that show something new: the picture left on
// screen once the window is still is what the user sees. Started as the
// program starts (the start-up scene, then the main scene), with the intro
// ended by a click and without the intro; then the night sky is opened and
// Escape comes back to the heliocentric view. Each time the last drawn
// frame must show the inner planets clear of the glow, with no more than a
// few percent of the picture near white. Each stage waits for the state
// and for the window to go still, with a generous limit.

#include "apps/caelix/ProgramComponents.h"
#include "apps/caelix/window_tests/WindowControlStart.h"
#include "apps/caelix/window_tests/WindowKit.h"

#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/intro/ControlSKV3Intro.h"
#include "control/frontend/intro/ControlStart.h"
#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "control/scene/ViewConstruct.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/host/Host.h"
#include "sky/StarsGroup.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using namespace CaelixControl;
using namespace WindowKit;

bool NearWhite(const std::uint8_t* p) { return p[0] > 230 && p[1] > 230 && p[2] > 200; }

// The share of near-white pixels in a box of the frame (rows bottom up).
float WhiteShare(const std::vector<std::uint8_t>& rgba, int w, int h, int x0, int y0, int x1, int y1)
{
    x0 = std::clamp(x0, 0, w);
    x1 = std::clamp(x1, 0, w);
    y0 = std::clamp(y0, 0, h);
    y1 = std::clamp(y1, 0, h);
    int white = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all)
            if (NearWhite(&rgba[(static_cast<std::size_t>(y) * w + x) * 4])) ++white;
    return all > 0 ? static_cast<float>(white) / static_cast<float>(all) : 0.0f;
}

std::string CurrentViewId()
{
    const ViewConstruct* v = ViewConstruct::Current.v().get();
    return v ? v->id : std::string();
}

// What one look at the still window found.
struct Look {
    float whiteShare = 1.0f;
    // The worst of the inner planets: the near-white share of the box
    // around it.
    float worstPlanetShare = 1.0f;
    std::string worstPlanet;
    int planetsOnScreen = 0;
};

Look LookAt(const std::vector<std::uint8_t>& rgba, int w, int h)
{
    Look look;
    look.whiteShare = WhiteShare(rgba, w, h, 0, 0, w, h);
    look.worstPlanetShare = 0.0f;
    const SCSolarSystem* root = Control::A ? Control::A->solarSystem.get() : nullptr;
    if (!root) return look;
    const int box = std::max(12, h / 18);
    for (const SolarBody* b : {root->Mercury.get(), root->Venus.get(), root->Earth.get()}) {
        if (!b) continue;
        const Plat::Vector2 p = b->screenPosition;
        if (!(p.x > box && p.x < w - box && p.y > box && p.y < h - box)) continue;
        ++look.planetsOnScreen;
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        const float share = WhiteShare(rgba, w, h, x - box, y - box, x + box, y + box);
        if (share >= look.worstPlanetShare) {
            look.worstPlanetShare = share;
            look.worstPlanet = b->gameObject().name;
        }
    }
    return look;
}

// Runs the program's start in a window and looks at the heliocentric view
// once it is still: after the start (the intro ended by a click when
// `intro`), then after the night sky and Escape back.
void RunGlowRoad(bool intro)
{
    CAELIX_WINDOW_TEST_START();

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    ASSERT_TRUE(PrepareControlProgram(host, intro));

    // Each stage may take this long on a loaded machine.
    constexpr double kStageSeconds = 120.0;
    // The window counts as still when it drew nothing for this long; a view
    // that keeps drawing is looked at after kSettleSeconds all the same.
    constexpr double kStillSeconds = 1.5;
    constexpr double kSettleSeconds = 8.0;
    enum class Stage { Start, Click, Heliocentric, Nightsky, Back, Done };
    Stage stage = Stage::Start;
    double stageStart = 0.0, readySince = -1.0, lastDrawn = 0.0;
    bool loaded = false, sent = true;
    std::string failure;
    std::vector<std::uint8_t> lastFrame;
    int frameW = 0, frameH = 0;
    std::vector<std::pair<std::string, Look>> looks;
    SDL_Window* window = nullptr;
    auto next = [&](Stage s) {
        stage = s;
        stageStart = Plat::Time::realtimeSinceStartup();
        readySince = -1.0;
    };
    auto key = [&](const char* name) {
        int w = 1, h = 1;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return XdotoolAt(window, {w * 0.5f, h * 0.06f}, fmt::format("key {}", name), 0.05);
    };
    // Whether the heliocentric view is on screen with the intro over and the
    // window still (or settled long enough); records the look when it is.
    auto stillOnHelio = [&](const char* what) {
        const ControlSKV3* controller = ControlSKV3::A;
        const ControlSKV3Intro* introPart = Plat::Scene::Current().FindObjectOfType<ControlSKV3Intro>(true);
        const bool onHelio = controller && controller->ui && controller->ui->Screen.v() == UIScreen::Heliocentric &&
                             CurrentViewId() == "heliocentric" &&
                             (!introPart || introPart->status == ControlSKV3Intro::Status::None);
        const double now = Plat::Time::realtimeSinceStartup();
        if (!onHelio) {
            readySince = -1.0;
            return false;
        }
        if (readySince < 0.0) readySince = now;
        const bool still = now - lastDrawn >= kStillSeconds && now - readySince >= kStillSeconds;
        if (!(still || now - readySince >= kSettleSeconds) || lastFrame.empty()) return false;
        looks.emplace_back(what, LookAt(lastFrame, frameW, frameH));
        return true;
    };

    Plat::HostOptions o;
    o.width = 960;
    o.height = 540;
    o.mode = Plat::HostMode::Window;
    o.drawOnChange = true;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) { loaded = Plat::SceneManager::LoadScene(ControlStartSceneName); };
    o.onFrame = [&](Plat::Scene& s, int) {
        if (!loaded) return false;
        window = SDL_GL_GetCurrentWindow();
        if (!window) return false;
        if (Plat::Time::realtimeSinceStartup() - stageStart > kStageSeconds) {
            failure = fmt::format("gave up at stage {} (view [{}])", static_cast<int>(stage), CurrentViewId());
            return false;
        }
        ControlSKV3* controller = ControlSKV3::A;
        switch (stage) {
            case Stage::Start: {
                const ControlSKV3Intro* introPart = s.FindObjectOfType<ControlSKV3Intro>(true);
                if (!intro) {
                    if (controller) next(Stage::Heliocentric);
                } else if (controller && introPart && introPart->status == ControlSKV3Intro::Status::Running &&
                           introPart->topicKey >= 0) {
                    next(Stage::Click);
                }
                break;
            }
            case Stage::Click: {
                int w = 1, h = 1;
                SDL_GL_GetDrawableSize(window, &w, &h);
                sent = sent && XdotoolAt(window, {w * 0.5f, h * 0.5f}, "click 1");
                next(Stage::Heliocentric);
                break;
            }
            case Stage::Heliocentric:
                if (stillOnHelio(intro ? "after the intro" : "at a start without the intro")) {
                    controller->ui->SetViewNightsky();
                    next(Stage::Nightsky);
                }
                break;
            case Stage::Nightsky:
                if (controller->ui->Screen.v() == UIScreen::Nightsky && CurrentViewId() == "nightsky") {
                    if (readySince < 0.0) readySince = Plat::Time::realtimeSinceStartup();
                    if (Plat::Time::realtimeSinceStartup() - readySince > 1.0) {
                        sent = sent && key("Escape");
                        next(Stage::Back);
                    }
                }
                break;
            case Stage::Back:
                if (stillOnHelio("back from the night sky")) next(Stage::Done);
                break;
            case Stage::Done: return false;
        }
        return true;
    };
    o.onFrameDrawn = [&](Plat::Scene&, int) {
        lastDrawn = Plat::Time::realtimeSinceStartup();
        auto* device = dynamic_cast<Plat::GlDevice*>(Plat::GfxDevice::Current());
        frameW = Plat::Screen::width();
        frameH = Plat::Screen::height();
        if (!device || !device->ReadPixels(0, 0, frameW, frameH, lastFrame)) lastFrame.clear();
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded) << logs.Dump();
    EXPECT_TRUE(sent);
    EXPECT_EQ(failure, "") << logs.Dump();
    EXPECT_EQ(stage, Stage::Done);
    ASSERT_EQ(looks.size(), 2u);
    for (const auto& [what, look] : looks) {
        EXPECT_LT(look.whiteShare, 0.03f) << what << ": the glow covers the picture";
        EXPECT_GE(look.planetsOnScreen, 2) << what;
        EXPECT_LT(look.worstPlanetShare, 0.25f) << what << ": " << look.worstPlanet << " lies in the glow";
    }
    Plat::Application::Reset();
}

TEST(WindowControlGlow, TheInnerPlanetsStayClearAfterTheIntroAndAfterAViewChange) { RunGlowRoad(true); }

TEST(WindowControlGlow, TheInnerPlanetsStayClearAtAStartWithoutTheIntro) { RunGlowRoad(false); }

}  // namespace
}  // namespace Caelix::Program::Tests
