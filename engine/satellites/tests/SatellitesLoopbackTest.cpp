// The element-set download over real HTTP from a server on 127.0.0.1 only:
// the service stores what it fetched and the maker builds the satellites.

#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Body.h"
#include "engine/EngineComponents.h"
#include "engine/satellites/SatellitesMaker.h"
#include "orbits/CalcTLEUpdater.h"
#include "orbits/CalcTle.h"
#include "orbits/OrbitsComponents.h"
#include "platform/net/CurlBackend.h"
#include "platform/net/WebClient.h"
#include "platform/storage/PlayerPrefs.h"
#include "testing/TestHost.h"
#include "engine/satellites/SatellitesComponents.h"

namespace {

using Caelix::CalcTLEUpdater;

const std::string kText =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992\n"
    "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614\n"
    "HST\n"
    "1 20580U 90037B   18020.43993022  .00000491  00000-0  19169-4 0  9991\n"
    "2 20580  28.4708  11.7463 0002625 356.7372 136.7243 15.08965836323135\n";

// One HTTP server is shared by the suite through static members, while the host, the service and
// the maker are built anew for each test.
class SatellitesLoopback : public ::testing::Test {
protected:
    // The proxy exemption is set before the first request, because libcurl reads these variables
    // and would otherwise send loopback traffic to a proxy configured on the machine.
    static void SetUpTestSuite()
    {
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        ::setenv("no_proxy", "127.0.0.1", 1);
        server = new httplib::Server();
        // Both handlers are registered before the listening thread starts, so the thread never
        // sees a half-filled route table.
        server->Get("/tle.txt",
                    [](const httplib::Request&, httplib::Response& res) { res.set_content(kText, "text/plain"); });
        // Answers with an error status and a body that holds no records, so satellites made in
        // that test must come from somewhere else.
        server->Get("/busy.txt", [](const httplib::Request&, httplib::Response& res) {
            res.status = 503;
            res.set_content("busy", "text/plain");
        });
        // Binding here, ahead of the thread, makes the port known before any test builds its
        // address. A failed bind returns -1, which SetUp turns into a test failure.
        port = server->bind_to_any_port("127.0.0.1");
        serverThread = new std::thread([] { server->listen_after_bind(); });
        // Waits for the accept loop to run, at most 500 rounds of 2 ms, about one second.
        for (int i = 0; i < 500 && !server->is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    static void TearDownTestSuite()
    {
        // The order matters: stop makes listen_after_bind return, which lets join finish, and the
        // server may be deleted once its thread no longer uses it.
        server->stop();
        serverThread->join();
        delete serverThread;
        delete server;
    }
    void SetUp() override
    {
        ASSERT_GT(port, 0);
        // Set after the host member has been constructed, so the requests of these tests go
        // through curl over a real socket.
        Plat::WebClient::SetBackend(std::make_shared<Plat::CurlBackend>());
        Caelix::RegisterOrbitsComponents(host.registry());
        Caelix::RegisterEngineComponents(host.registry());
        Caelix::RegisterSatellitesComponents(host.registry());
        updater = host.CreatePath("Services/TLE")->AddComponent<CalcTLEUpdater>();
        updater->defaultDataPath.clear();
        maker = host.CreatePath("Satellites")->AddComponent<Caelix::SatellitesMaker>();
    }
    void TearDown() override
    {
        // The id lookup and the web backend are set through static calls and would outlive this
        // test's host, so both are reset.
        Caelix::CalcTle::SetElementIdLookup(nullptr);
        Plat::WebClient::SetBackend(nullptr);
    }

    // The path is appended straight after the port number and must therefore begin with a slash.
    static std::string Url(const char* path) { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Frames until the service settles (at most about 15 s of wall time).
    void StepUntilSettled()
    {
        // A steady clock keeps the limit right even if the system time is changed during the wait.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (updater->status == CalcTLEUpdater::Status::Loading && std::chrono::steady_clock::now() < end) {
            // The service advances with the host's frames while the transfer takes real time,
            // hence one frame and then a short sleep per round.
            host.Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::vector<std::string> MadeIds() const
    {
        std::vector<Caelix::Body*> bodies;
        maker->sceneObject().GetComponentsInChildren<Caelix::Body>(true, bodies);
        std::vector<std::string> ids;
        for (const auto* b : bodies) {
            ids.push_back(b->id);
        }
        return ids;
    }

    Plat::Testing::TestHost host;
    CalcTLEUpdater* updater = nullptr;
    Caelix::SatellitesMaker* maker = nullptr;

    static inline httplib::Server* server = nullptr;
    static inline std::thread* serverThread = nullptr;
    static inline int port = -1;
};

TEST_F(SatellitesLoopback, DownloadedSetsAreStoredAndBecomeSatellites)
{
    updater->downloadFromUrl = Url("/tle.txt");
    maker->CreateElements();
    // Checked before any frame is stepped: CreateElements has started the download and returned
    // without waiting for it.
    EXPECT_EQ(updater->status, CalcTLEUpdater::Status::Loading);
    StepUntilSettled();
    EXPECT_EQ(updater->status, CalcTLEUpdater::Status::Successful);
    // The text must be stored unchanged. For the update time just the key is checked, as its value
    // depends on the clock.
    EXPECT_EQ(Plat::PlayerPrefs::GetString("TLEData"), kText);
    EXPECT_TRUE(Plat::PlayerPrefs::HasKey("TLEDataLastUpdate"));
    EXPECT_EQ(MadeIds(), (std::vector<std::string>{"iss", "hst"}));
}

TEST_F(SatellitesLoopback, ServerErrorFallsBackToTheStoredSets)
{
    // Stored before CreateElements, so the records are in place when the download fails. The
    // status stays Error, yet the same two satellites are built as after a good download.
    Plat::PlayerPrefs::SetString("TLEData", kText);
    updater->downloadFromUrl = Url("/busy.txt");
    maker->CreateElements();
    StepUntilSettled();
    EXPECT_EQ(updater->status, CalcTLEUpdater::Status::Error);
    EXPECT_EQ(MadeIds(), (std::vector<std::string>{"iss", "hst"}));
}

}  // namespace
