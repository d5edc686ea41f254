// The Control device-orientation driver: the choice of sensor, the sensors it
// holds, the accelerometer-and-compass and gyroscope readings turned into the
// orbit camera's rotation, and the accelerometer's 0.08 low-pass.

#include <gtest/gtest.h>

#include <cmath>

#include "control/scene/CameraDeviceOrientation.h"
#include "control/scene/CameraOrbitMotion.h"
#include "platform/core/SceneObject.h"
#include "platform/sensors/Accelerometer.h"
#include "platform/sensors/Compass.h"
#include "platform/sensors/Gyroscope.h"
#include "startup/DeviceEnabler.h"
#include "startup/StartupComponents.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;
using Type = CameraDeviceOrientation::InputType;

// The device's sensors for one test, and none again afterwards.
struct Device {
    // Clears before as well as after, because the sensors and the cached default are process-wide
    // and a reading left over would change the choice made here. A Device must stand before Driven
    // in a test, since adding the driver already reads the sensors.
    explicit Device(Plat::Testing::TestHost& host)
    {
        Caelix::RegisterStartupTemplates(host.templates());
        Clear();
    }
    ~Device() { Clear(); }
    static void Clear()
    {
        Plat::Gyroscope::Main().Reset();
        Plat::Compass::Main().Reset();
        Plat::Accelerometer::Main().Inject(std::nullopt);
        // The choice of sensor is kept once made, so emptying the sensors would not undo it; it
        // has to be dropped separately.
        CameraDeviceOrientation::ResetInputDefault();
    }
    static void Accelerometer(const Plat::Vector3& a, float heading)
    {
        Plat::Accelerometer::Main().Inject(a);
        Plat::CompassReading reading;
        reading.trueHeading = heading;
        reading.magneticHeading = heading;
        Plat::Compass::Main().Inject(reading);
    }
};

// Builds the pivot with the orbit first and the driver second. The driver picks its sensor and
// applies a first reading while it is being added, so readings must be injected before a Driven is
// made.
struct Driven {
    explicit Driven(Plat::Testing::TestHost& host)
    {
        Plat::SceneObject* pivot = host.scene().CreateObject("Pivot");
        orbit = pivot->AddComponent<CameraOrbitMotion>();
        driver = pivot->AddComponent<CameraDeviceOrientation>();
    }
    CameraOrbitMotion* orbit = nullptr;
    CameraDeviceOrientation* driver = nullptr;
};

TEST(ControlDeviceOrientation, WithoutSensorsNothingIsHeldAndTheCameraStays)
{
    Plat::Testing::TestHost host;
    Device device(host);
    EXPECT_EQ(CameraDeviceOrientation::inputDefault(), Type::None);
    Driven d(host);
    d.orbit->SetRotation(25.0f, 5.0f, 0.0f, true);
    host.Step(3);
    EXPECT_EQ(d.driver->inputType, Type::None);
    EXPECT_EQ(d.driver->inputCurrent, nullptr);
    Caelix::DeviceEnabler* sensors = Caelix::DeviceEnabler::Instance();
    EXPECT_FALSE(sensors->gyro().enabled());
    EXPECT_FALSE(sensors->compass().enabled());
    // The yaw set by hand survives three frames: with no sensor the driver writes no rotation, not
    // even zero angles.
    EXPECT_NEAR(d.orbit->Rotation.x, 25.0f, 1e-4f);
}

TEST(ControlDeviceOrientation, TheDefaultIsDecidedOnceGyroscopeFirst)
{
    Plat::Testing::TestHost host;
    Device device(host);
    Device::Accelerometer({0, -1, 0}, 0.0f);
    EXPECT_EQ(CameraDeviceOrientation::inputDefault(), Type::Accelerometer);
    Plat::Gyroscope::Main().Inject(Plat::GyroscopeReading{});
    EXPECT_EQ(CameraDeviceOrientation::inputDefault(), Type::Accelerometer);  // kept for the run
    CameraDeviceOrientation::ResetInputDefault();
    EXPECT_EQ(CameraDeviceOrientation::inputDefault(), Type::Gyroscope);
}

TEST(ControlDeviceOrientation, TheAccelerometerAndCompassAimTheCamera)
{
    Plat::Testing::TestHost host;
    Device device(host);
    struct Case {
        Plat::Vector3 acceleration;
        float heading;
        float yaw, pitch;
    };
    // Pitch follows the split of gravity between -y and -z: equal halves of 0.5 give 45 degrees.
    // The heading becomes the yaw, wrapped into -180..180, so 270 reads as 270 - 360 = -90.
    const Case cases[] = {
        {{0, -1, 0}, 40.0f, 40.0f, 0.0f},    // upright: the horizon in the compass direction
        {{0, 0, -1}, 0.0f, 0.0f, 90.0f},     // flat, screen up: straight down
        {{0, -0.5f, -0.5f}, 270.0f, -90.0f, 45.0f},
    };
    for (const Case& c : cases) {
        Device::Accelerometer(c.acceleration, c.heading);
        CameraDeviceOrientation::ResetInputDefault();
        // No frame is stepped between adding the driver and the checks, so the rotation compared
        // below comes from enabling alone.
        Driven d(host);
        ASSERT_EQ(d.driver->inputType, Type::Accelerometer);
        // The first reading after enabling is applied as it is (compared as
        // rotations: looking straight down the yaw is any).
        const Plat::Quaternion camera =
            CameraOrbitMotion::RotationToQuaternion(d.orbit->Rotation.x, d.orbit->Rotation.y, d.orbit->RotationZ);
        EXPECT_LT(Plat::Quaternion::Angle(camera, CameraOrbitMotion::RotationToQuaternion(c.yaw, c.pitch, 0.0f)), 0.05f)
            << c.heading;
        EXPECT_NEAR(d.orbit->Rotation.y, c.pitch, 0.01f) << c.heading;
        EXPECT_TRUE(Caelix::DeviceEnabler::Instance()->accelerometer().enabled());
        EXPECT_TRUE(Caelix::DeviceEnabler::Instance()->compass().enabled());
        d.driver->enabled(false);
        EXPECT_FALSE(Caelix::DeviceEnabler::Instance()->compass().enabled());
        // The pivot goes at the end of each case, so the next one starts with a new driver rather
        // than blending from this pose.
        Plat::Object::DestroyImmediate(&d.orbit->sceneObject());
    }
}

