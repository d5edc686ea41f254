/*
 * Drives a VRUIControl over a small scene built by hand and checks which screen, label or popup is
 * open after each call, where going back leads, and how the background and the canvas follow.
 * SetUp creates the screens, the popup with its panels and the background, hands them to the
 * control and then calls Init. The onSelectMode and onSceneView callbacks count their calls and
 * also change the screen, so a test can tell from the counters which way the control went back.
 * Tests that look at the background call Frame themselves after each change.
 */
#include "vr/ui/VRUIControl.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/xr/XRDisplay.h"
#include "startup/base/ProjectSwitcher.h"
#include "testing/TestHost.h"
#include "vr/ui/VRUIBackground.h"
#include "vr/ui/VRUIBlackScreen.h"
#include "vr/ui/VRUIScreen.h"
#include "vr/ui/VRUIScreen_Popup.h"

#include <gtest/gtest.h>

#include <string>

namespace Caelix::VR::UI {
namespace {

using Screens::PopupType;
using Screens::VRUIScreen;
using Screens::VRUIScreen_Popup;
namespace Popup = Screens::Components::Popup;

// Holds the control with its scene and the two callback counters. GoogleTest builds a new fixture
// for each test, so the counters start at 0 and no screen is left open by an earlier test.
class VRUIControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The display state is static and outlives a fixture, so it is reset here and again in
        // TearDown; the background test leaves stereo on when its body ends.
        Plat::XRDisplay::Reset();
        Plat::SceneObject* root = Plat::SceneObject::Create("UI");
        ui = root->AddComponent<VRUIControl>();
        // Makes one screen under the root. The object name matters:
        // GoingBackFollowsEachScreensRule compares it with the expected screen, for example
        // "Interact".
        auto screen = [&](const char* name, float opacity, bool backClick) {
            VRUIScreen* s = Plat::SceneObject::Create(name, root)->AddComponent<VRUIScreen>();
            s->backgroundOpacity = opacity;
            s->enableBackOnBackgroundClick = backClick;
            return s;
        };
        ui->screenSelectMode = screen("SelectMode", 1.0f, false);
        ui->screenChooseVRInteractMode = screen("Interact", 1.0f, false);
        ui->screenAbout = screen("About", 1.0f, true);
        ui->screenHelpVRClick = screen("HelpClick", 1.0f, false);
        ui->screenHelpVRGaze = screen("HelpGaze", 1.0f, false);
        ui->screenHelpNonVR = screen("HelpNonVR", 0.5f, true);
        ui->screenControlsNonVR = screen("ControlsNonVR", 0.0f, false);
        ui->screenViewSelect = screen("ViewSelect", 0.8f, true);
        ui->screenViewSelectVR = screen("ViewSelectVR", 0.0f, false);
        ui->screenVRPointerMenu = screen("PointerMenu", 0.0f, false);
        ui->loadingLabel = screen("Loading", 0.0f, false);
        ui->introLabel = screen("Intro", 0.0f, false);
        Plat::SceneObject* popupObject = Plat::SceneObject::Create("Popup", root);
        popup = popupObject->AddComponent<VRUIScreen_Popup>();
        // The content parameter is `auto*` because each panel is a different type and must keep it
        // for the assignment to its own popup field.
        auto panel = [&](auto* content, float opacity) {
            content->backgroundOpacity = opacity;
            content->enableBackOnBackgroundClick = false;
            return content;
        };
        // The panels get different opacities, 0.9, 0.7 and 0.6, so the popup's own opacity shows
        // which panel it was taken from.
        popup->contentVRModeNotAvailable =
            panel(Plat::SceneObject::Create("NA", popupObject)->AddComponent<Popup::ContentVRModeNotAvailable>(), 0.9f);
        popup->contentExitApp =
            panel(Plat::SceneObject::Create("Exit", popupObject)->AddComponent<Popup::ContentExitApp>(), 0.7f);
        popup->contentMessage =
            panel(Plat::SceneObject::Create("Message", popupObject)->AddComponent<Popup::ContentMessage>(), 0.6f);
        ui->screenPopup = popup;
        background = Plat::SceneObject::Create("Background", root)->AddComponent<VRUIBackground>();
        ui->uiBackground = background;
        // Opening the mode choice from inside the callback means that a SetScreenBack which raises
        // this counter also ends with "SelectMode" open.
        ui->onSelectMode = [this] {
            ++selectMode;
            ui->SetScreen(ui->screenSelectMode.get());
        };
        // Leaves no screen open, which the going-back table expects as an empty name.
        ui->onSceneView = [this] {
            ++sceneView;
            ui->ClearScreen();
        };
        // Runs after all the fields above are set, since the first test expects the lists to be
        // complete once SetUp is done.
        ui->Init();
    }
    void TearDown() override { Plat::XRDisplay::Reset(); }

