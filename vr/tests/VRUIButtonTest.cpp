#include "vr/ui/VRUIButton.h"

#include "platform/core/SceneObject.h"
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
    void TearDown() override { VRUIButton::ResetShared(); }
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

}  // namespace
}  // namespace Caelix::VR::UI
