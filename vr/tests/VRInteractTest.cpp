/*
 * Runs the stereo interaction frame by frame on a small scene with two menu screens, a canvas and
 * a simulated trigger and head. The tests set the head or the callbacks, advance with Frame or
 * Hold, then read the open screen, the canvas rotation or the opening counters. Display and button
 * settings are shared statics, so the fixture resets them before and after each test.
 */
#include "vr/VRInteract.h"

#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/xr/XRDisplay.h"
#include "testing/TestHost.h"
#include "vr/ui/VRUIButton.h"
#include "vr/ui/VRUIControl.h"
#include "vr/ui/VRUIScreen.h"

#include <gtest/gtest.h>

namespace Caelix::VR {
namespace {

using Plat::Quaternion;
using Plat::XRDisplay;
using UI::Screens::VRUIScreen;

class VRInteractTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        XRDisplay::Reset();
        XRDisplay::LoadDevice("cardboard");
        XRDisplay::SetEnabled(true);
        Plat::SceneObject* root = Plat::SceneObject::Create("VR");
        ui = root->AddComponent<UI::VRUIControl>();
        ui->screenViewSelectVR = Plat::SceneObject::Create("ViewSelectVR", root)->AddComponent<VRUIScreen>();
        ui->screenVRPointerMenu = Plat::SceneObject::Create("PointerMenu", root)->AddComponent<VRUIScreen>();
        Plat::SceneObject* canvas = Plat::SceneObject::Create("Canvas");
        canvas->transform().position({0.0f, 0.0f, 2.0f});
        ui->worldSpaceCanvas = &canvas->transform();
        ui->canvasCamera = Plat::SceneObject::Create("Eye")->AddComponent<Plat::Camera>();
        ui->Init();
        Plat::SceneObject* viewObject = Plat::SceneObject::Create("View");
        view = viewObject->AddComponent<View>();
        pointer = viewObject->AddComponent<PointerEvents>();
        view->pointerEvents = pointer;
        interact = root->AddComponent<VRInteract>();
        interact->view = view;
        interact->ui = ui;
        // Both callbacks count the call and also show the screen, because the tests follow a menu
        // from opening to closing through ui->screen.
        interact->openViewSelect = [this] {
            ++viewSelectOpened;
            ui->SetScreen(ui->screenViewSelectVR.get());
        };
        interact->openPointerMenu = [this] {
            ++pointerMenuOpened;
            ui->SetScreen(ui->screenVRPointerMenu.get());
        };
        UI::VRUIButton::ResetShared();
    }
    void TearDown() override
    {
        XRDisplay::Reset();
        UI::VRUIButton::ResetShared();
    }
    // One frame with the trigger held or not.
    void Frame(bool down)
    {
        host.Step();
        // The change is worked out before down is overwritten; in the other order it would never
        // be true. After a released trigger, Hold(true, 0.3) reports it only in the first of its
        // 18 frames.
        pointer->downChange = pointer->down != down;
        pointer->down = down;
        interact->Frame();
    }
    void Hold(bool down, double seconds)
    {
        // Time becomes frames at 60 per second, and the added 0.5 rounds to the nearest frame:
        // 0.25 s gives 15, 1.2 s gives 72.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) Frame(down);
    }
    void Head(float pitch, float yaw) { XRDisplay::centerEyeRotation(Quaternion::Euler(pitch, yaw, 0.0f)); }

    Plat::Testing::TestHost host;
    UI::VRUIControl* ui = nullptr;
    View* view = nullptr;
    PointerEvents* pointer = nullptr;
    VRInteract* interact = nullptr;
    int viewSelectOpened = 0;
    int pointerMenuOpened = 0;
};

// A 0.3 s tap would walk (no walker here: the click only clears its
// pending state), 0.7 s does nothing, a 1.2 s hold opens the viewpoint menu
// facing the head, pitched like it.
TEST_F(VRInteractTest, HoldingTheTriggerForASecondOpensTheViewpointMenuWhereTheHeadLooks)
{
    Head(20.0f, 60.0f);
    Hold(true, 0.3);
    EXPECT_TRUE(interact->interactClick->actionClickPending);
    Hold(false, 0.1);
    EXPECT_FALSE(interact->interactClick->actionClickPending);
    Hold(true, 0.7);
    // The pending click has lapsed while the trigger is still held, so the release that follows
    // has none left to carry out.
    EXPECT_FALSE(interact->interactClick->actionClickPending);
    Hold(false, 0.1);
    EXPECT_EQ(viewSelectOpened, 0);
    Hold(true, 1.2);
    EXPECT_EQ(viewSelectOpened, 1);
    EXPECT_EQ(ui->screen.get(), ui->screenViewSelectVR.get());
    EXPECT_TRUE(ui->worldSpaceCanvas->rotation() == Quaternion::Euler(20.0f, 60.0f, 0.0f));
    Hold(false, 0.1);
    // A press away from its buttons closes the menu and makes no hold.
    interact->buttonUnderPointer = [] { return false; };
    // The pointer is reported over the menu, so the closing below comes from the press and not
    // from the pointer having left.
    interact->pointerOverViewSelect = [] { return true; };
    Hold(true, 1.2);
    EXPECT_EQ(ui->screen.get(), nullptr);
    EXPECT_EQ(viewSelectOpened, 1);
}