    // Constructed with the fixture, so it exists before SetUp creates the first object and until
    // after TearDown.
    Plat::Testing::TestHost host;
    VRUIControl* ui = nullptr;
    VRUIScreen_Popup* popup = nullptr;
    VRUIBackground* background = nullptr;
    int selectMode = 0;
    int sceneView = 0;
};

TEST_F(VRUIControlTest, InitListsTheElevenScreensAndTwoLabels)
{
    EXPECT_EQ(ui->screensList.size(), 11u);
    EXPECT_EQ(ui->labelsList.size(), 2u);
    // The popup is assigned after ten other screens yet stands at index 9, so the list does not
    // follow the order of assignment in SetUp.
    EXPECT_EQ(ui->screensList[9], popup);
    EXPECT_EQ(popup->contents.size(), 3u);
}

TEST_F(VRUIControlTest, OpeningTheOpenScreenChangesNothingAndFiveScreensAreNeverReturnedTo)
{
    ui->SetScreen(ui->screenAbout.get());
    ui->SetScreen(ui->screenViewSelect.get());
    EXPECT_EQ(ui->screenPrev.get(), ui->screenAbout.get());
    // Were this second call handled as a real change, screenPrev would become the viewpoint menu
    // itself and About would be lost.
    ui->SetScreen(ui->screenViewSelect.get());
    EXPECT_EQ(ui->screenPrev.get(), ui->screenAbout.get());
    // The cast gives the braced list a single element type; the popup pointer has a derived type
    // and the others are plain VRUIScreen pointers.
    for (VRUIScreen* passing : {static_cast<VRUIScreen*>(popup), ui->screenChooseVRInteractMode.get(),
                                ui->screenHelpVRClick.get(), ui->screenHelpVRGaze.get(), ui->screenHelpNonVR.get()}) {
        ui->SetScreen(ui->screenSelectMode.get());
        ui->SetScreen(passing);
        // Leaving the passing screen must not record it: the path mode choice, passing screen,
        // About still has the mode choice as screenPrev.
        ui->SetScreen(ui->screenAbout.get());
        EXPECT_EQ(ui->screenPrev.get(), ui->screenSelectMode.get()) << passing->sceneObject().name;
    }
    // The phone-held help opens the phone-held controls with it.
    ui->SetScreen(ui->screenHelpNonVR.get());
    EXPECT_EQ(ui->screenControlsNonVR->finalStatus(), Caelix::UI::UITweenScreen::FinalStatus::Opened);
    // A label closes the screen; a screen closes the labels.
    ui->SetLabel(ui->loadingLabel.get());
    EXPECT_EQ(ui->screen.get(), nullptr);
    EXPECT_EQ(ui->loadingLabel->finalStatus(), Caelix::UI::UITweenScreen::FinalStatus::Opened);
    ui->SetScreen(ui->screenAbout.get());
    EXPECT_EQ(ui->loadingLabel->finalStatus(), Caelix::UI::UITweenScreen::FinalStatus::Closed);
}

