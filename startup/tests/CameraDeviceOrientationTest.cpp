// The device orientation input: the choice of sensor, the sensor holds, and
// the once-per-frame update with its delta.

#include "engine/location/LocationComponents.h"
#include "engine/location/MobileInputEnabler.h"
#include "platform/sensors/Gyroscope.h"
#include "startup/CameraDeviceOrientation.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

namespace Caelix {
namespace {

using Type = CameraDeviceOrientation::InputType;

TEST(CameraDeviceOrientation, DeviceWithoutSensorsHasNoInputAndHoldsNothing)
{
    Plat::Testing::TestHost host;
    RegisterLocationTemplates(host.templates());
    auto* cdo = host.CreatePath("Cam")->AddComponent<CameraDeviceOrientation>();
    EXPECT_EQ(cdo->inputType(), Type::None);
    EXPECT_EQ(cdo->input(), nullptr);
    cdo->Frame();
    EXPECT_FALSE(MobileInputEnabler::Instance()->enabledCompass());
    EXPECT_FALSE(MobileInputEnabler::Instance()->enabledLocation());
}

TEST(CameraDeviceOrientation, GyroscopeHoldsItsChainAndUpdatesOncePerFrame)
{
    Plat::Testing::TestHost host;
    RegisterLocationTemplates(host.templates());
    Plat::GyroscopeReading reading;
    reading.attitude = Plat::Quaternion::Euler(0.0f, 30.0f, 0.0f);
    Plat::Gyroscope::Main().Inject(reading);
    auto* cdo = host.CreatePath("Cam")->AddComponent<CameraDeviceOrientation>();
    ASSERT_EQ(cdo->inputType(), Type::Gyroscope);
    MobileInputEnabler* inputs = MobileInputEnabler::Instance();
    EXPECT_TRUE(inputs->enabledGyro());
    EXPECT_TRUE(inputs->enabledCompass());
    EXPECT_TRUE(inputs->enabledLocation());

    // Reset in this frame (enabling resets): no change reported.
    cdo->Frame();
    EXPECT_EQ(cdo->input()->rotationDelta, Plat::Quaternion::identity);
    const Plat::Quaternion first = cdo->input()->rotation;
    host.Step(1);
    reading.attitude = Plat::Quaternion::Euler(0.0f, 40.0f, 0.0f);
    Plat::Gyroscope::Main().Inject(reading);
    cdo->Frame();
    const Plat::Quaternion second = cdo->input()->rotation;
    EXPECT_FALSE(second == first);
    EXPECT_TRUE(cdo->input()->rotationDelta * first == second);
    reading.attitude = Plat::Quaternion::Euler(0.0f, 80.0f, 0.0f);
    Plat::Gyroscope::Main().Inject(reading);
    cdo->Frame();  // same frame: nothing
    EXPECT_TRUE(cdo->input()->rotation == second);

    cdo->inputType(Type::None);
    EXPECT_FALSE(inputs->enabledGyro());
    EXPECT_FALSE(inputs->enabledCompass());
    EXPECT_FALSE(inputs->enabledLocation());
    Plat::Gyroscope::Main().Inject(std::nullopt);
}

}  // namespace
}  // namespace Caelix
