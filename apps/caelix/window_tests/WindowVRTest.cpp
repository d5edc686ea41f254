// The stereo edition in the program's window on a real X display (ctest
// runs this under Xvfb), clicked by xdotool as a user clicks: the mode
// choice shows; VR headset, then the headset button and Start switch the
// side-by-side display on and the intro flies; a click ends it; a 1 s hold
// opens the viewpoint menu where the head looks; with the head turned to
// the ISS button (the display's scripted pose, as a headset would turn) a
// click flies there through black; phone in the hand, a drag turns the
// view. Each stage waits on what the window
// shows (the screens, the display, the black) for up to ten seconds.

#include "apps/caelix/tests/MainSceneFixture.h"
#include "apps/caelix/window_tests/WindowKit.h"

#include "engine/CaelixBundleExternal.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/host/Host.h"
#include "platform/xr/XRDisplay.h"
#include "startup/CachedBundleLoader.h"
#include "startup/base/ProjectSwitcher.h"
#include "vr/VRInteract.h"
#include "vr/content/VRIntro.h"
#include "vr/content/VRPoints.h"
#include "vr/engine/VREngine.h"
#include "vr/engine/VRScene.h"
#include "vr/ui/VRUIBlackScreen.h"
#include "vr/ui/VRUIButton.h"
#include "vr/ui/VRUIControl.h"
#include "vr/ui/VRUIScreens.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <string>

namespace Caelix::Program::Tests {
namespace {

// How long a stage may wait for what it looks for, on the test's own clock:
// frames come fast on an idle machine and slowly on a loaded one, so their
// count is no measure of the time the loads and fades take.
constexpr std::chrono::seconds kStageLimit{90};

using namespace WindowKit;
using Type = VR::VRPoints::VRPointType;
using Status = Caelix::UI::UITweenScreen::TweenStatus;
namespace S = VR::UI::Screens;

// The window point where the canvas camera shows a button's centre.
Plat::Vector2 OnScreen(const Plat::Camera& camera, const VR::UI::VRUIButton& button)
{
    std::array<Plat::Vector3, 4> c;
    button.sceneObject().GetComponent<Plat::RectTransform>()->GetWorldCorners(c);
    const Plat::Vector3 p = camera.WorldToScreenPoint((c[0] + c[2]) * 0.5f);
    return {p.x, p.y};
}

class WindowVR : public MainSceneTest {
protected:
    void SetUp() override
    {
        MainSceneTest::SetUp();
        Plat::XRDisplay::Reset();
        VR::UI::VRUIButton::ResetShared();
        ProjectSwitcher::StartProject() = ProjectSwitcher::Project::VR;
        CaelixBundleExternal::loader = &bundles;
    }
    void TearDown() override
    {
        CaelixBundleExternal::loader = nullptr;
        ProjectSwitcher::StartProject().reset();
        VR::UI::VRUIButton::ResetShared();
        Plat::XRDisplay::Reset();
        MainSceneTest::TearDown();
    }
    CachedBundleLoader bundles;
};

TEST_F(WindowVR, ModeChoiceHeadsetIntroClickAndTheISSThroughBlack)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display; ctest runs this under Xvfb";
    ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0) << "xdotool is missing (scripts/packages.txt)";

    auto stageStart = std::chrono::steady_clock::now();
    int stage = 0;
    int stageFrame = 30;
    bool loaded = false, sent = true;
    bool sideBySide = false, introEnded = false, menuOpened = false, darkest = false;
    VR::VREngine* vr = nullptr;
    VR::UI::VRUIControl* ui = nullptr;
    std::string failure;

