#include "vr/ui/VRUIButton.h"

#include "platform/core/SceneObject.h"
#include "platform/xr/XRDisplay.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

namespace Caelix::VR::UI {
namespace {

class VRUIButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VRUIButton::ResetShared();
        a = Plat::SceneObject::Create("A")->AddComponent<VRUIButton>();
        b = Plat::SceneObject::Create("B")->AddComponent<VRUIButton>();
        a->onClick.Add([this] { ++clicksA; });
        b->onClick.Add([this] { ++clicksB; });
        VRUIButton::pointerButton = [this] { return under; };
        host.input().MoveMouse({10.0f, 10.0f});
    }
    void TearDown() override
    {
        VRUIButton::ResetShared();
        Plat::XRDisplay::Reset();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            host.input().NextFrame();
            host.Step();
        }
    }
    Plat::Testing::TestHost host;
    VRUIButton* a = nullptr;
    VRUIButton* b = nullptr;
    VRUIButton* under = nullptr;
    int clicksA = 0;
    int clicksB = 0;
};

TEST_F(VRUIButtonTest, ATriggerPressAndReleaseWithinHalfASecondOverTheButtonClicksIt)
{
    under = a;
    Frames(2);
    EXPECT_TRUE(a->over().v());
    EXPECT_FALSE(b->over().v());
    host.input().PressMouse(0);
    Frames(18);  // 0.3 s
    host.input().ReleaseMouse(0);
    Frames(2);
    EXPECT_EQ(clicksA, 1);
    // Held 0.6 s: no click.
    host.input().PressMouse(0);
    Frames(36);
    host.input().ReleaseMouse(0);
    Frames(2);
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
}

TEST_F(VRUIButtonTest, AGazeRestingOnAButtonClicksItEverySecond)
{
    VRUIButton::interactType = VRUIButton::InteractType::Gaze;
    under = a;
    Frames(30);
    EXPECT_NEAR(VRUIButton::interactGazePercent, 29.0f / 60.0f, 0.02f);
    // A second after it became current (a frame's rounding either way).
    Frames(30);
    EXPECT_EQ(clicksA, 0);
    Frames(2);
    EXPECT_EQ(clicksA, 1);
    Frames(59);
    EXPECT_EQ(clicksA, 1);
    Frames(2);
    EXPECT_EQ(clicksA, 2);
    // Moving to another button starts the count again.
    Frames(30);
    under = b;
    Frames(1);
    EXPECT_EQ(VRUIButton::interactGazePercent, 0.0f);
    Frames(30);
    EXPECT_EQ(clicksB, 0);
    EXPECT_EQ(clicksA, 2);
    // Off every button: no progress.
    under = nullptr;
    Frames(2);
    EXPECT_EQ(VRUIButton::interactGazePercent, 0.0f);
}

// A screen opened under the gaze: the button there counts no dwell while the
// gaze stays; the gaze coming to a button counts again, whether it turned
// onto another one or passed over no button and came back.
TEST_F(VRUIButtonTest, AMenuOpenedUnderTheGazeCountsNoDwellUntilTheGazeComesToAButton)
{
    VRUIButton::interactType = VRUIButton::InteractType::Gaze;
    struct Case {
        const char* name;
        bool turnOntoOther;  // else: off every button, then back
    };
    for (const Case c : {Case{"turned onto another button", true}, Case{"left and came back", false}}) {
        SCOPED_TRACE(c.name);
        clicksA = clicksB = 0;
        under = a;
        Plat::XRDisplay::centerEyeRotation(Plat::Quaternion::identity);
        VRUIButton::RequireGazeArrival();
        Frames(150);  // 2.5 s on the button under the gaze
        EXPECT_EQ(clicksA, 0);
        EXPECT_EQ(VRUIButton::interactGazePercent, 0.0f);
        EXPECT_TRUE(VRUIButton::GazeArrivalPending());
        if (c.turnOntoOther) {
            Plat::XRDisplay::centerEyeRotation(Plat::Quaternion::Euler(0.0f, 3.0f, 0.0f));
            under = b;
            Frames(65);
            EXPECT_EQ(clicksB, 1);
        } else {
            under = nullptr;
            Frames(2);
            under = a;
            Frames(65);
            EXPECT_EQ(clicksA, 1);
        }
        EXPECT_FALSE(VRUIButton::GazeArrivalPending());
    }
    // A menu opened with the gaze on no button: the first button it comes to
    // counts, once the opening has settled.
    under = nullptr;
    VRUIButton::RequireGazeArrival();
    Frames(30);
    under = b;
    clicksB = 0;
    Frames(65);
    EXPECT_EQ(clicksB, 1);
}

}  // namespace
}  // namespace Caelix::VR::UI
