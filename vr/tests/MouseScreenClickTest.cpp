/*
 * Drives a screen click detector with a simulated mouse and counts its click and double click
 * callbacks. Each test changes the input, calls Frames so that the detector can react, and
 * compares the counts. These are not reset within a test, so later expectations include earlier
 * clicks.
 */
#include "vr/MouseScreenClick.h"

#include "platform/core/SceneObject.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

namespace Caelix::VR {
namespace {

class MouseScreenClickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        detector = Plat::SceneObject::Create("Click")->AddComponent<MouseScreenClick>();
        detector->onClick = [this] { ++clicks; };
        detector->onDoubleClick = [this] { ++doubles; };
        // The pointer is placed and one step taken before a test begins, so its first press starts
        // at (100, 100) without movement.
        host.input().MoveMouse({100.0f, 100.0f});
        host.Step();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            host.input().NextFrame();
            host.Step();
        }
    }
    Plat::Testing::TestHost host;
    MouseScreenClick* detector = nullptr;
    int clicks = 0;
    int doubles = 0;
};

TEST_F(MouseScreenClickTest, FirstInstanceIsA)
{
    EXPECT_EQ(MouseScreenClick::A(), detector);
    Plat::SceneObject::Create("Other")->AddComponent<MouseScreenClick>();
    EXPECT_EQ(MouseScreenClick::A(), detector);
}

// Press, release and a second press within 0.5 s: one click, then one
// double click on the second press, which makes no click of its own.
TEST_F(MouseScreenClickTest, PressReleasePressRaisesOneClickAndOneDoubleClick)
{
    host.input().PressMouse(0);
    Frames(3);
    host.input().ReleaseMouse(0);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    Frames(5);
    host.input().PressMouse(0);
    Frames(1);
    EXPECT_EQ(doubles, 1);
    host.input().ReleaseMouse(0);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubles, 1);
}

TEST_F(MouseScreenClickTest, ASecondPressTooLateOrTooFarIsNoDoubleClick)
{
    host.input().PressMouse(0);
    Frames(1);
    host.input().ReleaseMouse(0);
    Frames(40);  // beyond 0.5 s
    // After the wait this counts as a fresh first press, so its release raises the second click.
    host.input().PressMouse(0);
    Frames(1);
    host.input().ReleaseMouse(0);
    Frames(1);
    EXPECT_EQ(doubles, 0);
    EXPECT_EQ(clicks, 2);
    // Moved beyond 2 x 96 pixels while pressed: no click.
    Frames(40);
    host.input().PressMouse(0);
    Frames(1);
    // From x 100 to x 400 is 300 pixels, beyond the limit of 192, so the release leaves the count
    // at 2.
    host.input().MoveMouse({400.0f, 100.0f});
    Frames(1);
    host.input().ReleaseMouse(0);
    Frames(1);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace Caelix::VR