    Plat::HostOptions o;
    o.width = 960;
    o.height = 540;
    o.mode = Plat::HostMode::Window;
    o.drawOnChange = true;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) {
        loaded = Load();
        vr = loaded ? VR::BuildVREdition(host.scene()) : nullptr;
        ui = vr ? vr->ui.get() : nullptr;
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded || !vr || !ui) return false;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window) return false;
        if (frame < stageFrame) return true;
        if (std::chrono::steady_clock::now() - stageStart > kStageLimit) {
            failure = fmt::format("stage {} timed out", stage);
            return false;
        }
        VR::UI::VRUIBlackScreen* black = ui->uiBlackScreen.get();
        VR::VRPoints* points = vr->points.get();
        const auto next = [&] {
            ++stage;
            stageFrame = frame + 1;
            stageStart = std::chrono::steady_clock::now();
        };
        // A screen that has opened (its tween ended), laid out.
        const auto opened = [&](Plat::Ref<VR::UI::Screens::VRUIScreen>& s) {
            if (ui->screen.get() != s.get() || s->tweenStatus() != Status::Opened) return false;
            Plat::Canvas::ForceUpdateCanvases();
            return true;
        };
        const auto click = [&](VR::UI::VRUIButton* b) {
            sent = sent && b && XdotoolAt(window, OnScreen(*ui->canvasCamera, *b), "click 1", 0.3);
            next();
        };
        switch (stage) {
        case 0:
            // The mode choice: VR headset.
            if (!opened(ui->screenSelectMode) || black->opacity() < 1.0f) break;
            click(static_cast<S::VRUIScreen_SelectMode*>(ui->screenSelectMode.get())->buttonVRMode);
            break;
        case 1:
            if (!opened(ui->screenChooseVRInteractMode)) break;
            click(static_cast<S::VRUIScreen_ChooseVRInteractMode*>(ui->screenChooseVRInteractMode.get())
                      ->buttonVRInteractClick);
            break;
        case 2:
            if (!opened(ui->screenHelpVRClick)) break;
            click(static_cast<S::VRUIScreen_HelpVR*>(ui->screenHelpVRClick.get())->buttonClose);
            break;
        case 3:
            // Both eyes side by side, the intro flying in the clear.
            if (!Plat::XRDisplay::enabled() || !vr->IntroRunning() || black->opacity() > 0.0f) break;
            sideBySide = true;
            sent = sent && XdotoolAt(window, {480.0f, 270.0f}, "click 1", 0.3);
            next();
            break;
        case 4:
            // The click ended the intro: the solar system, the stereo input on.
            if (vr->IntroRunning() || points->pointType != Type::SolarSystem || black->opacity() > 0.0f ||
                !vr->interact->enabled())
                break;
            introEnded = true;
            sent = sent && XdotoolAt(window, {480.0f, 270.0f}, "mousedown 1 sleep 1.4 mouseup 1", 0.3);
            next();
            break;
        case 5: {
            // The viewpoint menu where the head looks; the head turns to the
            // ISS button and the trigger clicks it.
            if (!opened(ui->screenViewSelectVR)) break;
            menuOpened = true;
            auto* select = static_cast<S::VRUIScreen_ViewSelect*>(ui->screenViewSelectVR.get());
            std::array<Plat::Vector3, 4> c;
            select->buttonISS->sceneObject().GetComponent<Plat::RectTransform>()->GetWorldCorners(c);
            const Plat::Vector3 eye = ui->canvasCamera->transform().position();
            const Plat::Quaternion look = Plat::Quaternion::LookRotation((c[0] + c[2]) * 0.5f - eye);
            Plat::XRDisplay::SetPoseSource([look] { return look; });
            sent = sent && XdotoolAt(window, {480.0f, 270.0f}, "click 1", 0.8);
            next();
            break;
        }
        case 6:
            darkest = darkest || black->opacity() >= 1.0f;
            if (points->pointType != Type::ISS || black->opacity() > 0.0f) break;
            next();
            return false;
        default: break;
        }
        return true;
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded) << logs.Dump();
    ASSERT_TRUE(sent);
    EXPECT_EQ(failure, "");
    EXPECT_TRUE(sideBySide) << "the headset choice did not show the intro side by side";
    EXPECT_TRUE(introEnded) << "a click did not end the intro";
    EXPECT_TRUE(menuOpened) << "a 1 s hold did not open the viewpoint menu";
    EXPECT_TRUE(darkest) << "the ISS was not reached through black";
    EXPECT_EQ(stage, 7);
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Info, "___VREngine viewpoint [ISS]"));
}