TEST_F(VRUIControlTest, GoingBackFollowsEachScreensRule)
{
    struct Case {
        const char* name;
        // A pointer to member, so the table can name a control's field before any particular
        // control is involved.
        Plat::Ref<VRUIScreen> VRUIControl::*open;
        int selectMode, sceneView;
        const char* after;
    };
    const Case cases[] = {
        {"interaction mode", &VRUIControl::screenChooseVRInteractMode, 1, 0, "SelectMode"},
        {"click help", &VRUIControl::screenHelpVRClick, 0, 0, "Interact"},
        {"gaze help", &VRUIControl::screenHelpVRGaze, 0, 0, "Interact"},
        {"viewpoint menu", &VRUIControl::screenViewSelect, 0, 1, ""},
        {"headset viewpoint menu", &VRUIControl::screenViewSelectVR, 0, 1, ""},
        {"phone-held controls", &VRUIControl::screenControlsNonVR, 1, 0, "SelectMode"},
    };
    for (const Case& c : cases) {
        selectMode = sceneView = 0;
        // Gives each case the same starting screen. In the headset viewpoint case the next
        // SetScreen asks for the screen already open and so changes nothing.
        ui->SetScreen(ui->screenViewSelectVR.get());
        ui->SetScreen((ui->*c.open).get());
        ui->SetScreenBack();
        EXPECT_EQ(selectMode, c.selectMode) << c.name;
        EXPECT_EQ(sceneView, c.sceneView) << c.name;
        EXPECT_EQ(ui->screen ? ui->screen->sceneObject().name : std::string(), c.after) << c.name;
    }
    // About goes back to the mode choice when opened from it, else to the scene.
    ui->SetScreen(ui->screenSelectMode.get());
    ui->SetScreen(ui->screenAbout.get());
    // Cleared after the screens are open, so the counts below come from going back alone. This
    // first return must leave sceneView at 0 for the later check of 1 to hold.
    selectMode = sceneView = 0;
    ui->SetScreenBack();
    EXPECT_EQ(selectMode, 1);
    ui->SetScreen(ui->screenViewSelect.get());
    ui->SetScreen(ui->screenAbout.get());
    ui->SetScreenBack();
    EXPECT_EQ(sceneView, 1);
    // No screen: the mode choice.
    ui->ClearScreen();
    selectMode = 0;
    ui->SetScreenBack();
    EXPECT_EQ(selectMode, 1);
}

TEST_F(VRUIControlTest, BackFromTheModeChoiceAsksToExitUnlessTheEditionDisablesIt)
{
    ui->SetScreen(ui->screenSelectMode.get());
    ui->SetScreenBack();
    EXPECT_EQ(ui->screen.get(), popup);
    EXPECT_EQ(popup->type, PopupType::ExitApp);
    EXPECT_TRUE(popup->contentExitApp->sceneObject().activeSelf());
    EXPECT_FALSE(popup->contentMessage->sceneObject().activeSelf());
    // 0.7 is the exit panel's opacity from SetUp: the popup takes over the value of the panel it
    // shows.
    EXPECT_FLOAT_EQ(popup->backgroundOpacity, 0.7f);
    // Cancel goes back to the mode choice, where the popup came from.
    selectMode = 0;
    popup->ActionClose();
    EXPECT_EQ(selectMode, 1);
    EXPECT_EQ(ui->screen.get(), ui->screenSelectMode.get());

    // The switcher is not passed to the control; creating the component and setting its flag is
    // enough to change what going back does.
    ProjectSwitcher* p = Plat::SceneObject::Create("Switch")->AddComponent<ProjectSwitcher>();
    p->disableExit = true;
    ui->SetScreenBack();
    EXPECT_EQ(ui->screen.get(), ui->screenSelectMode.get());
}