TEST(ControlDeviceOrientation, LaterAccelerometerReadingsMoveEightPercentOfTheWay)
{
    Plat::Testing::TestHost host;
    Device device(host);
    Device::Accelerometer({0, -1, 0}, 0.0f);
    Driven d(host);
    const Plat::Quaternion start = CameraOrbitMotion::RotationToQuaternion(0.0f, 0.0f, 0.0f);
    Device::Accelerometer({0, 0, -1}, 0.0f);  // turned to look straight down
    host.Step();
    const Plat::Quaternion reading = CameraOrbitMotion::RotationToQuaternion(0.0f, 90.0f, 0.0f);
    // Lerp blends quaternion components, so one frame's turn is not exactly 0.08 x 90 = 7.2
    // degrees; the expected rotation is built the same way instead.
    const Plat::Quaternion expected = Plat::Quaternion::Lerp(start, reading, 0.08f);
    EXPECT_LT(Plat::Quaternion::Angle(d.driver->inputCurrent->rotation, expected), 0.05f);
    EXPECT_NEAR(d.orbit->Rotation.y, Plat::Quaternion::Angle(start, expected), 0.05f);
    // Each frame leaves about 92 % of the gap, and 0.92 to the 200th power is below one millionth,
    // so the pitch has settled.
    host.Step(200);
    EXPECT_NEAR(d.orbit->Rotation.y, 90.0f, 0.5f);
    // Enabled again, the filter starts afresh: the reading applies at once.
    d.driver->enabled(false);
    Device::Accelerometer({0, -1, 0}, 10.0f);
    // The filter stood near pitch 90 when disabled. Had it carried on from there, one reading
    // would leave the pitch far from 0.
    d.driver->enabled(true);
    EXPECT_NEAR(d.orbit->Rotation.x, 10.0f, 0.01f);
    EXPECT_NEAR(d.orbit->Rotation.y, 0.0f, 0.01f);
}

TEST(ControlDeviceOrientation, TheGyroscopeAttitudeIsTurnedIntoTheScenesFrameUnfiltered)
{
    Plat::Testing::TestHost host;
    Device device(host);
    Plat::GyroscopeReading reading;
    const Plat::Quaternion attitudes[] = {Plat::Quaternion::identity, Plat::Quaternion::Euler(-90.0f, 0.0f, 0.0f),
                                          Plat::Quaternion::Euler(-60.0f, 0.0f, 25.0f)};
    reading.attitude = attitudes[0];
    Plat::Gyroscope::Main().Inject(reading);
    Driven d(host);
    ASSERT_EQ(d.driver->inputType, Type::Gyroscope);
    EXPECT_TRUE(Caelix::DeviceEnabler::Instance()->gyro().enabled());
    EXPECT_TRUE(Plat::Gyroscope::Main().enabled);
    EXPECT_TRUE(Caelix::DeviceEnabler::Instance()->compass().enabled());
    for (const Plat::Quaternion& a : attitudes) {
        reading.attitude = a;
        Plat::Gyroscope::Main().Inject(reading);
        // One frame must be enough: the attitudes lie far apart, so a 0.08 blend would miss the
        // 0.05 degree tolerance.
        host.Step();
        // Negating z and w mirrors the attitude along z, which changes its handedness, and the 90
        // degree turn about x is then put in front. For the identity the signs give {0, 0, 0, -1},
        // the same rotation as the identity, so the result is the 90 degree turn alone.
        const Plat::Quaternion expected = Plat::Quaternion::Euler(90.0f, 0.0f, 0.0f) * Plat::Quaternion{a.x, a.y, -a.z, -a.w};
        const Plat::Quaternion camera =
            CameraOrbitMotion::RotationToQuaternion(d.orbit->Rotation.x, d.orbit->Rotation.y, d.orbit->RotationZ);
        EXPECT_LT(Plat::Quaternion::Angle(camera, expected), 0.05f);
    }
    d.driver->enabled(false);
    EXPECT_FALSE(Caelix::DeviceEnabler::Instance()->gyro().enabled());
    EXPECT_FALSE(Plat::Gyroscope::Main().enabled);
}

}  // namespace
