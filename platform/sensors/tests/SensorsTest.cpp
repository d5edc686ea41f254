/*
 * Tests the simulated sensors, the location service, permissions and network reachability through
 * their process-wide instances and static calls. The fixture puts location, permissions, network
 * and the frame clock back to a known state and records log lines above information level, so
 * tests can also check what was logged. Location tests move time by advancing the frame clock and
 * then querying the service, which changes state only when asked. The motion sensors lie outside
 * the fixture's reset, so their test does its own.
 */
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/sensors/Accelerometer.h"
#include "platform/sensors/Compass.h"
#include "platform/sensors/Gyroscope.h"
#include "platform/sensors/LocationService.h"
#include "platform/sensors/Network.h"
#include "platform/sensors/Permissions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Plat::LocationService;
using Plat::LocationServiceStatus;
using Plat::PermissionAnswer;
using Plat::Permissions;

// Every test starts from the desktop behaviour and captures warnings/errors.
class Sensors : public ::testing::Test {
protected:
    void SetUp() override
    {
        Plat::Time::Reset();
        // Also clears the flag that limits the unsupported message to one line, which the first
        // test counts.
        LocationService::Main().Reset();
        Permissions::Reset();
        Plat::Network::Inject(std::nullopt);
        // The earlier stderr setting is kept so that TearDown can restore it.
        stderrWas = Plat::Log::SetStderrEnabled(false);
        sink = Plat::Log::AddSink([this](Plat::LogLevel level, std::string_view line) {
            if (level != Plat::LogLevel::Info) logged.emplace_back(line);
        });
    }
    void TearDown() override
    {
        // The sink's lambda holds this fixture's pointer, so it must be gone before the fixture is
        // destroyed.
        Plat::Log::RemoveSink(sink);
        Plat::Log::SetStderrEnabled(stderrWas);
        LocationService::Main().Reset();
        Permissions::Reset();
        Plat::Network::Inject(std::nullopt);
    }
    static Plat::SimulatedLocation Bratislava(int frames)
    {
        Plat::SimulatedLocation s;
        s.fix.latitude = 48.1486f;
        s.fix.longitude = 17.1077f;
        s.fix.altitude = 140.0f;
        s.fix.horizontalAccuracy = 5.0f;
        // A non-zero timestamp is passed through unchanged; zero would be replaced by the current
        // time and could not be compared.
        s.fix.timestamp = 1.7e9;
        s.framesToFix = frames;
        return s;
    }
    std::vector<std::string> logged;
    std::uint64_t sink = 0;
    bool stderrWas = true;
};

// The desktop's normal case: no warning or error, one information line
// however often the service is started.
TEST_F(Sensors, DesktopLocationIsNotSupported)
{
    std::vector<std::string> infos;
    // The fixture's sink drops information lines, so this test adds its own. It refers to a local
    // vector and is therefore removed before the test ends.
    const std::uint64_t infoSink = Plat::Log::AddSink([&](Plat::LogLevel level, std::string_view line) {
        if (level == Plat::LogLevel::Info) infos.emplace_back(line);
    });
    LocationService& location = LocationService::Main();
    EXPECT_FALSE(location.isEnabledByUser());
    EXPECT_FALSE(location.hasProvider());
    EXPECT_EQ(location.status(), LocationServiceStatus::Stopped);
    location.Start(10.0f, 10.0f);
    EXPECT_EQ(location.status(), LocationServiceStatus::Failed);
    EXPECT_EQ(location.lastData().latitude, 0.0f);
    location.Stop();
    EXPECT_EQ(location.status(), LocationServiceStatus::Stopped);
    // A second start after Stop fails again but must add no second line, as the final comparison
    // with exactly one entry shows.
    location.Start(10.0f, 10.0f);
    EXPECT_EQ(location.status(), LocationServiceStatus::Failed);
    Plat::Log::RemoveSink(infoSink);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(logged.empty()) << logged.front();
    EXPECT_EQ(infos, std::vector<std::string>{"Location service not supported on this device"});
}

