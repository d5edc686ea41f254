// The observer's place and its look-up: the store, the delayed save, the
// device finder's time-out, and the web finder against a loopback server.

#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "control/scene/ControlComponents.h"
#include "control/scene/GeoControl.h"
#include "engine/location/LocationComponents.h"
#include "engine/location/MobileInputEnabler.h"
#include "platform/net/CurlBackend.h"
#include "platform/net/WebClient.h"
#include "platform/sensors/LocationService.h"
#include "platform/storage/PlayerPrefs.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;
using Status = GeoLocationCheck::Status;
using Plat::PlayerPrefs;

// Registers the templates for each test but leaves making the GeoControl to the test, because
// stored values and the simulated device must be in place before it.
class GeoControlTest : public ::testing::Test {
protected:
    GeoControlTest()
    {
        Caelix::RegisterLocationTemplates(host.templates());
        RegisterControlTemplates(host.templates());
    }
    // The address is static and outlives the fixture; clearing it keeps one test's server address
    // out of the next test.
    ~GeoControlTest() override { GeoLocationCheck::UrlForTests().clear(); }

    // The new component loads the stored place, or starts a look-up if there is none, before
    // AddComponent returns.
    GeoControl* MakeGeo() { return host.scene().CreateObject("Geo")->AddComponent<GeoControl>(); }
    // Tells whether the location service is held on. InstanceIfExists can give null, and no
    // enabler counts as not held.
    bool DeviceHeld()
    {
        auto* enabler = Caelix::MobileInputEnabler::InstanceIfExists();
        return enabler != nullptr && enabler->enabledLocation();
    }

    Plat::Testing::TestHost host;
};

TEST_F(GeoControlTest, AHandChangeIsStoredOnceASecondAfterTheLast)
{
    // With both values stored, the new GeoControl takes them as a Manual place and starts no
    // look-up.
    PlayerPrefs::SetFloat(GeoControl::KeepvaultKeyLat, 10.0f);
    PlayerPrefs::SetFloat(GeoControl::KeepvaultKeyLon, 20.0f);
    GeoControl* geo = MakeGeo();
    EXPECT_EQ(geo->type, GeoControl::Type::Manual);
    EXPECT_FLOAT_EQ(geo->lat, 10.0f);
    EXPECT_FLOAT_EQ(geo->lon, 20.0f);
    int events = 0;
    geo->onUpdateGeo.Add([&] { ++events; });

    geo->Set(10.0f, 20.0f, true);  // the same place: nothing
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(geo->savePending);

    for (float lat : {11.0f, 12.0f, 13.0f}) {
        // Each change is announced at once but restarts the one-second wait. The loop lasts 1.5 s
        // in all, yet no pause is longer than 0.5 s, so the store still holds 10.
        geo->Set(lat, 21.0f, true);
        host.StepSeconds(0.5);
    }
    EXPECT_EQ(events, 3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(GeoControl::KeepvaultKeyLat), 10.0f);
    // Now 0.5 + 0.6 = 1.1 s have passed since the last change, and only the final values, 13 and
    // 21, are written.
    host.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(GeoControl::KeepvaultKeyLat), 13.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(GeoControl::KeepvaultKeyLon), 21.0f);
    EXPECT_FALSE(geo->savePending);

    // A direct write is announced and stored a second later too.
    geo->lon = 22.0f;
    host.Step(1);
    EXPECT_EQ(events, 4);
    host.StepSeconds(1.2);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(GeoControl::KeepvaultKeyLon), 22.0f);

    // Without saving, and bad values, nothing is stored.
    geo->Set(14.0f, 23.0f, false);
    // 91 is beyond the highest latitude, 90. This call and the NaN one are refused whole, so lat
    // is still 14 at the end.
    geo->Set(91.0f, 0.0f, true);
    geo->Set(std::nanf(""), 0.0f, true);
    host.StepSeconds(1.5);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(GeoControl::KeepvaultKeyLat), 13.0f);
    EXPECT_FLOAT_EQ(geo->lat, 14.0f);
}

TEST_F(GeoControlTest, TheDeviceFinderTimesOutAfterTwentySecondsAndLetsTheServiceGo)
{
    Plat::SimulatedLocation never;
    // 1 << 30 is more than a thousand million frames, so no fix can arrive before the time-out.
    never.framesToFix = 1 << 30;  // stays initialising
    // Has to be set before MakeGeo, which starts the look-up.
    Plat::LocationService::Main().SetSimulated(never);
    Plat::Testing::LogCapture log;
    GeoControl* geo = MakeGeo();  // nothing stored: the look-up starts
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Info, "LoadKeepvault : Not Existing"));
    EXPECT_EQ(geo->type, GeoControl::Type::Auto);
    GeoLocationCheck* check = GeoLocationCheck::Instance();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->status, Status::Finding);
    // The finder takes hold of the device service within the first frames, not at the moment of
    // the call.
    host.Step(2);
    EXPECT_TRUE(DeviceHeld());

    host.StepSeconds(19.0);
    EXPECT_EQ(check->device->status, Status::Finding);
    // 19 s is still within the 20 s limit; 2 s more go past it.
    host.StepSeconds(2.0);
    EXPECT_EQ(check->device->status, Status::Error);
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Error, "Location Error [Device] - Timed out"));
    // A time-out must release the service as a success does, or the device would go on searching
    // for nothing.
    EXPECT_FALSE(DeviceHeld());
    // Then the web finder (no host set here): the combined status is Error.
    ASSERT_NE(check->php, nullptr);
    EXPECT_EQ(check->status, Status::Error);
    EXPECT_FLOAT_EQ(geo->lat, 0.0f);
}

