// The device orientation input: the choice of sensor, the sensor holds, and
// the once-per-frame update with its delta.

#include "startup/DeviceEnabler.h"
#include "startup/StartupComponents.h"
#include "platform/sensors/Gyroscope.h"
#include "startup/CameraDeviceOrientation.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

namespace Caelix {
namespace {

using Type = CameraDeviceOrientation::InputType;

// Adds a CameraDeviceOrientation to a bare test host, with and without a reading injected into the
// simulated gyroscope, and checks the sensor switches it holds in DeviceEnabler. The kind of input
// is settled by the time AddComponent returns, so a reading has to be injected before the
// component is added. The injected reading lives in Gyroscope::Main(), outside the host, so the
// test that injects one takes it back at its end.
TEST(CameraDeviceOrientation, DeviceWithoutSensorsHasNoInputAndHoldsNothing)
{
    Plat::Testing::TestHost host;
    RegisterStartupTemplates(host.templates());
    auto* cdo = host.CreatePath("Cam")->AddComponent<CameraDeviceOrientation>();
    EXPECT_EQ(cdo->inputType(), Type::None);
    EXPECT_EQ(cdo->input(), nullptr);
    cdo->Frame();
    EXPECT_FALSE(DeviceEnabler::Instance()->compass().enabled());
    EXPECT_FALSE(DeviceEnabler::Instance()->location().enabled());
}

TEST(CameraDeviceOrientation, GyroscopeHoldsItsChainAndUpdatesOncePerFrame)
{
    Plat::Testing::TestHost host;
    RegisterStartupTemplates(host.templates());
    Plat::GyroscopeReading reading;
    reading.attitude = Plat::Quaternion::Euler(0.0f, 30.0f, 0.0f);
    Plat::Gyroscope::Main().Inject(reading);
    auto* cdo = host.CreatePath("Cam")->AddComponent<CameraDeviceOrientation>();
    ASSERT_EQ(cdo->inputType(), Type::Gyroscope);
    DeviceEnabler* inputs = DeviceEnabler::Instance();
    EXPECT_TRUE(inputs->gyro().enabled());
    EXPECT_TRUE(inputs->compass().enabled());
    EXPECT_TRUE(inputs->location().enabled());

    // Reset in this frame (enabling resets): no change reported.
    cdo->Frame();
    EXPECT_EQ(cdo->input()->rotationDelta, Plat::Quaternion::identity);
    const Plat::Quaternion first = cdo->input()->rotation;
    // A new frame has to begin here, or the next Frame() would change nothing, like the repeated
    // one below.
    host.Step(1);
    reading.attitude = Plat::Quaternion::Euler(0.0f, 40.0f, 0.0f);
    Plat::Gyroscope::Main().Inject(reading);
    cdo->Frame();
    const Plat::Quaternion second = cdo->input()->rotation;
    EXPECT_FALSE(second == first);
    // The delta stands on the left: delta * previous gives the new rotation.
    EXPECT_TRUE(cdo->input()->rotationDelta * first == second);
    // 80 degrees is far from 40, so a second update within this frame would show.
    reading.attitude = Plat::Quaternion::Euler(0.0f, 80.0f, 0.0f);
    Plat::Gyroscope::Main().Inject(reading);
    cdo->Frame();  // same frame: nothing
    EXPECT_TRUE(cdo->input()->rotation == second);

    cdo->inputType(Type::None);
    EXPECT_FALSE(inputs->gyro().enabled());
    EXPECT_FALSE(inputs->compass().enabled());
    EXPECT_FALSE(inputs->location().enabled());
    Plat::Gyroscope::Main().Inject(std::nullopt);
}

}  // namespace
}  // namespace Caelix