TEST_F(Sensors, SimulatedLocationInitializesThenRunsWithItsFix)
{
    LocationService& location = LocationService::Main();
    location.SetSimulated(Bratislava(3));
    EXPECT_TRUE(location.isEnabledByUser());
    // NaN and a negative value both fall back to 10 m.
    location.Start(std::numeric_limits<float>::quiet_NaN(), -1.0f);
    EXPECT_EQ(location.desiredAccuracyInMeters(), 10.0f);
    EXPECT_EQ(location.updateDistanceInMeters(), 10.0f);
    // Start already compares frames once: 0 of 3 have passed, so it stays Initializing.
    EXPECT_EQ(location.status(), LocationServiceStatus::Initializing);
    // The fix arrives in the third frame.
    const LocationServiceStatus afterFrame[] = {LocationServiceStatus::Initializing,
                                                LocationServiceStatus::Initializing, LocationServiceStatus::Running,
                                                LocationServiceStatus::Running};
    // After each step 1, 2, 3 and 4 frames have passed; 3 >= 3 first holds in the third, and the
    // fourth shows that Running lasts.
    for (LocationServiceStatus expected : afterFrame) {
        Plat::Time::Advance(1.0 / 60.0);
        EXPECT_EQ(location.status(), expected);
        // Until the fix arrives the data stays zero, although the provider holds it from the
        // start.
        EXPECT_EQ(location.lastData().latitude, expected == LocationServiceStatus::Running ? 48.1486f : 0.0f);
    }
    EXPECT_EQ(location.lastData().latitude, 48.1486f);
    EXPECT_EQ(location.lastData().longitude, 17.1077f);
    EXPECT_EQ(location.lastData().altitude, 140.0f);
    EXPECT_EQ(location.lastData().timestamp, 1.7e9);
    location.Start();  // already running: nothing changes
    EXPECT_EQ(location.status(), LocationServiceStatus::Running);
    location.Stop();
    EXPECT_EQ(location.status(), LocationServiceStatus::Stopped);
    // Stop changes only the status; the last fix can still be read.
    EXPECT_EQ(location.lastData().latitude, 48.1486f);
    EXPECT_TRUE(logged.empty());
}

TEST_F(Sensors, SimulatedLocationCanFailOrBeDisabledByTheUser)
{
    LocationService& location = LocationService::Main();
    // The failure is timed like a fix: after one frame 1 >= 2 is false, after two the provider
    // reports and the status becomes Failed.
    auto failing = Bratislava(2);
    failing.fails = true;
    location.SetSimulated(failing);
    location.Start();
    Plat::Time::Advance(1.0 / 60.0);
    EXPECT_EQ(location.status(), LocationServiceStatus::Initializing);
    Plat::Time::Advance(1.0 / 60.0);
    EXPECT_EQ(location.status(), LocationServiceStatus::Failed);

    // The user's switch is tested before any frame is counted, so Start fails at once, without
    // passing through Initializing.
    auto disabled = Bratislava(0);
    disabled.enabledByUser = false;
    location.SetSimulated(disabled);
    EXPECT_FALSE(location.isEnabledByUser());
    location.Start();
    EXPECT_EQ(location.status(), LocationServiceStatus::Failed);

    // With zero frames the fix is taken inside Start, so Running is seen without advancing the
    // clock. It also shows that a new provider clears the earlier failure.
    location.SetSimulated(Bratislava(0));
    location.Start();
    EXPECT_EQ(location.status(), LocationServiceStatus::Running);
    // One warning from each failing provider, in order, and nothing from the last one.
    EXPECT_EQ(logged, (std::vector<std::string>{"Location service failed to find a fix",
                                                "Location service disabled by the user"}));
}

