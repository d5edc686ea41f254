// The Control window's frame gate on the heliocentric scene: a still clock
// and a clock step too small to see pass nothing; a step that moves the
// bodies visibly, a camera move, a zoom or a visible turn pass; small steps
// and small turns pass once they add up to a visible move; a camera moved
// with the clock passes when it moves the bodies visibly; bodies beside the
// screen pass nothing.

#include <gtest/gtest.h>

#include "control/frontend/intro/ControlFrameGate.h"
#include "control/render/ControlMainScene.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/DateControl.h"
#include "engine/location/LocationComponents.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;

constexpr double kMinute = 1.0 / 1440.0;

class ControlFrameGateTest : public ::testing::Test {
protected:
    ControlFrameGateTest()
    {
        Plat::Log::SetStderrEnabled(false);
        Caelix::RegisterLocationTemplates(host.templates());
        RegisterControlTemplates(host.templates());
        BuildControlMainScene(host.scene());
        date = Control::A->date.get();
        camera = Control::A->camera->Camera_SolarSystem.get();
        date->Pause();
        date->SetJDate(day);
        gate = host.scene().CreateObject("Gate")->AddComponent<ControlFrameGate>();
        // Asked by the test, not by the frame loop.
        gate->enabled(false);
        host.Step(5);
    }
    ~ControlFrameGateTest() override { Plat::Log::SetStderrEnabled(true); }
    // Moves the clock by `days` and steps the scene.
    void Advance(double days)
    {
        date->SetJDate(day += days);
        host.Step();
    }

    Plat::Testing::TestHost host;
    DateControl* date = nullptr;
    Plat::Camera* camera = nullptr;
    ControlFrameGate* gate = nullptr;
    double day = 9000.0;
};

TEST_F(ControlFrameGateTest, AStillSceneAndAnInvisibleClockStepPassNothingAVisibleOnePasses)
{
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(gate->Changed()) << "the first frame";
    host.Step();
    EXPECT_FALSE(gate->Changed()) << "nothing moved";
    struct Case {
        const char* what;
        double days;
        bool passes;
    } cases[] = {
        {"a second at real time", 1.0 / 86400.0, false},
        {"a minute", kMinute, false},
        {"a month", 30.0, true},
        {"the clock back by a month", -30.0, true},
        {"a second again", 1.0 / 86400.0, false},
    };
    for (const Case& c : cases) {
        Advance(c.days);
        EXPECT_EQ(gate->Changed(), c.passes) << c.what;
    }
}

TEST_F(ControlFrameGateTest, SmallClockStepsPassOnceTheyAddUpToAVisibleMoveAndThenRestartTheCount)
{
    gate->Changed();
    // A minute a frame: the bodies turn and move, a minute by less than a
    // pixel (Jupiter's surface, the fastest, turns by a few in an hour).
    int firstPass = -1;
    for (int minute = 1; minute <= 24 * 60 && firstPass < 0; ++minute) {
        Advance(kMinute);
        if (gate->Changed()) firstPass = minute;
    }
    ASSERT_GT(firstPass, 0) << "a day moves something visibly";
    ASSERT_GT(firstPass, 1) << "a minute moves nothing visibly";
    // The pass was drawn: the next minute compares with it.
    Advance(kMinute);
    EXPECT_FALSE(gate->Changed());
}

TEST_F(ControlFrameGateTest, ACameraMoveZoomOrVisibleTurnPassesATinyTurnOnlyOnceTheTurnsAddUp)
{
    ASSERT_NE(camera, nullptr);
    gate->Changed();
    host.Step();
    ASSERT_FALSE(gate->Changed());
    Plat::Transform& t = camera->transform();
    t.position(t.position() + Plat::Vector3{0.0f, 0.0f, 0.001f});
    host.Step();
    EXPECT_TRUE(gate->Changed()) << "moved";
    host.Step();
    EXPECT_FALSE(gate->Changed());
    camera->fieldOfView(camera->fieldOfView() * 0.9f);
    host.Step();
    EXPECT_TRUE(gate->Changed()) << "zoomed";
    host.Step();
    EXPECT_FALSE(gate->Changed());
    // A thousandth of a degree turns the picture by a small fraction of a
    // pixel; a hundred of them by more than one.
    int firstPass = -1;
    for (int turn = 1; turn <= 100 && firstPass < 0; ++turn) {
        t.rotation(Plat::Quaternion::Euler(0.0f, 0.001f, 0.0f) * t.rotation());
        host.Step();
        if (gate->Changed()) firstPass = turn;
    }
    EXPECT_GT(firstPass, 1) << "a thousandth of a degree is not seen";
    EXPECT_GT(firstPass, 0) << "a tenth of a degree is";
}

// The night sky's cameras stand on the turning Earth: with the clock they
// move a little every second. Such a move passes once it moves a body
// visibly on screen; a camera that moved while the clock stood still passes
// at once (the move test above).
TEST_F(ControlFrameGateTest, ACameraMovedWithTheClockPassesOnlyWhenItMovesTheBodiesVisibly)
{
    ASSERT_NE(camera, nullptr);
    gate->Changed();
    host.Step();
    ASSERT_FALSE(gate->Changed());
    Plat::Transform& t = camera->transform();
    const Plat::Vector3 start = t.position();
    struct Case {
        const char* what;
        Plat::Vector3 by;
        bool passes;
    } cases[] = {
        {"a millionth of the camera's distance", start * 1e-6f, false},
        {"another millionth: the moves add up, still unseen", start * 2e-6f, false},
        {"a tenth of its distance", start * 0.1f, true},
    };
    for (const Case& c : cases) {
        t.position(start + c.by);
        Advance(1.0 / 86400.0);
        EXPECT_EQ(gate->Changed(), c.passes) << c.what;
    }
}

// Turned away from the solar system until the bodies lie just beside the
// screen's edge (almost side on, where the projection runs far for a small
// move), the clock's steps change no pixel.
TEST_F(ControlFrameGateTest, BodiesBesideTheScreenPassNothingWhenTheClockMovesThem)
{
    ASSERT_NE(camera, nullptr);
    Plat::Transform& t = camera->transform();
    const Plat::Quaternion facing = t.rotation();
    t.rotation(facing * Plat::Quaternion::Euler(-89.0f, 0.0f, 0.0f));
    host.Step();
    gate->Changed();
    Advance(1.0 / 24.0);
    EXPECT_FALSE(gate->Changed()) << "an hour, the bodies beside the screen";
    t.rotation(facing);
    host.Step();
    EXPECT_TRUE(gate->Changed()) << "turned back to them";
}

}  // namespace
