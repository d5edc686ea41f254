#include "vr/VRRotation.h"

#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"
#include "platform/xr/XRDisplay.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Caelix::VR {
namespace {

using Plat::Quaternion;
using Plat::XRDisplay;
using Average = VRRotation::AverageAngle;

bool Same(const Quaternion& a, const Quaternion& b) { return std::fabs(Quaternion::Dot(a, b)) > 0.99999f; }

// The running circular mean: each sample after the first pulls the mean by
// its shorter-way difference over its count, never replacing it.
TEST(VRRotationAverageAngle, RunningMeanFollowsTheShorterWayAroundTheCircle)
{
    struct Case {
        std::vector<float> samples;
        float mean;
    };
    const Case cases[] = {
        {{10.0f}, 10.0f},
        {{10.0f, 20.0f}, 15.0f},
        {{10.0f, 20.0f, 30.0f}, 20.0f},
        {{170.0f, -170.0f}, 180.0f},
        {{-10.0f, 10.0f}, 0.0f},
        {{350.0f}, -10.0f},
        {{90.0f, -90.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        Average a;
        for (float s : c.samples) a.Frame(s);
        EXPECT_NEAR(std::fabs(a.angle) == 180.0f ? 180.0f : a.angle, c.mean, 1e-4f) << c.samples.size();
    }
    // 179 and -179 meet at +-180, not at 0.
    Average wrap;
    wrap.Frame(179.0f);
    wrap.Frame(-179.0f);
    EXPECT_NEAR(std::fabs(wrap.angle), 180.0f, 1e-4f);
}

TEST(VRRotationAverageAngle, HoldsAtMostAThousandSamplesDroppingTheOldest)
{
    Average a;
    a.Frame(90.0f);
    for (int i = 0; i < 999; ++i) a.Frame(0.0f);
    EXPECT_TRUE(a.IsCountMax());
    EXPECT_NEAR(a.angle, 0.09f, 1e-3f);
    a.Frame(0.0f);
    EXPECT_EQ(a.angles.size(), 1000u);
    // The 90 has gone: the mean is over the remaining thousand zeros.
    EXPECT_NEAR(a.angle, 0.0f, 1e-6f);
    // Samples spread over both sides of +-180 average to +-180.
    Average b;
    for (int i = 0; i < 1000; ++i) b.Frame(i % 2 == 0 ? 175.0f : -175.0f);
    EXPECT_NEAR(std::fabs(b.angle), 180.0f, 0.05f);
    b.AppendAngle(10.0f);
    EXPECT_NEAR(b.angle, -170.0f, 0.05f);
    Average empty;
    empty.AppendAngle(5.0f);
    EXPECT_TRUE(empty.angles.empty());
    EXPECT_EQ(empty.angle, 0.0f);
}

class VRRotationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        XRDisplay::Reset();
        rotation = Plat::SceneObject::Create("Rotation")->AddComponent<VRRotation>();
    }
    void TearDown() override { XRDisplay::Reset(); }
    void StereoOn()
    {
        XRDisplay::LoadDevice("cardboard");
        XRDisplay::SetEnabled(true);
    }
    Plat::Testing::TestHost host;
    VRRotation* rotation = nullptr;
};

TEST_F(VRRotationTest, DisplayOffNeverWritesTheViewRotation)
{
    const Quaternion view = Quaternion::Euler(5.0f, 6.0f, 7.0f);
    XRDisplay::centerEyeRotation(Quaternion::Euler(0.0f, 40.0f, 0.0f));
    for (auto mode : {VRRotation::RotationMode::Override, VRRotation::RotationMode::OverrideWithCompass,
                      VRRotation::RotationMode::Append}) {
        rotation->rotationMode = mode;
        Quaternion v = view;
        rotation->Frame(v);
        EXPECT_TRUE(Same(v, view));
        EXPECT_TRUE(rotation->resetRotation);
    }
}

TEST_F(VRRotationTest, OverrideTakesTheHeadRotationWithTheDefaultYawOnTop)
{
    StereoOn();
    const Quaternion head = Quaternion::Euler(20.0f, 30.0f, 0.0f);
    XRDisplay::centerEyeRotation(head);
    rotation->rotationMode = VRRotation::RotationMode::Override;
    Quaternion v = Quaternion::identity;
    rotation->Frame(v);
    EXPECT_TRUE(Same(v, head));
    rotation->SetCurrentViewRotationYAsDefault(Quaternion::Euler(10.0f, 90.0f, 0.0f));
    EXPECT_NEAR(rotation->appendViewRotationYToVRRotation, 90.0f, 1e-3f);
    rotation->Frame(v);
    EXPECT_TRUE(Same(v, Quaternion::AngleAxis(90.0f, Plat::Vector3::up) * head));
    rotation->ClearDefaultViewRotationY();
    rotation->Frame(v);
    EXPECT_TRUE(Same(v, head));
}

// Compass alignment turns the head rotation by the learned mean offset
// about the up axis.
TEST_F(VRRotationTest, OverrideWithCompassTurnsByTheMeanOffset)
{
    StereoOn();
    const Quaternion head = Quaternion::Euler(0.0f, 10.0f, 0.0f);
    XRDisplay::centerEyeRotation(head);
    rotation->rotationMode = VRRotation::RotationMode::OverrideWithCompass;
    Quaternion v;
    rotation->Frame(v);
    // No compass on the desktop: no sample, a zero offset.
    EXPECT_TRUE(rotation->vrToCompassAngleAverage->angles.empty());
    EXPECT_TRUE(Same(v, head));
    rotation->vrToCompassAngleAverage->Frame(-45.0f);
    rotation->Frame(v);
    EXPECT_TRUE(Same(v, Quaternion::AngleAxis(-45.0f, Plat::Vector3::up) * head));
}

// Append adds the head's turn since the last stereo frame; the first stereo
// frame (and the first after the display was off) adds none.
TEST_F(VRRotationTest, AppendAddsEachFramesTurnAndTheFirstFrameAddsNone)
{
    StereoOn();
    rotation->rotationMode = VRRotation::RotationMode::Append;
    const Quaternion start = Quaternion::Euler(0.0f, 100.0f, 0.0f);
    Quaternion v = start;
    XRDisplay::centerEyeRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    rotation->Frame(v);
    EXPECT_TRUE(Same(v, start));
    XRDisplay::centerEyeRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));
    rotation->Frame(v);
    EXPECT_TRUE(Same(v, Quaternion::Euler(0.0f, 115.0f, 0.0f)));
    // Off, a turn, on again: the turn made while off is not added.
    XRDisplay::SetEnabled(false);
    rotation->Frame(v);
    XRDisplay::centerEyeRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    XRDisplay::SetEnabled(true);
    rotation->Frame(v);
    EXPECT_TRUE(Same(v, Quaternion::Euler(0.0f, 115.0f, 0.0f)));
    rotation->rotationMode = VRRotation::RotationMode::None;
    XRDisplay::centerEyeRotation(Quaternion::Euler(0.0f, 0.0f, 0.0f));
    rotation->Frame(v);
    EXPECT_TRUE(Same(v, Quaternion::Euler(0.0f, 115.0f, 0.0f)));
}

}  // namespace
}  // namespace Caelix::VR