TEST_F(GeoControlTest, ADeviceFixIsTakenAndStoredAtOnceButZeroZeroIsNone)
{
    // Only the frame count is set: the device reports a fix at once, but with latitude and
    // longitude both 0.
    Plat::SimulatedLocation zero;
    zero.framesToFix = 0;
    Plat::LocationService::Main().SetSimulated(zero);
    Plat::Testing::LogCapture log;
    MakeGeo();
    host.Step(3);
    GeoLocationCheck* check = GeoLocationCheck::Instance();
    EXPECT_EQ(check->device->status, Status::Error);
    EXPECT_TRUE(
        log.Contains(Plat::LogLevel::Error,
                     "Location Error [Device] - Unable to determine device location - Latitude and Longitude Zero"));
    EXPECT_FALSE(DeviceHeld());

    // A new attempt with a real fix.
    Plat::SimulatedLocation fix;
    fix.framesToFix = 0;
    fix.fix.latitude = 48.5f;
    fix.fix.longitude = 9.25f;
    Plat::LocationService::Main().SetSimulated(fix);
    GeoControl* geo = host.scene().Find("Geo")->GetComponent<GeoControl>();
    // After an error, SetAuto starts a fresh attempt, which now meets the new simulated fix.
    geo->SetAuto();
    host.Step(3);
    EXPECT_EQ(check->status, Status::Found);
    EXPECT_FLOAT_EQ(geo->lat, 48.5f);
    EXPECT_FLOAT_EQ(geo->lon, 9.25f);
    // Only three frames have passed, so a found place does not wait the second that a change by
    // hand does.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(GeoControl::KeepvaultKeyLat), 48.5f);
    // The device gives coordinates only; the city name comes with a web reply.
    EXPECT_TRUE(check->city.empty());
    EXPECT_FALSE(DeviceHeld());
    // Found: a later Find does nothing; a later start loads it as Manual.
    check->Find();
    EXPECT_EQ(check->status, Status::Found);
    // A second GeoControl stands in for a later start: it finds the place the first one stored and
    // takes it as Manual.
    GeoControl* next = host.scene().CreateObject("Next")->AddComponent<GeoControl>();
    EXPECT_EQ(next->type, GeoControl::Type::Manual);
    EXPECT_FLOAT_EQ(next->lat, 48.5f);
}

