// The cube satellite of the Control front end in the program's window on a
// real X display (ctest runs this under Xvfb), used with xdotool as a user
// would: from the Earth's planet menu its "Cube satellite" row opens the
// cube-satellite scene on its view menu; Details shows the cube close up
// (its gold body on screen), Open unfolds its panels (their blue on
// screen), the change-view button and Orbit jump out to the whole orbit at
// once (the cyan orbit line on screen, the marker on the cube), Night sky
// turns to the sky with the cube's marks, Find makes the sky follow the
// cube, and Escape goes back to the Earth's menu it came from. Each step waits for what the screen shows (pixels read back), the
// views and the log, with a generous limit; presses and releases go one per
// frame that has seen the last one.

#include "apps/caelix/ProgramComponents.h"
#include "apps/caelix/window_tests/WindowControlStart.h"
#include "apps/caelix/window_tests/WindowKit.h"

#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/intro/ControlStart.h"
#include "control/frontend/intro/TessorControl.h"
#include "control/frontend/intro/TessorScene.h"
#include "control/frontend/intro/TessorViews.h"
#include "control/frontend/search/ControlUI_PlanetViewMenu.h"
#include "control/render/cubesat/TessorGraphics.h"
#include "control/render/cubesat/TessorMarks.h"
#include "control/render/cubesat/TessorObject.h"
#include "control/render/solar/CubeSphere.h"
#include "control/scene/CameraOrbitMotion.h"
#include "control/scene/SolarBody.h"
#include "control/scene/ViewConstruct.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/host/Host.h"
#include "platform/input/Input.h"
#include "sky/StarsGroup.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using namespace CaelixControl;
using namespace WindowKit;

// Pixels of a colour family in the whole frame.
template <class F>
int Count(const std::vector<std::uint8_t>& rgba, int w, int h, F&& is)
{
    // The scan takes the whole frame, so anything in the scene or the panels that fits the
    // predicate counts too; the steps therefore compare against thresholds, not exact numbers.
    int count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Four bytes per pixel in rows of w: with w = 960, x = 5, y = 2 the index is (1920 +
            // 5) * 4 = 7700. The cast keeps the product out of int; alpha is ignored.
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
            if (is(rgba[i], rgba[i + 1], rgba[i + 2])) ++count;
        }
    return count;
}

// Gives an empty string while no view is current, so the steps can compare ids without a null test
// of their own.
std::string CurrentViewId()
{
    const ViewConstruct* v = ViewConstruct::Current.v().get();
    return v ? v->id : std::string();
}

// A null component counts as not shown, which lets the steps ask about buttons that may not exist
// yet.
bool Shown(const Plat::Component* c) { return c && c->sceneObject().activeInHierarchy(); }

// Whether the Earth's sphere in the scene draws its map on all six faces.
bool EarthDrawsItsMap()
{
    std::vector<SphereBody*> spheres;
    Plat::Scene::Current().FindObjectsOfType(spheres, false);
    for (SphereBody* sphere : spheres) {
        SolarBody* body = sphere->GetBody();
        // Spheres of other bodies, without a body, or inactive are passed over; the first active
        // Earth sphere decides the answer.
        if (!body || body->gameObject().name != "Earth" || !sphere->sceneObject().activeInHierarchy()) continue;
        for (int i = 0; i < SphereBody::kFaces; ++i) {
            const Plat::MaterialRef& m = sphere->materials[static_cast<std::size_t>(i)];
            const Plat::MeshRenderer* r = sphere->SideRenderer(i);
            // The renderer has to hold the handle of this very material; a face with a textured
            // material that is not the one being drawn still fails. One bad face is enough for
            // false.
            if (!m || !r || r->material != m->handle() || !m->GetTexture("_MainTex")) return false;
        }
        return true;
    }
    // No active Earth sphere at all is also a no, so the caller simply keeps waiting.
    return false;
}

// The planet menu's cube-satellite row.
Plat::SceneObject* TessorRow()
{
    // Every link of the chain may be absent while the front end is still building, and any gap
    // gives nullptr. The row found may be inactive; the caller checks that.
    ControlSKV3* c = ControlSKV3::A;
    Plat::SceneObject* panel = c && c->ui ? c->ui->panels[std::size_t(ControlUI::Panel::PlanetMenu)].get() : nullptr;
    auto* menu = panel ? panel->GetComponent<ControlUI_PlanetViewMenu>() : nullptr;
    return menu && menu->ViewButtons ? menu->ViewButtons->Find("ButtonViewTessor") : nullptr;
}

