// The sensor switch of the device orientation: the chain gyroscope/
// accelerometer -> compass -> location, counting by caller, pause and resume,
// and callers destroyed without leaving.

#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/sensors/Compass.h"
#include "platform/sensors/Gyroscope.h"
#include "platform/sensors/LocationService.h"
#include "startup/CameraDeviceOrientation.h"
#include "startup/DeviceEnabler.h"
#include "startup/StartupComponents.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <optional>

namespace Caelix {
namespace {

class DeviceEnablerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterStartupComponents(host.registry());
        RegisterStartupTemplates(host.templates());
        devices = DeviceEnabler::Instance();
        ASSERT_NE(devices, nullptr);
    }
    void TearDown() override { Plat::Gyroscope::Main().Reset(); }

    // Gyroscope, compass, location as on the platform and in the devices.
    void ExpectChain(bool gyro, bool compass, bool location)
    {
        EXPECT_EQ(devices->gyro().enabled(), gyro);
        EXPECT_EQ(Plat::Gyroscope::Main().enabled, gyro);
        EXPECT_EQ(devices->compass().enabled(), compass);
        EXPECT_EQ(Plat::Compass::Main().enabled, compass);
        EXPECT_EQ(devices->location().enabled(), location);
    }

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture log;
    DeviceEnabler* devices = nullptr;
    int a = 0, b = 0, c = 0;  // plain callers
};

TEST_F(DeviceEnablerTest, TheChainStaysOnWhileAnyCallerHoldsALink)
{
    devices->gyro().Enable(true, &a);
    devices->gyro().Enable(true, &a);  // counted once
    devices->gyro().Enable(true, &b);
    EXPECT_EQ(devices->gyro().callersCount(), 2);
    ExpectChain(true, true, true);
    devices->compass().Enable(true, &c);  // an outside holder of the compass

    devices->gyro().Enable(false, &a);
    ExpectChain(true, true, true);
    devices->gyro().Enable(false, &b);
    ExpectChain(false, true, true);  // the compass is still wanted by c
    devices->DisableAllFrom(static_cast<const void*>(&c));
    ExpectChain(false, false, false);

    // The accelerometer holds the compass and the location the same way.
    devices->accelerometer().Enable(true, &a);
    ExpectChain(false, true, true);
    devices->DisableAllFrom(static_cast<const void*>(&b));  // holds nothing: no change
    ExpectChain(false, true, true);
    devices->DisableAllFrom(static_cast<const void*>(&a));
    ExpectChain(false, false, false);
}

TEST_F(DeviceEnablerTest, PauseSwitchesEverythingOffAndResumeRestoresTheChainInOneWalk)
{
    devices->gyro().Enable(true, &a);
    devices->compass().Enable(true, &b);
    ExpectChain(true, true, true);
    log.Clear();

    host.scene().SendApplicationPause(true);
    ExpectChain(false, false, false);
    EXPECT_EQ(log.Count(Plat::LogLevel::Info, "DeviceEnabler: gyroscope off"), 1u);

    // Asked for while paused: recorded, but off until the resume.
    devices->accelerometer().Enable(true, &c);
    EXPECT_EQ(devices->accelerometer().callersCount(), 1);
    ExpectChain(false, false, false);
    host.Step(3);  // the per-frame check keeps the gyroscope off too
    ExpectChain(false, false, false);

    host.scene().SendApplicationPause(false);
    ExpectChain(true, true, true);
    EXPECT_EQ(log.Count(Plat::LogLevel::Info, "DeviceEnabler: gyroscope on"), 1u);
    // The compass holds its three callers again: b, the gyroscope, the accelerometer.
    EXPECT_EQ(devices->compass().callersCount(), 3);
    EXPECT_EQ(devices->location().callersCount(), 1);
}

TEST_F(DeviceEnablerTest, ACallerDestroyedWithoutLeavingIsDropped)
{
    Plat::SceneObject* caller = host.CreatePath("Caller");
    devices->gyro().Enable(true, static_cast<Plat::Object*>(caller));
    devices->gyro().Enable(true, &a);
    ExpectChain(true, true, true);
    Plat::Object::DestroyImmediate(caller);
    host.Step(1);
    EXPECT_EQ(devices->gyro().callersCount(), 1);  // the plain caller stays
    ExpectChain(true, true, true);
    devices->gyro().Enable(false, &a);

    // Alone, a dead caller no longer holds the sensor at once; its entry
    // goes in the next frame.
    Plat::SceneObject* lone = host.CreatePath("Lone");
    devices->gyro().Enable(true, static_cast<Plat::Object*>(lone));
    ExpectChain(true, true, true);
    Plat::Object::DestroyImmediate(lone);
    EXPECT_FALSE(devices->gyro().enabled());
    host.Step(1);
    EXPECT_EQ(devices->gyro().callersCount(), 0);
    ExpectChain(false, false, false);

    // The scene-load clean-up never drops a live caller.
    Plat::SceneObject* live = host.CreatePath("Live");
    devices->gyro().Enable(true, static_cast<Plat::Object*>(live));
    devices->OnSceneLoaded();
    ExpectChain(true, true, true);
    devices->DisableAllFrom(static_cast<Plat::Object*>(live));
    ExpectChain(false, false, false);
}

// The service listens to scene loads: a load drops a caller that went with
// the old scene, before any frame of the new one.
TEST_F(DeviceEnablerTest, ASceneLoadDropsTheCallersThatWentWithTheScene)
{
    Plat::SceneObject* caller = host.CreatePath("Caller");
    devices->gyro().Enable(true, static_cast<Plat::Object*>(caller));
    devices->gyro().Enable(true, &a);
    Plat::Object::DestroyImmediate(caller);
    EXPECT_EQ(devices->gyro().callersCount(), 2);
    Plat::SceneManager::sceneLoaded()();
    EXPECT_EQ(devices->gyro().callersCount(), 1);
    devices->gyro().Enable(false, &a);
}

// The camera's device orientation with a simulated gyroscope: the app's
// pause switches the gyroscope off and the resume on again.
TEST_F(DeviceEnablerTest, SimulatedGyroscopeOfTheCameraFollowsTheAppsPause)
{
    Plat::GyroscopeReading reading;
    reading.attitude = Plat::Quaternion::Euler(0.0f, 30.0f, 0.0f);
    Plat::Gyroscope::Main().Inject(reading);
    auto* cdo = host.CreatePath("Camera")->AddComponent<CameraDeviceOrientation>();
    ASSERT_EQ(cdo->inputType(), CameraDeviceOrientation::InputType::Gyroscope);
    host.Step(2);
    ExpectChain(true, true, true);

    log.Clear();
    host.scene().SendApplicationPause(true);
    host.Step(2);
    EXPECT_FALSE(Plat::Gyroscope::Main().enabled);
    host.scene().SendApplicationPause(false);
    host.Step(2);
    EXPECT_TRUE(Plat::Gyroscope::Main().enabled);
    EXPECT_EQ(log.Count(Plat::LogLevel::Info, "DeviceEnabler: gyroscope off"), 1u) << log.Dump();
    EXPECT_EQ(log.Count(Plat::LogLevel::Info, "DeviceEnabler: gyroscope on"), 1u) << log.Dump();

    // Disabled, the camera input lets go of the chain.
    cdo->enabled(false);
    ExpectChain(false, false, false);
}

}  // namespace
}  // namespace Caelix