TEST_F(VRInteractTest, TheViewpointMenuHidesAFifthOfASecondAfterThePointerLeftIt)
{
    bool over = true;
    interact->pointerOverViewSelect = [&] { return over; };
    ui->SetScreen(ui->screenViewSelectVR.get());
    Hold(false, 1.0);
    EXPECT_EQ(ui->screen.get(), ui->screenViewSelectVR.get());
    over = false;
    Hold(false, 0.25);
    // Still open after 15 frames off the menu and closed after 21, so the closing falls between
    // 0.25 and 0.35 s.
    EXPECT_EQ(ui->screen.get(), ui->screenViewSelectVR.get());
    Hold(false, 0.1);
    EXPECT_EQ(ui->screen.get(), nullptr);
}

TEST_F(VRInteractTest, LookingThirtyDegreesDownOpensThePointerMenuAtTheHeading)
{
    UI::VRUIButton::interactType = UI::VRUIButton::InteractType::Gaze;
    struct Case {
        float pitch;
        bool opens;
    };
    // The pitches test a band around 30 degrees: 39 is 9 away and opens, while 41 and 19 are 11
    // away and do not.
    for (const Case& c : {Case{25.0f, true}, Case{39.0f, true}, Case{41.0f, false}, Case{19.0f, false},
                          Case{0.0f, false}}) {
        ui->ClearScreen();
        Head(-20.0f, 0.0f);
        Frame(false);
        // Zeroed after the frame looking up, so only an opening caused by the pitch under test is
        // counted.
        pointerMenuOpened = 0;
        Head(c.pitch, 15.0f);
        Frame(false);
        EXPECT_EQ(pointerMenuOpened, c.opens ? 1 : 0) << c.pitch;
    }
    // Opened at 25 down, heading 15: the canvas at (30, 15, 0).
    ui->ClearScreen();
    Head(-20.0f, 0.0f);
    Frame(false);
    Head(25.0f, 15.0f);
    Frame(false);
    EXPECT_TRUE(ui->worldSpaceCanvas->rotation() == Quaternion::Euler(30.0f, 15.0f, 0.0f));
    // Turning 10 degrees or more sideways closes it after 0.3 s.
    Head(25.0f, 26.0f);
    Hold(false, 0.25);
    EXPECT_EQ(ui->screen.get(), ui->screenVRPointerMenu.get());
    Hold(false, 0.1);
    EXPECT_EQ(ui->screen.get(), nullptr);
    // Still looking down but away: nothing; back within 10 degrees of the
    // first heading: it opens again at its first place.
    pointerMenuOpened = 0;
    Frame(false);
    EXPECT_EQ(pointerMenuOpened, 0);
    // Heading 20 is 5 degrees from the first heading of 15, where 26 was 11 away. The canvas keeps
    // (30, 15, 0) and does not take the new head angles.
    Head(28.0f, 20.0f);
    Frame(false);
    EXPECT_EQ(pointerMenuOpened, 1);
    EXPECT_TRUE(ui->worldSpaceCanvas->rotation() == Quaternion::Euler(30.0f, 15.0f, 0.0f));
}

TEST_F(VRInteractTest, APendingViewpointOrAStoppingIntroClosesTheMenus)
{
    UI::VRUIButton::interactType = UI::VRUIButton::InteractType::Gaze;
    bool pending = false;
    interact->viewpointPending = [&] { return pending; };
    Head(30.0f, 0.0f);
    Frame(false);
    ASSERT_EQ(ui->screen.get(), ui->screenVRPointerMenu.get());
    pending = true;
    // One frame is enough here, without the delay that follows turning away, although the head
    // still looks 30 degrees down.
    Frame(false);
    EXPECT_EQ(ui->screen.get(), nullptr);
    // Disabling the component clears the controls.
    interact->interactGaze->menuWasOpened = true;
    // The flag was set by hand, so finding it false afterwards shows that disabling cleared it.
    interact->enabled(false);
    EXPECT_FALSE(interact->interactGaze->menuWasOpened);
}

}  // namespace
}  // namespace Caelix::VR