// Phone in the hand: the intro, a click ends it, and at the solar system a
// drag across the window turns the view.
TEST_F(WindowVR, ThePhoneHeldModeTurnsTheViewByDragging)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display; ctest runs this under Xvfb";
    ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0) << "xdotool is missing (scripts/packages.txt)";

    auto stageStart = std::chrono::steady_clock::now();
    int stage = 0;
    int stageFrame = 30;
    bool loaded = false, sent = true, turned = false;
    int resent = 0;
    Plat::Quaternion before = Plat::Quaternion::identity;
    VR::VREngine* vr = nullptr;
    VR::UI::VRUIControl* ui = nullptr;
    std::string failure;

    Plat::HostOptions o;
    o.width = 960;
    o.height = 540;
    o.mode = Plat::HostMode::Window;
    o.drawOnChange = true;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) {
        loaded = Load();
        vr = loaded ? VR::BuildVREdition(host.scene()) : nullptr;
        ui = vr ? vr->ui.get() : nullptr;
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded || !vr || !ui) return false;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window) return false;
        if (frame < stageFrame) return true;
        if (std::chrono::steady_clock::now() - stageStart > kStageLimit) {
            failure = fmt::format("stage {} timed out", stage);
            return false;
        }
        VR::UI::VRUIBlackScreen* black = ui->uiBlackScreen.get();
        const auto next = [&] {
            ++stage;
            stageFrame = frame + 1;
            stageStart = std::chrono::steady_clock::now();
        };
        switch (stage) {
        case 0: {
            auto* select = static_cast<S::VRUIScreen_SelectMode*>(ui->screenSelectMode.get());
            if (ui->screen.get() != select || select->tweenStatus() != Status::Opened) break;
            Plat::Canvas::ForceUpdateCanvases();
            sent = sent && XdotoolAt(window, OnScreen(*ui->canvasCamera, *select->buttonNonVRMode), "click 1", 0.3);
            next();
            break;
        }
        case 1: {
            // A click that a busy window lost (press and release within one
            // frame) leaves the mode choice open: it is sent again.
            auto* select = static_cast<S::VRUIScreen_SelectMode*>(ui->screenSelectMode.get());
            if (ui->screen.get() == select && select->tweenStatus() == Status::Opened &&
                std::chrono::steady_clock::now() - stageStart > std::chrono::seconds(8 * (resent + 1))) {
                ++resent;
                Plat::Canvas::ForceUpdateCanvases();
                sent = sent &&
                       XdotoolAt(window, OnScreen(*ui->canvasCamera, *select->buttonNonVRMode), "click 1", 0.3);
                break;
            }
            if (!vr->IntroRunning() || black->opacity() > 0.0f) break;
            sent = sent && XdotoolAt(window, {480.0f, 300.0f}, "click 1", 0.3);
            next();
            break;
        }
        case 2:
            if (vr->points->pointType != Type::SolarSystem || black->opacity() > 0.0f || !ui->IsTransparent()) break;
            // The help closes first (its OK button), leaving the controls.
            if (ui->screen.get() == ui->screenHelpNonVR.get()) {
                auto* help = static_cast<S::VRUIScreen_HelpNonVR*>(ui->screenHelpNonVR.get());
                if (help->tweenStatus() != Status::Opened) break;
                Plat::Canvas::ForceUpdateCanvases();
                sent = sent && XdotoolAt(window, OnScreen(*ui->canvasCamera, *help->buttonClose), "click 1", 0.3);
                stageFrame = frame + 60;
                break;
            }
            before = vr->view->target().rotation;
            {
                const auto [x, y] = ToDisplay(window, {300.0f, 300.0f});
                sent = sent && Xdotool(fmt::format("mousemove {} {} sleep 0.3 mousedown 1 sleep 0.1 mousemove_relative "
                                                   "-- 60 0 sleep 0.1 mousemove_relative -- 60 0 sleep 0.1 "
                                                   "mousemove_relative -- 60 10 sleep 0.1 mouseup 1",
                                                   x, y));
            }
            next();
            break;
        case 3:
            if (Plat::Quaternion::Angle(before, vr->view->target().rotation) < 5.0f) break;
            turned = true;
            next();
            return false;
        default: break;
        }
        return true;
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded) << logs.Dump();
    ASSERT_TRUE(sent);
    EXPECT_EQ(failure, "");
    EXPECT_TRUE(turned) << "a drag did not turn the phone-held view";
    EXPECT_FALSE(Plat::XRDisplay::enabled());
}

}  // namespace
}  // namespace Caelix::Program::Tests