TEST_F(Sensors, SimulatedLocationSettingParses)
{
    // The refused texts each break a different rule. "48,1486" is a decimal comma read as
    // longitude 1486, out of range; "48;17" has no comma and so only one part; "nan" and "inf"
    // parse as numbers but are not finite. The accepted ones cover spaces around numbers, a plus
    // sign and the limits themselves.
    struct Case {
        const char* text;
        bool ok;
        float lat, lon, alt;
    } cases[] = {
        {"48.1486,17.1077", true, 48.1486f, 17.1077f, 0.0f},
        {" -33.9 , 151.2 , 58", true, -33.9f, 151.2f, 58.0f},
        {"+90,-180", true, 90.0f, -180.0f, 0.0f},
        {"90.5,0", false, 0, 0, 0},
        {"0,180.01", false, 0, 0, 0},
        {"48,1486", false, 0, 0, 0},
        {"48,17,1,2", false, 0, 0, 0},
        {"48", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        {"nan,17", false, 0, 0, 0},
        {"inf,17", false, 0, 0, 0},
        {"48.1x,17", false, 0, 0, 0},
        {"48;17", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto parsed = LocationService::ParseSetting(c.text);
        // An assertion that ends the test, with the text printed to show which case broke.
        ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->fix.latitude, c.lat) << c.text;
            EXPECT_EQ(parsed->fix.longitude, c.lon) << c.text;
            EXPECT_EQ(parsed->fix.altitude, c.alt) << c.text;
        }
    }
}

TEST_F(Sensors, LocationPermissionFollowsTheSimulatedProvider)
{
    EXPECT_FALSE(Permissions::HasUserAuthorizedPermission(Permissions::FineLocation));
    // The service is never started here: the permission depends on a provider being present, not
    // on its status.
    LocationService::Main().SetSimulated(Bratislava(1));
    EXPECT_TRUE(Permissions::HasUserAuthorizedPermission("android.permission.ACCESS_FINE_LOCATION"));
    EXPECT_TRUE(Permissions::HasUserAuthorizedPermission(Permissions::CoarseLocation));
    // The provider grants only the two location permissions.
    EXPECT_FALSE(Permissions::HasUserAuthorizedPermission("android.permission.CAMERA"));
}

TEST_F(Sensors, PermissionRequestsCallTheMatchingCallback)
{
    // The case with a simulated provider and an injected Denied shows that an injected entry beats
    // the desktop rule: without it the same request is granted.
    struct Case {
        const char* name;
        bool simulatedLocation;
        std::optional<PermissionAnswer> injectedAnswer;
        const char* expectedCall;
        bool grantedAfter;
    } cases[] = {
        {Permissions::FineLocation, false, std::nullopt, "denied", false},
        {Permissions::FineLocation, true, std::nullopt, "granted", true},
        {Permissions::FineLocation, false, PermissionAnswer::Granted, "granted", true},
        {Permissions::FineLocation, false, PermissionAnswer::Dismissed, "dismissed", false},
        {Permissions::FineLocation, true, PermissionAnswer::Denied, "denied", false},
        {"android.permission.CAMERA", false, std::nullopt, "denied", false},
    };
    for (const Case& c : cases) {
        // Injected entries and grants outlive a request, so each case starts from an empty table.
        Permissions::Reset();
        LocationService::Main().SetSimulated(c.simulatedLocation ? std::optional(Bratislava(1)) : std::nullopt);
        // Injected as not authorized, since a permission already granted would call granted
        // without looking at the answer.
        if (c.injectedAnswer) Permissions::Inject(c.name, false, c.injectedAnswer);
        std::vector<std::string> calls;
        Plat::PermissionCallbacks callbacks;
        callbacks.granted = [&](const std::string& n) { calls.push_back("granted " + n); };
        callbacks.denied = [&](const std::string& n) { calls.push_back("denied " + n); };
        callbacks.dismissed = [&](const std::string& n) { calls.push_back("dismissed " + n); };
        Permissions::RequestUserPermission(c.name, callbacks);
        SCOPED_TRACE(std::string(c.name) + " expecting " + c.expectedCall);
        // Comparing the whole list proves that exactly one callback ran, once, with the
        // permission's name.
        EXPECT_EQ(calls, std::vector<std::string>{std::string(c.expectedCall) + " " + c.name});
        // Only a granted request changes later checks; a denied or dismissed one leaves the
        // permission ungranted.
        EXPECT_EQ(Permissions::HasUserAuthorizedPermission(c.name), c.grantedAfter);
    }
    // Missing callbacks are skipped.
    Permissions::RequestUserPermission(Permissions::FineLocation);
}