// A loopback server answering each reply text in turn.
class Loopback {
public:
    // Ready for requests when the constructor returns. It gives the same reply to each request;
    // hangMs delays it, to make a client run into its time-out.
    explicit Loopback(std::string reply, int hangMs = 0)
    {
        // The handler runs on a server thread and holds its own copies of the reply and the delay.
        server_.Get("/location/visitor.php", [reply, hangMs](const httplib::Request&, httplib::Response& res) {
            if (hangMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(hangMs));
            res.set_content(reply, "text/plain");
        });
        // One request a connection: stop() does not wait out an idle one.
        server_.set_keep_alive_max_count(1);
        // The system picks a free port. Binding comes before the thread starts, so that port_ is
        // already known when Url is called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits for the thread to begin listening, 500 × 2 ms or about a second at most, so that a
        // first request or an early stop does not come before the server runs.
        for (int i = 0; i < 500 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~Loopback()
    {
        // The stop has to come before the join: listen_after_bind returns only once the server is
        // stopped, and join waits for that.
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/location/visitor.php"; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(GeoControlTest, TheWebFinderTakesAGoodReplyAndRefusesBadOnes)
{
    ::setenv("NO_PROXY", "127.0.0.1", 1);
    ::setenv("no_proxy", "127.0.0.1", 1);
    // The real backend is used here, so each request goes over a socket to the loopback server.
    Plat::WebClient::SetBackend(std::make_shared<Plat::CurlBackend>());
    // Each case has a reply, its delay, the status it must lead to and a piece of the expected log
    // line. The fields of a reply are split by commas: the third is the country, the fifth the
    // city, the last two latitude and longitude. Angle brackets are taken out, so <b>Berlin</b>
    // becomes bBerlin/b. A missing field, nan and a latitude of 91 are each refused.
    struct Case {
        const char* reply;
        int hangMs;
        Status status;
        const char* line;
    } cases[] = {
        {"1.2.3.4,DE,Germany,Berlin,<b>Berlin</b>,52.52,13.40", 0, Status::Found,
         "Location Found [PHP] - Lat[52.52] Lon[13.4] City[bBerlin/b] Country[Germany]"},
        {"1.2.3.4,DE,Germany,Berlin,Berlin,52.52", 0, Status::Error, "Location Error [PHP] - unable to parse"},
        {"1.2.3.4,DE,Germany,Berlin,Berlin,nan,13.40", 0, Status::Error, "Location Error [PHP] - unable to parse"},
        {"1.2.3.4,DE,Germany,Berlin,Berlin,91,13.40", 0, Status::Error, "Location Error [PHP] - unable to parse"},
        {"1.2.3.4,DE,Germany,Berlin,Berlin,52.52,13.40", 1500, Status::Error, "Location Error [PHP] : error["},
    };
    for (const Case& c : cases) {
        Loopback server(c.reply, c.hangMs);
        GeoLocationCheck::UrlForTests() = server.Url();
        Plat::Testing::LogCapture log;
        GeoLocationCheck* check = GeoLocationCheck::Instance();
        ASSERT_NE(check, nullptr);
        // The web finder is added by hand and given to the service, so that its time-out can be
        // shortened before Find uses it. With 500 ms, the reply delayed by 1500 ms comes too late.
        auto* php = host.scene()
                        .Find(GeoLocationCheck::singletonTemplate)
                        ->AddComponent<GeoLocationCheck::GeoLocationFromPHP>();
        php->timeoutMs = 500;
        check->php = php;
        check->Find();  // the desktop's device finder fails at once, then the web
        // The reply comes in real time, not in the host's stepped time, so the wait is measured on
        // the steady clock. After 20 s the loop ends and the status check fails instead of the
        // test hanging.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (check->status != Status::Found && check->status != Status::Error &&
               std::chrono::steady_clock::now() < end) {
            // The result is taken up as frames are stepped; the short sleep gives the server
            // thread time to answer.
            host.Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(check->status, c.status) << c.reply;
        EXPECT_GE(log.CountContaining(c.line), 1u) << c.reply << "\n" << log.Dump();
        if (c.status == Status::Found) {
            EXPECT_FLOAT_EQ(check->lat, 52.52f);
            EXPECT_FLOAT_EQ(check->lon, 13.40f);
            EXPECT_EQ(check->city, "bBerlin/b");
            EXPECT_EQ(check->country, "Germany");
        }
        // A fresh service for the next case.
        Plat::Object::DestroyImmediate(&check->sceneObject());
    }
}

// Without a configured look-up host (the desktop's default) the web look-up
// is off: an Info line, not an error; a host the look-up refuses (plain
// http) is an error.
TEST_F(GeoControlTest, WithoutAHostTheWebLookUpIsOffAndABadHostIsAnError)
{
    const char* saved = std::getenv(GeoLocationCheck::WebHostSettingName);
    // The text is copied because the pointer from getenv may no longer be valid once the
    // environment changes. After this, saved only tells whether there was a value.
    const std::string savedValue = saved ? saved : "";
    ::unsetenv(GeoLocationCheck::WebHostSettingName);
    struct Case {
        const char* host;
        const char* line;
        Plat::LogLevel level;
    } cases[] = {
        {"", "Visitor location look-up off: no web host set", Plat::LogLevel::Info},
        {"http://caelix.test", "Location Error [PHP] : error[", Plat::LogLevel::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        Plat::Testing::LogCapture log;
        GeoLocationCheck* check = GeoLocationCheck::Instance();
        ASSERT_NE(check, nullptr);
        // Set on the service before Find, so the case does not depend on the environment.
        check->webHost = c.host;
        check->Find();
        // Neither case waits for a server's reply, so 200 frames without a pause are enough.
        for (int i = 0; i < 200 && check->status != Status::Error && check->status != Status::Found; ++i) host.Step(1);
        // A look-up that is off ends in the same status as a failed one; only the log tells the
        // two apart.
        EXPECT_EQ(check->status, Status::Error);
        EXPECT_GE(log.CountContaining(c.line), 1u) << log.Dump();
        // Counts error lines of the web finder alone, since the device finder can log an error of
        // its own in the same run. The case without a host must give none, the refused host
        // exactly one.
        std::size_t phpErrors = 0;
        for (const auto& l : log.Lines())
            if (l.level == Plat::LogLevel::Error && l.message.find("[PHP]") != std::string::npos) ++phpErrors;
        EXPECT_EQ(phpErrors, c.level == Plat::LogLevel::Error ? 1u : 0u) << log.Dump();
        Plat::Object::DestroyImmediate(&check->sceneObject());
    }
    // Puts the variable back for later tests; if it was not set before, it simply stays unset.
    if (saved) ::setenv(GeoLocationCheck::WebHostSettingName, savedValue.c_str(), 1);
}

}  // namespace
