#pragma once
// Shared set-up of the location tests: a fresh test host (with its
// in-memory preferences, fake web replies, desktop sensors and permission
// rules), the location types and their service templates, the web host
// "caelix.test" and a device region of the United States.

#include "engine/location/DeviceRegion.h"
#include "engine/location/Geo.h"
#include "engine/location/GeoFind.h"
#include "engine/location/GeoFindFromMobileInput.h"
#include "engine/location/GeoFindFromPHP.h"
#include "engine/location/LocationComponents.h"
#include "engine/location/MetricSystem.h"
#include "engine/location/MobileInputEnabler.h"
#include "platform/net/FakeWebResponder.h"
#include "platform/sensors/LocationService.h"
#include "platform/sensors/Permissions.h"
#include "platform/storage/PlayerPrefs.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace CaelixLocationTests {

inline constexpr const char* kVisitorUrl = "https://caelix.test/location/visitor.php";

class LocationFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.emplace();
        web = &host->web();
        Caelix::DeviceRegion::Inject(Caelix::DeviceRegion{"United States", "US"});
        Caelix::RegisterLocationComponents(host->registry());
        Caelix::RegisterLocationTemplates(host->templates(), "caelix.test");
    }

    void TearDown() override
    {
        host.reset();
        web = nullptr;
        Caelix::DeviceRegion::Inject(std::nullopt);
    }

    // Whole frames; the test host polls the web replies at the start of each.
    void Frames(int n) { host->Step(n); }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    // A device with location hardware: the permission is granted and the
    // service reports the fix after `framesToFix` frames.
    static void DeviceLocation(float lat, float lon, int framesToFix = 1, bool fails = false)
    {
        Plat::SimulatedLocation sim;
        sim.fix.latitude = lat;
        sim.fix.longitude = lon;
        sim.framesToFix = framesToFix;
        sim.fails = fails;
        Plat::LocationService::Main().SetSimulated(sim);
        Plat::Permissions::Inject(Plat::Permissions::FineLocation, true);
    }

    void Reply(std::string body, int delayFrames = 0)
    {
        web->Add(kVisitorUrl, Plat::FakeReply::Body(200, std::move(body), delayFrames));
    }

    std::size_t Requests() const
    {
        std::size_t n = 0;
        for (const std::string& u : web->requestedUrls()) n += (u == kVisitorUrl);
        return n;
    }

    Caelix::GeoFind* Finder() { return Caelix::GeoFind::Instance(); }

    // An observer on its own object, as the engine's scene has it.
    Caelix::Geo* MakeGeo() { return host->scene().CreateObject("Geo")->AddComponent<Caelix::Geo>(); }

    std::optional<Plat::Testing::TestHost> host;
    Plat::FakeWebResponder* web = nullptr;
};

}  // namespace CaelixLocationTests