TEST_F(Sensors, ReachabilityIsInjectableAndDesktopAnswersLocalOrNone)
{
    // The answer depends on the machine running the test, so both desktop values are accepted.
    const auto desktop = Plat::Network::internetReachability();
    EXPECT_TRUE(desktop == Plat::NetworkReachability::NotReachable ||
                desktop == Plat::NetworkReachability::ReachableViaLocalAreaNetwork);
    // ReadInterfaces bypasses the cache; the two agree as long as no interface changes between the
    // calls.
    EXPECT_EQ(desktop, Plat::Network::ReadInterfaces());
    Plat::Network::Inject(Plat::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Plat::Network::internetReachability(), Plat::NetworkReachability::ReachableViaCarrierDataNetwork);
    // Pins the numeric value, because these numbers are stored in preferences.
    EXPECT_EQ(static_cast<int>(Plat::Network::internetReachability()), 1);
    Plat::Network::Inject(std::nullopt);
    // Removing the injected value returns to the desktop's answer, from the cached scan while that
    // is under a second old.
    EXPECT_EQ(Plat::Network::internetReachability(), desktop);
}

TEST_F(Sensors, MotionSensorsAreAbsentUntilInjected)
{
    Plat::Compass& compass = Plat::Compass::Main();
    Plat::Gyroscope& gyro = Plat::Gyroscope::Main();
    Plat::Accelerometer& accel = Plat::Accelerometer::Main();
    // These instances live for the whole process and SetUp does not touch them, so the test resets
    // them at both ends.
    compass.Reset();
    gyro.Reset();
    accel.Reset();
    EXPECT_FALSE(compass.supported());
    EXPECT_FALSE(gyro.supported());
    EXPECT_FALSE(accel.supported());
    // Enabling alone supplies no data: without a reading the values stay zero and the attitude
    // stays identity.
    compass.enabled = true;
    gyro.enabled = true;
    EXPECT_EQ(compass.trueHeading(), 0.0f);
    EXPECT_EQ(gyro.attitude(), Plat::Quaternion::identity);
    EXPECT_EQ(accel.acceleration(), Plat::Vector3::zero);

    Plat::CompassReading heading;
    heading.trueHeading = 270.0f;
    // Injected while already enabled, so the reading shows at once.
    compass.Inject(heading);
    Plat::GyroscopeReading turned;
    turned.attitude = Plat::Quaternion::Euler(0.0f, 90.0f, 0.0f);
    turned.rotationRate = {0.0f, 1.0f, 0.0f};
    gyro.Inject(turned);
    // The accelerometer has no enabled flag; an injected value is reported straight away.
    accel.Inject(Plat::Vector3{0.0f, -1.0f, 0.0f});
    EXPECT_EQ(compass.trueHeading(), 270.0f);
    EXPECT_EQ(gyro.attitude(), turned.attitude);
    EXPECT_EQ(gyro.rotationRate(), (Plat::Vector3{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(accel.acceleration(), (Plat::Vector3{0.0f, -1.0f, 0.0f}));
    // A disabled sensor reads zero even with a reading.
    compass.enabled = false;
    gyro.enabled = false;
    EXPECT_EQ(compass.trueHeading(), 0.0f);
    EXPECT_EQ(gyro.rotationRate(), Plat::Vector3::zero);
    compass.Reset();
    gyro.Reset();
    accel.Reset();
}

}  // namespace
