// The Control front end's zoom bar and exit question in the program's window
// on a real X display (ctest runs this under Xvfb), used by xdotool as a
// mouse would: the zoom bar's handle dragged down zooms the heliocentric
// camera out (its target zoom follows the slider, the camera arrives there
// and the picture changes), and the bar's number follows the camera again
// once the handle is let go; then Escape at the root asks whether to quit,
// a click on Cancel goes back to the view with the program running, and
// after Escape again a click on Quit ends the run. Each step waits for the
// state or the pixels read back, with a generous limit on the test's own
// clock; the drag goes one pointer step per frame that has seen the last.

#include "apps/caelix/window_tests/WindowKit.h"

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/intro/ControlSKV3Intro.h"
#include "control/frontend/intro/ControlStart.h"
#include "control/scene/CameraOrbitMotion.h"
#include "control/scene/ViewConstruct.h"
#include "control/views/ViewHeliocentric.h"
#include "control/widgets/kit/ControlUI_PopupScreen.h"
#include "control/widgets/kit/ControlUI_Zoombar.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Slider.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/gl/GlDevice.h"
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
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using namespace CaelixControl;
using namespace WindowKit;

// The stages of one run, passed strictly in this order. The frame callback handles one stage per
// frame and moves on only when what that stage waits for has happened, so each stage is named for
// what is awaited, not for what was last sent. A new stage needs its text in Name and its case in
// the callback's switch.
enum class Stage {
    Settle,
    Before,
    Pressed,
    Dragging,
    Released,
    Arrived,
    After,
    Escape1,
    Cancelled,
    Escape2,
    Quitting,
    Done
};

// The text completes "gave up waiting for ...", so each entry is worded as the thing awaited.
const char* Name(Stage s)
{
    switch (s) {
        case Stage::Settle: return "the heliocentric view at rest with the zoom bar";
        case Stage::Before: return "the picture before the drag";
        case Stage::Pressed: return "the press on the zoom bar's handle";
        case Stage::Dragging: return "the handle dragged down";
        case Stage::Released: return "the release and the target zoom";
        case Stage::Arrived: return "the camera at the new zoom";
        case Stage::After: return "the picture after the zoom";
        case Stage::Escape1: return "the exit question with its buttons";
        case Stage::Cancelled: return "Cancel back to the view";
        case Stage::Escape2: return "the exit question again";
        case Stage::Quitting: return "Quit ending the run";
        case Stage::Done: return "done";
    }
    // Reached only by a value outside the enumerators; a default case in the switch would silence
    // the compiler's warning about a forgotten stage.
    return "?";
}

// Pixels whose colour differs clearly between two frames, left of the bar.
int ChangedPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int w, int h)
{
    // Pictures of different sizes count as unchanged, so a window resized between the two reads
    // fails the check on the changed pixels instead of reading out of range.
    if (a.size() != b.size() || a.empty()) return 0;
    int count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 3 / 4; ++x) {
            // Four bytes a pixel, rows of the full width even though x stops at three quarters. At
            // w = 1280 the pixel x = 10, y = 2 starts at (2 * 1280 + 10) * 4 = 10280.
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
            // The bytes are promoted to int before the subtraction, so a darker second pixel gives
            // a negative difference and not a wrapped one. The fourth byte, alpha, is left out.
            const int d = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
            // The sum runs from 0 to 765. A change of 20 in each channel gives exactly 60 and is
            // not counted; 21 in each gives 63 and is.
            if (d > 60) ++count;
        }
    return count;
}

// False for an empty reference too. A button under an inactive parent counts as hidden, so the
// test does not click where nothing is drawn.
bool Shown(const Plat::Ref<ControlUI_Popup_Button>& b) { return b && b->sceneObject().activeInHierarchy(); }

