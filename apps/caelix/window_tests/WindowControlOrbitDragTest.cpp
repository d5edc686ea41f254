// The Control front end's heliocentric view in the program's window on a
// real X display (ctest runs this under Xvfb), clicked and dragged by
// xdotool as a mouse would: a click on Mars selects it, and pressing Mars
// and moving the pointer along its orbit moves the scene's date forward
// while the camera stays where it was. Each step waits for what the
// selection, the date or the input shows, with a generous limit on the
// test's own clock; the pointer goes one step per frame that has seen the
// last one.

#include "apps/caelix/window_tests/WindowKit.h"

#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/intro/ControlSKV3Intro.h"
#include "control/frontend/intro/ControlStart.h"
#include "control/render/solar/SCSolarSystemSelection.h"
#include "control/scene/CameraOrbitMotion.h"
#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "control/scene/ViewConstruct.h"
#include "control/views/ViewHeliocentric.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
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

SCSolarSystemSelection* Selection()
{
    SCSolarSystem* root = Control::A ? Control::A->solarSystem.get() : nullptr;
    return root ? root->Selection.get() : nullptr;
}

SolarBody* Mars()
{
    SCSolarSystem* root = Control::A ? Control::A->solarSystem.get() : nullptr;
    return root ? root->Mars.get() : nullptr;
}

DateControl* Date() { return Control::A ? Control::A->date.get() : nullptr; }

// Where Mars stands on screen `days` after its calculation's date (its
// calculation is put back at its own date after the look).
bool MarsAhead(double days, Plat::Vector2& out)
{
    SolarBody* mars = Mars();
    SCSolarSystemSelection* sel = Selection();
    CalcOrbital* calc = mars ? mars->Calc.get() : nullptr;
    const Plat::Camera* cam = sel ? sel->camera.get() : nullptr;
    if (!calc || !cam) return false;
    const double jd = calc->jd;
    const Plat::Vector3 local = calc->CalcJDPosition(jd + days);
    calc->CalcJDPosition(jd);
    const Plat::Transform* parent = calc->transform().parent();
    const Plat::Vector3 world = parent ? parent->TransformPoint(local) : local;
    const Plat::Vector3 p = cam->WorldToScreenPoint(world);
    out = {p.x, p.y};
    return p.z > 0.0f;
}

