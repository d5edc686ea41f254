/*
 * Checks the caller counting of MobileInputEnabler, where each input stays on while at least one
 * caller holds it. Inputs also hold one another: the gyroscope keeps compass and location on, and
 * the accelerometer keeps the compass on. The tests compare the service's own flags with the
 * platform's sensor objects, which are shared by the whole process.
 */
#include "LocationFixture.h"

#include "platform/sensors/Compass.h"
#include "platform/sensors/Gyroscope.h"

namespace CaelixLocationTests {

using Caelix::MobileInputEnabler;

// Starts each test with compass and gyroscope reset and a simulated device whose location
// permission is granted.
class MobileInputFixture : public LocationFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it creates the host the tests run in.
        LocationFixture::SetUp();
        Plat::Compass::Main().Reset();
        Plat::Gyroscope::Main().Reset();
        DeviceLocation(1.0f, 2.0f);
    }
    void TearDown() override
    {
        // The host goes first, so anything the service switches while being destroyed is covered
        // by the resets that follow.
        LocationFixture::TearDown();
        Plat::Compass::Main().Reset();
        Plat::Gyroscope::Main().Reset();
    }
};

TEST_F(MobileInputFixture, GyroscopeHoldsCompassAndLocationUntilItsLastCallerLeaves)
{
    MobileInputEnabler* inputs = MobileInputEnabler::Instance();
    ASSERT_NE(inputs, nullptr);
    EXPECT_FALSE(inputs->enabledGyro());
    // Callers are told apart by address alone, so two plain integers serve as two callers.
    int a = 0;
    int b = 0;
    inputs->gyro().Enable(true, &a);
    inputs->gyro().Enable(true, &b);
    inputs->gyro().Enable(true, &a);  // counted once
    EXPECT_EQ(inputs->gyro().callersCount(), 2);
    EXPECT_TRUE(inputs->enabledCompass());
    EXPECT_TRUE(inputs->enabledLocation());
    EXPECT_TRUE(Plat::Gyroscope::Main().enabled);
    EXPECT_TRUE(Plat::Compass::Main().enabled);
    // No frame has been stepped, so the service has started but has no fix yet.
    EXPECT_EQ(Plat::LocationService::Main().status(), Plat::LocationServiceStatus::Initializing);

    inputs->gyro().Enable(false, &a);
    EXPECT_TRUE(inputs->enabledGyro());
    EXPECT_TRUE(inputs->enabledLocation());

    // Location now has two reasons to be on: the gyroscope and this direct caller. When b, the
    // last gyroscope caller, leaves, the compass goes off but location stays until a lets go.
    inputs->location().Enable(true, &a);  // another holder of the location service
    inputs->DisableAllFrom(&b);
    EXPECT_FALSE(inputs->enabledGyro());
    EXPECT_FALSE(inputs->enabledCompass());
    EXPECT_FALSE(Plat::Gyroscope::Main().enabled);
    EXPECT_FALSE(Plat::Compass::Main().enabled);
    EXPECT_TRUE(inputs->enabledLocation());
    inputs->location().Enable(false, &a);
    EXPECT_FALSE(inputs->enabledLocation());
    EXPECT_EQ(Plat::LocationService::Main().status(), Plat::LocationServiceStatus::Stopped);
}

TEST_F(MobileInputFixture, AccelerometerHoldsTheCompassButSwitchesNoSensorOfItsOwn)
{
    MobileInputEnabler* inputs = MobileInputEnabler::Instance();
    int caller = 0;
    inputs->accelerometer().Enable(true, &caller);
    EXPECT_TRUE(inputs->enabledAccelerometer());
    EXPECT_TRUE(inputs->enabledCompass());
    // The accelerometer has no switch to observe, so the compass it holds and the untouched
    // gyroscope are what can be checked.
    EXPECT_FALSE(Plat::Gyroscope::Main().enabled);
    inputs->DisableAllFrom(&caller);
    EXPECT_FALSE(inputs->enabledCompass());
    EXPECT_FALSE(inputs->enabledLocation());
}

TEST_F(MobileInputFixture, SceneLoadDropsDestroyedCallersOnly)
{
    MobileInputEnabler* inputs = MobileInputEnabler::Instance();
    Plat::SceneObject* gone = host->scene().CreateObject("Gone");
    Plat::SceneObject* kept = host->scene().CreateObject("Kept");
    int plain = 0;
    inputs->location().Enable(true, gone);
    inputs->location().Enable(true, kept);
    inputs->location().Enable(true, &plain);
    Plat::Object::DestroyImmediate(gone);
    EXPECT_EQ(inputs->location().callersCount(), 3);  // kept until the scene load
    // Only callers that are engine objects can be found destroyed. The plain integer's address
    // says nothing about its lifetime, so it stays until it leaves by itself: three callers become
    // two.
    inputs->OnSceneLoaded();
    EXPECT_EQ(inputs->location().callersCount(), 2);
    EXPECT_TRUE(inputs->location().HasCaller(kept));
    EXPECT_TRUE(inputs->enabledLocation());
    inputs->DisableAllFrom(kept);
    inputs->DisableAllFrom(&plain);
    EXPECT_FALSE(inputs->enabledLocation());
}

TEST_F(MobileInputFixture, DestroyedServiceStopsWhatItHeld)
{
    MobileInputEnabler* inputs = MobileInputEnabler::Instance();
    int caller = 0;
    inputs->gyro().Enable(true, &caller);
    // The caller never leaves, so the service must switch off what it holds as it is destroyed.
    Plat::Object::DestroyImmediate(&inputs->sceneObject());
    EXPECT_FALSE(Plat::Gyroscope::Main().enabled);
    EXPECT_FALSE(Plat::Compass::Main().enabled);
    EXPECT_EQ(Plat::LocationService::Main().status(), Plat::LocationServiceStatus::Stopped);
}

}  // namespace CaelixLocationTests