TEST_F(VRUIControlTest, PopupConfirmAndMessages)
{
    int first = 0, second = 0;
    ui->SetPopupVRModeNotAvailable([&] { ++first; });
    // The second request replaces the first one's action, so confirming runs only the later one.
    ui->SetPopupVRModeNotAvailable([&] { ++second; });
    EXPECT_EQ(popup->type, PopupType::VRModeNotAvailable);
    popup->contentVRModeNotAvailable->onConfirm();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // Without the closeable flag: no way to close it but another screen.
    ui->SetPopupMessage("Loading", false);
    EXPECT_EQ(popup->contentMessage->message(), "Loading");
    EXPECT_FALSE(popup->contentMessage->closeable);
    // With an action on close: it runs after the popup went back, once.
    ui->SetScreen(ui->screenViewSelect.get());
    int closed = 0;
    VRUIScreen* openWhenRun = nullptr;
    ui->SetPopupMessageWithActionOnClose("Done", [&] {
        ++closed;
        // Records the screen open at the moment the action runs. Since closed shows that it did
        // run, null here means the popup had already gone; run any earlier, it would have recorded
        // the popup.
        openWhenRun = ui->screen.get();
    });
    popup->contentMessage->Ok();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(sceneView, 1);
    EXPECT_EQ(openWhenRun, nullptr);
    popup->contentMessage->Ok();
    EXPECT_EQ(closed, 1);
}

TEST_F(VRUIControlTest, BackgroundOpacityFollowsTheScreensAndStereoHidesIt)
{
    // Before any screen the scene is frozen behind a full background.
    ui->Frame();
    EXPECT_FLOAT_EQ(background->opacity, 1.0f);
    EXPECT_FALSE(ui->IsTransparent());
    ui->SetScreen(ui->screenHelpNonVR.get());
    ui->Frame();
    // Screens without openers open at once: the open screen's opacity.
    EXPECT_FLOAT_EQ(background->opacity, 0.5f);
    EXPECT_TRUE(ui->IsTransparent());
    ui->SetScreen(ui->screenViewSelect.get());
    ui->Frame();
    EXPECT_FLOAT_EQ(background->opacity, 0.8f);
    ui->ClearScreen();
    host.Step();
    ui->Frame();
    EXPECT_FLOAT_EQ(background->opacity, 0.0f);
    EXPECT_FALSE(background->sceneObject().activeSelf());

    Plat::XRDisplay::LoadDevice("cardboard");
    Plat::XRDisplay::SetEnabled(true);
    // About has an opacity of 1, so the hidden background and the transparent result come from the
    // stereo display and not from the screen.
    ui->SetScreen(ui->screenAbout.get());
    ui->Frame();
    EXPECT_FALSE(background->sceneObject().activeSelf());
    EXPECT_TRUE(ui->IsTransparent());
}

TEST_F(VRUIControlTest, TheCanvasTurnsToFaceTheGivenDirectionAtItsDistance)
{
    // The eye is off the origin on purpose: the canvas is 3 from the eye but about 3.16 from the
    // origin, so a distance measured from the wrong point would fail.
    Plat::SceneObject* eye = Plat::SceneObject::Create("Eye");
    eye->transform().position({1.0f, 0.0f, 0.0f});
    ui->canvasCamera = eye->AddComponent<Plat::Camera>();
    Plat::SceneObject* canvas = Plat::SceneObject::Create("Canvas");
    canvas->transform().position({1.0f, 0.0f, 3.0f});
    ui->worldSpaceCanvas = &canvas->transform();
    // Yaw 90 faces +x and pitch 30 tips down, so the offset from the eye is (3 cos 30, -3 sin 30,
    // 0) and the canvas lands near (3.598, -1.5, 0).
    ui->SetCanvas3DRotation(Plat::Vector3{30.0f, 90.0f, 0.0f});
    const Plat::Vector3 p = canvas->transform().position();
    EXPECT_NEAR((p - Plat::Vector3{1.0f, 0.0f, 0.0f}).magnitude(), 3.0f, 1e-4f);
    // Facing right and pitched 30 degrees down.
    EXPECT_NEAR(p.x, 1.0f + 3.0f * std::cos(30.0f * 3.14159265f / 180.0f), 1e-3f);
    EXPECT_NEAR(p.y, -1.5f, 1e-3f);
    EXPECT_TRUE(canvas->transform().rotation() == Plat::Quaternion::Euler(30.0f, 90.0f, 0.0f));
}

}  // namespace
}  // namespace Caelix::VR::UI