TEST(WindowControlOrbitDrag, AClickSelectsMarsAndADragAlongItsOrbitMovesTheDate)
{
    CAELIX_WINDOW_TEST_START();

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    Plat::Application::Reset();
    ASSERT_TRUE(Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
    Plat::Localization::Instance().CurrentLanguage("English");

    enum class Stage { Settle, ClickDown, ClickUp, Selected, DragDown, Dragging, DragUp, Done };
    Stage stage = Stage::Settle;
    constexpr auto kLimit = std::chrono::seconds(60);
    constexpr int kSteps = 8;
    constexpr double kDaysPerStep = 12.0;
    auto stageAt = std::chrono::steady_clock::now();
    ControlSKV3* controller = nullptr;
    std::string failure;
    bool sent = true;
    bool selectedByClick = false;
    bool selectedAfterDrag = false;
    double dateBefore = 0.0, dateAfter = 0.0;
    Plat::Vector2 rotationBefore, rotationAfter, pointerTarget;
    int still = 0;
    int step = 0;
    float marsStartX = 0.0f, marsStartY = 0.0f;

    Plat::HostOptions o;
    o.width = 1280;
    o.height = 720;
    o.mode = Plat::HostMode::Window;
    o.scene = &host.scene();
    // Straight to the heliocentric view, without the intro.
    ControlSKV3Intro::AutoStart() = false;
    o.onStart = [&](Plat::Scene& s) { controller = BuildControlMain(s); };
    const auto State = [&] {
        SCSolarSystemSelection* sel = Selection();
        SolarBody* mars = Mars();
        DateControl* date = Date();
        if (!sel || !mars || !date) return std::string(", no selection");
        return fmt::format(", selectable {}, drag status {}, selected [{}], down [{}], dragged [{}], Mars at {} {}, "
                           "pointer {} {}, day {} from {}, step {}",
                           sel->selectable, sel->bodyDragStatus,
                           sel->bodySel.v() ? sel->bodySel.v()->gameObject().name : "",
                           sel->bodyDown.v() ? sel->bodyDown.v()->gameObject().name : "",
                           sel->bodyDrag.v() ? sel->bodyDrag.v()->gameObject().name : "", mars->screenPosition.x,
                           mars->screenPosition.y, Plat::Input::mousePosition().x, Plat::Input::mousePosition().y,
                           date->JDate, dateBefore, step);
    };
    o.onFrame = [&](Plat::Scene&, int) {
        if (!controller || !controller->ui) return false;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window) return false;
        auto* view = dynamic_cast<ViewHeliocentric*>(ViewConstruct::Current.v().get());
        CameraOrbitMotion* orbit = view ? view->orbitMotion.get() : nullptr;
        SCSolarSystemSelection* sel = Selection();
        SolarBody* mars = Mars();
        DateControl* date = Date();
        if (std::chrono::steady_clock::now() - stageAt > kLimit) {
            failure = fmt::format("stuck at stage {}", static_cast<int>(stage)) + State();
            return false;
        }
        auto next = [&](Stage s) {
            stage = s;
            stageAt = std::chrono::steady_clock::now();
        };
        switch (stage) {
        case Stage::Settle:
            // The view current, its camera and Mars standing still for 30 frames.
            if (!orbit || !sel || !mars || !date || controller->status != ControlSKV3::Status::Running) return true;
            still = std::abs(orbit->Rotation.x - rotationBefore.x) < 1e-4f &&
                            std::abs(orbit->Rotation.y - rotationBefore.y) < 1e-4f &&
                            std::abs(mars->screenPosition.x - marsStartX) < 0.5f &&
                            std::abs(mars->screenPosition.y - marsStartY) < 0.5f
                        ? still + 1
                        : 0;
            rotationBefore = orbit->Rotation;
            marsStartX = mars->screenPosition.x;
            marsStartY = mars->screenPosition.y;
            if (still < 30) return true;
            sent = sent && XdotoolAt(window, mars->screenPosition, "mousedown 1");
            next(Stage::ClickDown);
            return true;
        case Stage::ClickDown:
            if (!Plat::Input::GetMouseButton(0)) return true;
            sent = sent && Xdotool("mouseup 1");
            next(Stage::ClickUp);
            return true;
        case Stage::ClickUp:
            if (Plat::Input::GetMouseButton(0)) return true;
            next(Stage::Selected);
            return true;
        case Stage::Selected:
            if (sel->bodySel.v().get() != mars) return true;
            selectedByClick = true;
            // Past the double-click time, so that the press that drags is
            // a press of its own.
            if (std::chrono::steady_clock::now() - stageAt < std::chrono::milliseconds(600)) return true;
            dateBefore = date->JDate;
            rotationBefore = orbit->RotationFinal;
            sent = sent && XdotoolAt(window, mars->screenPosition, "mousedown 1");
            next(Stage::DragDown);
            return true;
        case Stage::DragDown:
            if (!Plat::Input::GetMouseButton(0) || sel->bodyDown.v().get() != mars) return true;
            step = 0;
            [[fallthrough]];
        case Stage::Dragging: {
            // Each step waits for the pointer to arrive and the date to
            // follow it (Mars near the pointer again), then goes on along
            // the orbit.
            if (stage == Stage::Dragging) {
                if ((Plat::Input::mousePosition() - pointerTarget).magnitude() > 2.0f) return true;
                if ((mars->screenPosition - pointerTarget).magnitude() > 12.0f) return true;
            }
            if (step == kSteps) {
                dateAfter = date->JDate;
                rotationAfter = orbit->RotationFinal;
                sent = sent && Xdotool("mouseup 1");
                next(Stage::DragUp);
                return true;
            }
            ++step;
            if (!MarsAhead(kDaysPerStep, pointerTarget)) {
                failure = "Mars's orbit ahead is behind the camera" + State();
                return false;
            }
            sent = sent && XdotoolAt(window, pointerTarget, "", 0.0);
            next(Stage::Dragging);
            return true;
        }
        case Stage::DragUp:
            if (Plat::Input::GetMouseButton(0) || sel->bodyDragStatus != 0) return true;
            selectedAfterDrag = sel->bodySel.v().get() == mars;
            next(Stage::Done);
            return false;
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
    EXPECT_TRUE(selectedByClick) << "a click on Mars did not select it";
    EXPECT_TRUE(selectedAfterDrag) << "the release after the drag did not keep Mars selected";
    // Each step asked for 12 days ahead; the search finds them to a few.
    EXPECT_GT(dateAfter - dateBefore, kSteps * kDaysPerStep * 0.6) << "the drag did not move the date forward";
    EXPECT_LT(dateAfter - dateBefore, kSteps * kDaysPerStep * 1.6);
    EXPECT_LT(std::abs(rotationAfter.x - rotationBefore.x), 0.5f) << "the drag on Mars turned the camera";
    EXPECT_LT(std::abs(rotationAfter.y - rotationBefore.y), 0.5f) << "the drag on Mars turned the camera";
    Plat::Application::Reset();
}

}  // namespace
}  // namespace Caelix::Program::Tests