// One step of the run. onFrame polls ready until it has held for three calls in a row, calls act
// once, then polls done until it is true. The predicates run many times, so whatever they change
// must bear repeating.
struct Step {
    std::string name;
    std::function<bool()> ready;
    // False means the input could not be sent; it clears sent, and no later act is called.
    std::function<bool()> act;
    std::function<bool()> done;
};

// The steps are a list of closures over the test's locals, worked through by a small state machine
// in onFrame, while onFrameDrawn supplies the pixel counts they judge by. The order matters: each
// step starts from the screen the one before it left.
TEST(WindowControlTessor, ThePlanetMenuOpensTheCubeItsViewsAndActionsAndEscapeGoesBack)
{
    CAELIX_WINDOW_TEST_START();

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    // Straight to the heliocentric view, without the intro.
    ASSERT_TRUE(PrepareControlProgram(host, false));

    // The limit holds for one step, not the whole run: stepStart is set again after each step that
    // passes.
    constexpr double kStepSeconds = 120.0;
    double stepStart = 0.0;
    bool loaded = false, sent = true, readFrame = false;
    // What the last drawn frame showed.
    int goldPixels = 0, bluePixels = 0, cyanPixels = 0;
    // Set at each onFrame before a step can act, since the click helpers need it.
    SDL_Window* window = nullptr;
    std::string failure;

    // Idle: no click under way. Down: the press is sent but not yet seen by the program. Up: the
    // release is sent but not yet seen. The steps stand still until it is Idle again.
    enum class Press { Idle, Down, Up };
    Press press = Press::Idle;
    // Sends only the press; onFrame sends the release once the program reports the button down.
    auto click = [&](Plat::Vector2 at) {
        press = Press::Down;
        return XdotoolAt(window, at, "mousedown 1");
    };
    // With no component or no rectangle this returns false and leaves press Idle, as nothing was
    // sent.
    auto clickOn = [&](const Plat::Component* c) {
        auto* rect = c ? c->GetComponent<Plat::RectTransform>() : nullptr;
        return rect && click(Centre(*rect));
    };
    // Looked up afresh at each call, because the controller exists only while the cube scene is
    // open: it is null before the first step and has to be null again after the last.
    auto tessor = [] { return ControlTessor::A; };
    auto screen = [&]() -> TessorControlUI* { return tessor() ? tessor()->ui.get() : nullptr; };
    // Null also when the orbit view is of another type, so callers test one pointer for both
    // cases.
    auto orbitView = [&]() -> ViewTessor_Orbit* {
        return tessor() ? dynamic_cast<ViewTessor_Orbit*>(tessor()->view_orbit.get()) : nullptr;
    };
    auto cube = [&]() -> TessorObject* { return tessor() ? tessor()->Tessor.get() : nullptr; };
    auto menuShown = [&] { return screen() && screen()->menuShown && Shown(screen()->ButtonViewDetails.get()); };
    double goldAt = 0.0;

    std::vector<Step> steps;
    steps.push_back({"the Earth's planet menu with its cube-satellite row",
                     [&] {
                         ControlSKV3* c = ControlSKV3::A;
                         if (!c || !c->ui || c->status != ControlSKV3::Status::Running) return false;
                         // Asked again on each poll while the heliocentric screen is up, and no
                         // longer once the screen has changed. This is how the test gets to the
                         // menu; only the row itself is clicked.
                         if (c->ui->Screen.v() == UIScreen::Heliocentric) c->ui->SetViewPlanetMenu("Earth");
                         Plat::SceneObject* row = TessorRow();
                         return row && row->activeInHierarchy();
                     },
                     [&] {
                         return clickOn(TessorRow()->GetComponent<Plat::RectTransform>());
                     },
                     [&] {
                         // The log line shows the scene was built, the other two that its menu is
                         // up over the orbit view; the next step clicks in that menu.
                         return logs.Contains(Plat::LogLevel::Info, "ControlTessor: scene built") && menuShown() &&
                                CurrentViewId() == ViewTessor_Orbit::ID;
                     }});
    steps.push_back({"Details: the cube close up", menuShown, [&] { return clickOn(screen()->ButtonViewDetails.get()); },
                     [&] {
                         ViewTessor_Orbit* v = orbitView();
                         // The null test on v comes first because it also covers the controller
                         // that screen() and cube() read. Zoom must equal 0 exactly, so a camera
                         // still on its way does not pass.
                         if (!v || screen()->menuShown || !v->orbitMotion || v->orbitMotion->Zoom != 0.0f ||
                             !cube()->isMesh)
                             return false;
                         if (goldPixels > 2000 && goldAt == 0.0) goldAt = Plat::Time::realtimeSinceStartup();
                         // The Earth behind it with its map.
                         return goldPixels > 2000 && EarthDrawsItsMap();
                     }});
    int blueBefore = 0;
    steps.push_back({"Open: the panels unfolded",
                     [&] {
                         // Taken at each poll before the click, so it ends as the count of the
                         // folded cube. The check below measures growth from it, as blue may be on
                         // screen already.
                         blueBefore = bluePixels;
                         return Shown(screen()->LeftButtonCubeOpen.get());
                     },
                     [&] { return clickOn(screen()->LeftButtonCubeOpen.get()); },
                     [&] {
                         UI_Stats_Element* b = screen()->LeftButtonCubeOpen.get();
                         // With 300 blue pixels before the click, at least 801 are needed after
                         // it. The cube's state and the button's selection must agree with the
                         // picture.
                         return cube()->opened && b->stats().sel.v() && bluePixels > blueBefore + 500;
                     }});
    steps.push_back({"the change-view button back to the menu",
                     [&] { return Shown(screen()->LeftButtonChangeView.get()); },
                     [&] { return clickOn(screen()->LeftButtonChangeView.get()); }, menuShown});
    steps.push_back({"Orbit: the whole orbit at once", menuShown, [&] { return clickOn(screen()->ButtonViewOrbit.get()); },
                     [&] {
                         ViewTessor_Orbit* v = orbitView();
                         const TessorSelMarker* marker = v ? v->Marker.get() : nullptr;
                         // The opposite end from Details: Zoom exactly 1 and the mesh no longer
                         // shown. The marker must be active and also report itself on screen.
                         return v && v->orbitMotion && v->orbitMotion->Zoom == 1.0f && !cube()->isMesh && marker &&
                                Shown(marker) && marker->onScreen && cyanPixels > 300;
                     }});
    steps.push_back({"the logo back to the menu", [&] { return Shown(screen()->ButtonLogo.get()); },
                     [&] { return clickOn(screen()->ButtonLogo.get()); }, menuShown});
    steps.push_back({"Night sky: the sky with the cube's marks", menuShown,
                     [&] { return clickOn(screen()->ButtonViewNightsky.get()); },
                     [&] {
                         auto* sky = tessor() ? dynamic_cast<ViewTessor_Nightsky*>(tessor()->view_nightsky.get())
                                              : nullptr;
                         // In this view the Find button replaces Open, so one must be shown and
                         // the other hidden.
                         return sky && CurrentViewId() == ViewTessor_Nightsky::ID && Shown(sky->Pointer.get()) &&
                                Shown(screen()->LeftButtonCubeFind.get()) &&
                                !Shown(screen()->LeftButtonCubeOpen.get());
                     }});
    steps.push_back({"Find: the sky follows the cube", [&] { return Shown(screen()->LeftButtonCubeFind.get()); },
                     [&] { return clickOn(screen()->LeftButtonCubeFind.get()); },
                     [&] {
                         auto* sky = dynamic_cast<ViewTessor_Nightsky*>(tessor()->view_nightsky.get());
                         return sky && sky->cameraType == ViewNightsky::CameraType::FollowObject &&
                                screen()->LeftButtonCubeFind->stats().sel.v();
                     }});
    steps.push_back({"Escape back to the Earth's menu", [&] { return CurrentViewId() == ViewTessor_Nightsky::ID; },
                     [&] {
                         int w = 1, h = 1;
                         SDL_GL_GetDrawableSize(window, &w, &h);
                         // A key press, not a click: press stays Idle and the check starts at the
                         // next onFrame. The pointer is placed in drawable pixels, at (480, 32.4)
                         // in a 960 by 540 window.
                         return XdotoolAt(window, {w * 0.5f, h * 0.06f}, "key Escape", 0.05);
                     },
                     [&] {
                         ControlSKV3* c = ControlSKV3::A;
                         // ControlTessor::A must be null as well, so the step passes only once the
                         // cube scene's controller is gone, not merely when the menu is back.
                         return logs.Contains(Plat::LogLevel::Info, "ControlTessor: back to the solar system") && c &&
                                c->ui && IsPlanetMenuScreen(c->ui->Screen.v()) &&
                                CurrentViewId() == std::string("planetSystem") && !ControlTessor::A;
                     }});

    std::size_t step = 0;
    enum class Phase { Waiting, Acting, Checking };
    Phase phase = Phase::Waiting;
    // Calls in a row for which the current step's ready has held.
    int readyFrames = 0;
    std::vector<std::string> passed;

    Plat::HostOptions o;
    o.width = 960;
    o.height = 540;
    o.mode = Plat::HostMode::Window;
    o.drawOnChange = true;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) {
        loaded = Plat::SceneManager::LoadScene(ControlStartSceneName);
        // The first step's time starts after the load call returns, so that call does not eat into
        // it.
        stepStart = Plat::Time::realtimeSinceStartup();
    };
    o.onFrame = [&](Plat::Scene&, int) {
        if (!loaded) return false;
        window = SDL_GL_GetCurrentWindow();
        if (!window) return false;
        // Tested before the press handling below, so a press or release the program never sees
        // also ends here rather than waiting forever.
        if (Plat::Time::realtimeSinceStartup() - stepStart > kStepSeconds) {
            TessorObject* c = cube();
            const TessorControlUI* u = screen();
            failure = fmt::format(
                "gave up waiting for {} (phase {}, view [{}], gold {}, blue {} from {}, cyan {}, opened {}, "
                "open button selected {}, menu {})",
                step < steps.size() ? steps[step].name : "the end", static_cast<int>(phase), CurrentViewId(),
                goldPixels, bluePixels, blueBefore, cyanPixels, c && c->opened,
                u && u->LeftButtonCubeOpen && u->LeftButtonCubeOpen->stats().sel.v(), u && u->menuShown);
            return false;
        }
        // Allows one pixel read-back in the next onFrameDrawn.
        readFrame = true;
        if (press == Press::Down) {
            // The release waits until the press has been seen, so a slow frame cannot take in both
            // at once.
            if (Plat::Input::GetMouseButton(0)) {
                sent = sent && Xdotool("mouseup 1");
                press = Press::Up;
            }
            return true;
        }
        if (press == Press::Up) {
            if (!Plat::Input::GetMouseButton(0)) press = Press::Idle;
            return true;
        }
        // All steps have passed; returning false ends the run.
        if (step >= steps.size()) return false;
        Step& st = steps[step];
        switch (phase) {
            case Phase::Waiting:
                // One false poll starts the count again: true, true, false, true leaves it at 1.
                // After the third true in a row, act follows at the next call, so a layout still
                // moving has time to settle.
                readyFrames = st.ready() ? readyFrames + 1 : 0;
                if (readyFrames >= 3) phase = Phase::Acting;
                break;
            case Phase::Acting:
                // After a failed send the later acts are skipped, and the run normally ends at the
                // time limit.
                sent = sent && st.act();
                phase = Phase::Checking;
                break;
            case Phase::Checking:
                if (st.done()) {
                    passed.push_back(st.name);
                    ++step;
                    phase = Phase::Waiting;
                    readyFrames = 0;
                    stepStart = Plat::Time::realtimeSinceStartup();
                }
                break;
        }
        return true;
    };
    o.onFrameDrawn = [&](Plat::Scene&, int) {
        // Reads at most once per onFrame call, since copying and scanning the frame is costly.
        if (!readFrame) return;
        readFrame = false;
        auto* device = dynamic_cast<Plat::GlDevice*>(Plat::GfxDevice::Current());
        std::vector<std::uint8_t> rgba;
        const int w = Plat::Screen::width(), h = Plat::Screen::height();
        // If the read fails the counts keep the values of the last frame that was read.
        if (!device || !device->ReadPixels(0, 0, w, h, rgba)) return;
        // The cube's gold body, its dark-blue panels and its cyan orbit.
        goldPixels = Count(rgba, w, h, [](int r, int g, int b) { return r > 90 && g > 60 && b < r * 0.6f && g < r; });
        // A pixel of (30, 60, 150) counts: 60 is below 82.5 and 30 is below 60.
        bluePixels = Count(rgba, w, h, [](int r, int g, int b) { return b > 120 && g < b * 0.55f && r < b * 0.4f; });
        // Red must be under half of both green and blue, which leaves out white and grey. The
        // families may overlap: (20, 60, 150) counts as blue and as cyan.
        cyanPixels = Count(rgba, w, h, [](int r, int g, int b) { return g > 50 && b > 50 && r * 2 < g && r * 2 < b; });
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded) << logs.Dump();
    EXPECT_TRUE(sent);
    EXPECT_EQ(failure, "") << "passed: " << fmt::format("{}", fmt::join(passed, "; ")) << "\n" << logs.Dump();
    // Catches a run that ended early without a failure text, for instance when there was no
    // current window.
    EXPECT_EQ(step, steps.size());
    Plat::Application::Reset();
}

}  // namespace
}  // namespace Caelix::Program::Tests
