// The Control front end's heliocentric camera in the program's window on a
// real X display (ctest runs this under Xvfb), moved by xdotool as a mouse
// would: a drag across empty space turns the orbit camera, a wheel notch
// zooms it, and a double click on Mars opens Mars (the selected-body action:
// the planet's own view). Each step waits for what the camera or the screen
// shows, with a generous limit on the test's own clock; the drag goes one
// pointer step per frame that has seen the last one.

#include "apps/caelix/window_tests/WindowKit.h"

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/intro/ControlSKV3Intro.h"
#include "control/frontend/intro/ControlStart.h"
#include "control/render/solar/SCSolarSystemSelection.h"
#include "control/scene/CameraOrbitMotion.h"
#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "control/scene/ViewConstruct.h"
#include "control/views/ViewHeliocentric.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/host/Host.h"
#include "platform/input/Input.h"
#include "platform/services/Localization.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Caelix::Program::Tests {
namespace {

using namespace CaelixControl;
using namespace WindowKit;

TEST(WindowControlCamera, ADragTurnsTheWheelZoomsAndADoubleClickOpensMars)
{
    CAELIX_WINDOW_TEST_START();

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    Plat::Application::Reset();
    ASSERT_TRUE(Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
    Plat::Localization::Instance().CurrentLanguage("English");

    enum class Stage { Settle, Pressed, Moved, Turned, Zoomed, ZoomSettled, Down1, Up1, Down2, DoubleClicked, Done };
    Stage stage = Stage::Settle;
    constexpr auto kLimit = std::chrono::seconds(60);
    auto stageAt = std::chrono::steady_clock::now();
    ControlSKV3* controller = nullptr;
    std::string failure;
    bool sent = true;
    Plat::Vector2 rotationBefore, rotationAfter;
    float zoomBefore = 0.0f, zoomAfter = 0.0f;
    int still = 0;
    int doubleTries = 0;

    Plat::HostOptions o;
    o.width = 1280;
    o.height = 720;
    o.mode = Plat::HostMode::Window;
    o.scene = &host.scene();
    // Straight to the heliocentric view, without the intro.
    ControlSKV3Intro::AutoStart() = false;
    o.onStart = [&](Plat::Scene& s) {
        controller = BuildControlMain(s);
    };
    // The solar-system selection's state, for a message.
    const auto SelectionState = [] {
        SCSolarSystem* root = Control::A ? Control::A->solarSystem.get() : nullptr;
        SCSolarSystemSelection* sel = root ? root->Selection.get() : nullptr;
        SolarBody* mars = root ? root->Mars.get() : nullptr;
        if (!sel || !mars) return std::string(", no selection");
        return fmt::format(", selectable {}, selected [{}], over [{}], Mars at {} {}", sel->selectable,
                           sel->bodySel.v() ? sel->bodySel.v()->gameObject().name : "",
                           sel->bodyOver.v() ? sel->bodyOver.v()->gameObject().name : "", mars->screenPosition.x,
                           mars->screenPosition.y);
    };
    o.onFrame = [&](Plat::Scene&, int) {
        if (!controller || !controller->ui) return false;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window) return false;
        auto* view = dynamic_cast<ViewHeliocentric*>(ViewConstruct::Current.v().get());
        CameraOrbitMotion* orbit = view ? view->orbitMotion.get() : nullptr;
        if (std::chrono::steady_clock::now() - stageAt > kLimit) {
            failure = fmt::format("stuck at stage {} (view {}, rotation {} {} from {} {}, zoom {} from {}, button {})",
                                  static_cast<int>(stage),
                                  ViewConstruct::Current.v() ? ViewConstruct::Current.v().get()->id : std::string("none"),
                                  orbit ? orbit->RotationFinal.x : 0.0f, orbit ? orbit->RotationFinal.y : 0.0f,
                                  rotationBefore.x, rotationBefore.y, orbit ? orbit->ZoomFinal : 0.0f, zoomBefore,
                                  Plat::Input::GetMouseButton(0)) +
                      SelectionState();
            return false;
        }
        auto next = [&](Stage s) {
            stage = s;
            stageAt = std::chrono::steady_clock::now();
        };
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        // Empty space: low in the left half, clear of the left bar's buttons
        // at the top and the zoom bar at the right.
        const Plat::Vector2 empty{static_cast<float>(ww) * 0.2f, static_cast<float>(wh) * 0.2f};
        switch (stage) {
        case Stage::Settle:
            // (Rotation x is the turn about the up axis.) The view current and its camera standing still for 30 frames.
            if (!orbit || controller->status != ControlSKV3::Status::Running) return true;
            still = std::abs(orbit->Rotation.x - rotationBefore.x) < 1e-4f &&
                            std::abs(orbit->Rotation.y - rotationBefore.y) < 1e-4f &&
                            std::abs(orbit->Zoom - zoomBefore) < 1e-5f
                        ? still + 1
                        : 0;
            rotationBefore = orbit->Rotation;
            zoomBefore = orbit->Zoom;
            if (still < 30) return true;
            sent = sent && XdotoolAt(window, empty, "mousedown 1", 0.0);
            next(Stage::Pressed);
            return true;
        case Stage::Pressed:
            if (!Plat::Input::GetMouseButton(0)) return true;
            sent = sent && XdotoolAt(window, {empty.x + 60.0f, empty.y}, "", 0.0);
            next(Stage::Moved);
            return true;
        case Stage::Moved:
            if (Plat::Input::mousePosition().x < empty.x + 30.0f) return true;
            sent = sent && XdotoolAt(window, {empty.x + 200.0f, empty.y}, "sleep 0.1 mouseup 1", 0.0);
            next(Stage::Turned);
            return true;
        case Stage::Turned:
            if (!orbit || std::abs(orbit->RotationFinal.x - rotationBefore.x) < 1.0f || Plat::Input::GetMouseButton(0))
                return true;
            rotationAfter = orbit->RotationFinal;
            zoomBefore = orbit->ZoomFinal;
            // One wheel notch towards the user: zoom out.
            sent = sent && XdotoolAt(window, empty, "click 5");
            next(Stage::Zoomed);
            return true;
        case Stage::Zoomed: {
            if (!orbit || std::abs(orbit->ZoomFinal - zoomBefore) < 1e-4f) return true;
            zoomAfter = orbit->ZoomFinal;
            still = 0;
            next(Stage::ZoomSettled);
            return true;
        }
        case Stage::ZoomSettled: {
            // Mars is clicked where it stands once the camera has come to rest.
            still = orbit && std::abs(orbit->Zoom - orbit->ZoomFinal) < 1e-4f &&
                            std::abs(orbit->Rotation.x - orbit->RotationFinal.x) < 1e-2f
                        ? still + 1
                        : 0;
            if (still < 30) return true;
            SolarBody* mars = Control::A && Control::A->solarSystem ? Control::A->solarSystem->Mars.get() : nullptr;
            if (!mars) {
                failure = "no Mars in the scene";
                return false;
            }
            // The double click goes one press or release per frame that has
            // seen the last one (coalesced events would read as one press).
            sent = sent && XdotoolAt(window, mars->screenPosition, "mousedown 1");
            next(Stage::Down1);
            return true;
        }
        case Stage::Down1:
            if (!Plat::Input::GetMouseButton(0)) return true;
            sent = sent && Xdotool("mouseup 1");
            next(Stage::Up1);
            return true;
        case Stage::Up1:
            if (Plat::Input::GetMouseButton(0)) return true;
            sent = sent && Xdotool("mousedown 1");
            next(Stage::Down2);
            return true;
        case Stage::Down2:
            if (!Plat::Input::GetMouseButton(0)) return true;
            sent = sent && Xdotool("mouseup 1");
            next(Stage::DoubleClicked);
            return true;
        case Stage::DoubleClicked: {
            ViewConstruct* current = ViewConstruct::Current.v().get();
            if (!current || current->id == "heliocentric") {
                // Too slow a machine for a double click (more than 0.3 s
                // between the release and the next press): once more.
                if (!Plat::Input::GetMouseButton(0) &&
                    std::chrono::steady_clock::now() - stageAt > std::chrono::seconds(2) && ++doubleTries < 5) {
                    sent = sent && Xdotool("mousedown 1");
                    next(Stage::Down1);
                }
                return true;
            }
            next(Stage::Done);
            return false;
        }
        case Stage::Done: return false;
        }
        return true;
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(controller) << logs.Dump();
    ASSERT_TRUE(sent);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(stage, Stage::Done);
    EXPECT_GT(std::abs(rotationAfter.x - rotationBefore.x), 1.0f) << "the drag did not turn the camera";
    EXPECT_NE(zoomAfter, zoomBefore) << "the wheel did not zoom";
    Plat::Application::Reset();
}

}  // namespace
}  // namespace Caelix::Program::Tests