TEST(WindowControlZoomBar, DraggingTheSliderZoomsAndTheExitQuestionAnswersItsButtons)
{
    CAELIX_WINDOW_TEST_START();

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    Plat::Application::Reset();
    ASSERT_TRUE(Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
    Plat::Localization::Instance().CurrentLanguage("English");

    // The limit holds for each stage, not for the whole run, and is wall time, so a machine that
    // draws few frames a second is not failed for its frame count.
    constexpr auto kLimit = std::chrono::seconds(90);
    Stage stage = Stage::Settle;
    auto stageAt = std::chrono::steady_clock::now();
    ControlSKV3* controller = nullptr;
    std::string failure;
    // sent gathers the result of every xdotool call: after one failure the && skips all later
    // calls, and the stage then runs into its time limit. readFrame is the request from onFrame to
    // onFrameDrawn for one picture.
    bool sent = true, readFrame = false;
    // frame is the hand-over place for a picture read back: empty means that none has arrived yet.
    std::vector<std::uint8_t> frame, before, after;
    int changed = 0;
    int still = 0;
    float zoomBefore = 0.0f, zoomTarget = 0.0f, zoomAfter = 0.0f, sliderAfter = 0.0f;
    bool cancelKeptRunning = false, popupHadButtons = false;
    Plat::Vector2 press, dragTo;
    int steps = 0;
    constexpr int kSteps = 8;

    Plat::HostOptions o;
    o.width = 1280;
    o.height = 720;
    o.mode = Plat::HostMode::Window;
    o.scene = &host.scene();
    ControlSKV3Intro::AutoStart() = false;
    // If the build gives no controller, the first frame callback returns false and the check after
    // the run reports it with the log.
    o.onStart = [&](Plat::Scene& s) { controller = BuildControlMain(s); };
    o.onFrame = [&](Plat::Scene& s, int) {
        if (!controller || !controller->ui) return false;
        if (stage == Stage::Done) return false;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window) return false;
        ControlUI& ui = *controller->ui;
        // The view and everything below it are looked up afresh each frame, and each may be null
        // while the front end is being built or another view is current. The stages test what they
        // wait for before using it.
        auto* view = dynamic_cast<ViewHeliocentric*>(ViewConstruct::Current.v().get());
        CameraOrbitMotion* orbit = view ? view->orbitMotion.get() : nullptr;
        ControlUI_Zoombar* bar = s.FindObjectOfType<ControlUI_Zoombar>(true);
        ControlUI_Zoombar_Slider* sliderControl = bar ? bar->sliderControl.get() : nullptr;
        Plat::Slider* slider = sliderControl ? sliderControl->slider() : nullptr;
        // Cancelled expects the popup to be inactive and still reads it through this pointer, so
        // the lookup has to return inactive objects as well.
        ControlUI_PopupScreen* popup = s.FindObjectOfType<ControlUI_PopupScreen>(true);
        ControlUI_Popup_CntExitApp* exit = popup ? popup->cntExitApp.get() : nullptr;
        // Checked ahead of the switch, so a stage that keeps returning early is still ended. In
        // the message -1 stands for an object that was not there.
        if (std::chrono::steady_clock::now() - stageAt > kLimit) {
            failure = fmt::format("gave up waiting for {} (screen {}, view {}, zoom {} to {}, bar {}, drag {})", Name(stage),
                                  static_cast<int>(ui.Screen.v()),
                                  ViewConstruct::Current.v() ? ViewConstruct::Current.v().get()->id : std::string("none"),
                                  orbit ? orbit->Zoom : -1.0f, orbit ? orbit->ZoomFinal : -1.0f,
                                  bar ? bar->value.v() : -1.0f, sliderControl && sliderControl->drag.v());
            return false;
        }
        // Every change of stage goes through here: setting stage alone would leave the new stage
        // with the rest of the old one's time.
        auto next = [&](Stage st) {
            stage = st;
            stageAt = std::chrono::steady_clock::now();
        };
        // The camera at rest for 30 frames in a row.
        auto atRest = [&] {
            // One moving frame, or one without the orbit, puts the count back to 0. The count
            // outlives the stage, so a second wait has to start by clearing it.
            still = orbit && std::abs(orbit->Zoom - orbit->ZoomFinal) < 1e-4f &&
                            std::abs(orbit->Rotation.x - orbit->RotationFinal.x) < 1e-2f &&
                            std::abs(orbit->Rotation.y - orbit->RotationFinal.y) < 1e-2f
                        ? still + 1
                        : 0;
            return still >= 30;
        };
        switch (stage) {
            case Stage::Settle: {
                if (!orbit || !bar || !slider || controller->status != ControlSKV3::Status::Running) return true;
                if (!bar->sceneObject().activeInHierarchy() || ui.Screen.v() != UIScreen::Heliocentric) return true;
                if (!atRest()) return true;
                // Taken only once the camera is at rest; otherwise its own settling would change
                // the picture and the zoom that the drag is measured against.
                zoomBefore = orbit->Zoom;
                readFrame = true;
                next(Stage::Before);
                return true;
            }
            case Stage::Before: {
                if (frame.empty()) return true;
                before = frame;
                // Emptied so that the After stage waits for its own picture and does not take this
                // one again, which would compare equal.
                frame.clear();
                // The bar shows the camera's zoom before the drag.
                if (std::abs(bar->value.v() - zoomBefore) > 1e-3f) {
                    failure = fmt::format("the bar shows {} for the camera's zoom {}", bar->value.v(), zoomBefore);
                    return false;
                }
                press = Centre(*slider->handleRect);
                const Plat::RectTransform* area = slider->GetComponent<Plat::RectTransform>();
                std::array<Plat::Vector3, 4> c;
                // Corner 1 lies on the top edge and corner 0 on the bottom one. With the top at
                // 600 and the bottom at 200 the target is 600 + (200 - 600) * 0.85 = 260, at the
                // handle's own x.
                area->GetWorldCorners(c);
                // Down the slider to 0.85 of its length (zero at the top).
                dragTo = {press.x, c[1].y + (c[0].y - c[1].y) * 0.85f};
                // Only the press is sent; the button stays down through the whole Dragging stage.
                sent = sent && XdotoolAt(window, press, "mousedown 1");
                next(Stage::Pressed);
                return true;
            }
            case Stage::Pressed:
                // The input seeing the button is not enough: the slider must have taken the press
                // as a drag, or the moves that follow would not carry the handle.
                if (!Plat::Input::GetMouseButton(0) || !sliderControl->drag.v()) return true;
                steps = 0;
                next(Stage::Dragging);
                return true;
            case Stage::Dragging: {
                // One step per frame that has seen the pointer at the last one.
                const Plat::Vector2 at = press + (dragTo - press) * (static_cast<float>(steps) / kSteps);
                // at is the point sent last, and only y is compared because the drag is vertical.
                // From 500 down to 260 each of the 8 steps is 30 pixels, so after step 3 the
                // pointer has to be within 3 pixels of 410 before step 4 goes out.
                if (steps > 0 && std::abs(Plat::Input::mousePosition().y - at.y) > 3.0f) return true;
                // Reached only after the last point has been seen, so the button is released at
                // the end of the path and not on the way there.
                if (steps == kSteps) {
                    sent = sent && Xdotool("sleep 0.1 mouseup 1");
                    next(Stage::Released);
                    return true;
                }
                // Counted before sending, so that steps names the point just sent when the next
                // frame checks it.
                ++steps;
                sent = sent && XdotoolAt(window, press + (dragTo - press) * (static_cast<float>(steps) / kSteps), "", 0.0);
                return true;
            }
            case Stage::Released:
                if (Plat::Input::GetMouseButton(0) || sliderControl->drag.v()) return true;
                // Read after the release, when the slider no longer changes the target. The camera
                // itself may still be on its way there.
                zoomTarget = orbit ? orbit->ZoomFinal : 0.0f;
                // Settle left the count at 30, so without this a single still frame would pass for
                // an arrival.
                still = 0;
                next(Stage::Arrived);
                return true;
            case Stage::Arrived:
                if (!atRest()) return true;
                // atRest is true only when orbit was there in this very frame, so it can be used
                // without a test of its own.
                zoomAfter = orbit->Zoom;
                sliderAfter = slider->value();
                readFrame = true;
                next(Stage::After);
                return true;
            case Stage::After: {
                if (frame.empty()) return true;
                after = frame;
                frame.clear();
                changed = ChangedPixels(before, after, Plat::Screen::width(), Plat::Screen::height());
                // The pointer is moved off the zoom bar to the left part of the window before the
                // key is sent: pixel 256, 144 at 1280 by 720.
                sent = sent && XdotoolAt(window, {Plat::Screen::width() * 0.2f, Plat::Screen::height() * 0.2f},
                                         "key Escape");
                next(Stage::Escape1);
                return true;
            }
            case Stage::Escape1:
                if (ui.Screen.v() != UIScreen::Popup || !popup || !exit || !Shown(exit->buttonCancel) ||
                    !Shown(exit->buttonYes))
                    return true;
                // Recorded now and checked after the run, when the popup no longer exists.
                popupHadButtons = popup->preset == ControlUI_PopupScreen::Preset::ExitApp;
                if (const Plat::RectTransform* cancel = exit->buttonCancel->GetComponent<Plat::RectTransform>()) {
                    sent = sent && XdotoolAt(window, Centre(*cancel), "click 1");
                } else {
                    failure = "the Cancel button has no rectangle";
                    return false;
                }
                next(Stage::Cancelled);
                return true;
            case Stage::Cancelled:
                if (ui.Screen.v() != UIScreen::Heliocentric) return true;
                // The return to the view alone would not show that Cancel worked: no quit may have
                // been asked for, and the question must be gone.
                cancelKeptRunning = !Plat::Application::quitRequested() && !popup->sceneObject().activeInHierarchy();
                sent = sent && XdotoolAt(window, {Plat::Screen::width() * 0.2f, Plat::Screen::height() * 0.2f},
                                         "key Escape");
                next(Stage::Escape2);
                return true;
            case Stage::Escape2: {
                // exit comes from popup, so testing exit covers both.
                if (ui.Screen.v() != UIScreen::Popup || !exit || !Shown(exit->buttonYes)) return true;
                const Plat::RectTransform* yes = exit->buttonYes->GetComponent<Plat::RectTransform>();
                if (!yes) {
                    failure = "the Quit button has no rectangle";
                    return false;
                }
                sent = sent && XdotoolAt(window, Centre(*yes), "click 1");
                next(Stage::Quitting);
                return true;
            }
            case Stage::Quitting:
                // The host ends its loop once the quit is asked for.
                if (Plat::Application::quitRequested()) next(Stage::Done);
                return true;
            case Stage::Done: return false;
        }
        return true;
    };
    o.onFrameDrawn = [&](Plat::Scene&, int) {
        if (!readFrame) return;
        auto* device = dynamic_cast<Plat::GlDevice*>(Plat::GfxDevice::Current());
        std::vector<std::uint8_t> rgba;
        if (!device || !device->ReadPixels(0, 0, Plat::Screen::width(), Plat::Screen::height(), rgba)) return;
        // Cleared only after a successful read, so a failed one is tried again on the next drawn
        // frame. Left set, it would overwrite the picture at every frame and refill frame after a
        // stage had emptied it.
        readFrame = false;
        frame = std::move(rgba);
    };
    // The scene's objects go here, before Run returns. The checks below therefore use values
    // copied out during the run, and controller is only tested for null.
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(controller) << logs.Dump();
    // Comes before the check of failure, so a failed xdotool call is reported as such and not as
    // the timeout it leads to.
    ASSERT_TRUE(sent);
    EXPECT_EQ(failure, "");
    // Both are accepted because the host may end its loop on the quit request before another frame
    // callback can move Quitting to Done.
    EXPECT_TRUE(stage == Stage::Done || stage == Stage::Quitting) << Name(stage);
    // The slider's drag set the camera's target and the camera went there.
    EXPECT_GT(zoomTarget, zoomBefore + 0.2f) << "dragging the handle down did not zoom out";
    // Looser than the 1e-4 that atRest demands, so this fails only if the target itself moved
    // after the release.
    EXPECT_NEAR(zoomAfter, zoomTarget, 1e-3f);
    EXPECT_NEAR(sliderAfter, zoomAfter, 0.02f) << "the slider does not show the camera's zoom after the drag";
    // Of the 960 * 720 = 691200 pixels compared at this window size, 2000 are about 0.3 percent.
    EXPECT_GT(changed, 2000) << "the picture did not change with the zoom";
    EXPECT_TRUE(popupHadButtons) << "Escape at the root did not show the quit question";
    EXPECT_TRUE(cancelKeptRunning) << "Cancel did not go back to the running view";
    EXPECT_TRUE(Plat::Application::quitRequested()) << "Quit did not end the run";
    // The quit request alone does not tell who asked for it; this line in the log ties it to the
    // popup.
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Info, "ControlUI_PopupScreen: quitting at the user's request"));
    Plat::Application::Reset();
}

}  // namespace
}  // namespace Caelix::Program::Tests
