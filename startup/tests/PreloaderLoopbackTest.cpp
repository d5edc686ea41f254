// The start-up's downloads against a content server of the test's own on
// 127.0.0.1, through the real web backend: a server that never answers is
// given up after 20 s and the main scene opens; without a network the
// no-connection prompt holds the download until the network is back and
// "Try again" is pressed; each of the six popups in the condition that
// shows it; the content site of the scene is https only.
// Nothing here contacts any other address.

#include "engine/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/net/CurlBackend.h"
#include "platform/net/WebClient.h"
#include "platform/sensors/Network.h"
#include "platform/sensors/Permissions.h"
#include "platform/text/TextComponent.h"
#include "startup/Preloader.h"
#include "startup/base/BodyBundleLoader.h"
#include "startup/base/BundleLoader.h"
#include "startup/content/CaelixBundles.h"
#include "startup/content/tests/ContentTestKit.h"
#include "startup/tests/PreloaderTestKit.h"
#include "testing/LogCapture.h"
#include "testing/TestFiles.h"
#include "testing/TestHost.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

namespace Caelix {
namespace {

using Phase = Preloader::LoadingPhase;
using Popup = Preloader::Popup;
using Source = BundleLoader::BundleSource::Source;

// Runs the start-up scene frame by frame against an HTTP server on a thread of its own, and checks
// the phase Preloader is in, the popup it shows and whether the main scene opens. A test first
// arranges the server's mode, the network state and the missing package; then StartPreloader
// writes and loads the scene, and StepUntil runs frames with a little real time between them.
// PreloaderPopups puts a table of conditions on top of the same fixture. Network, permission and
// site settings are set through static calls, so they are not tied to one fixture object.
constexpr const char kBodyPath[] = "Bodies/linux_io_128.bundle";

// A content server on 127.0.0.1 at a port of the system's choice. It
// answers every path by its mode: the package, 404, or no answer until the
// server goes. Start() opens it; before that the port is taken but nothing
// is served.
class LoopbackServer {
public:
    enum class Mode { Serve, NotFound, Hang };

    // The body is built and the port bound here, not in Start(), because bodySize() and base() are
    // needed for the scene and the package list while the server may still be down.
    LoopbackServer()
    {
        body_ = ContentTestKit::AsText(ContentTestKit::Package({"dif_128_0", "dif_128_1"}));
        server_.Get(R"(/.*)", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the mode is looked at, so a request that is left hanging counts as
            // well.
            ++hits;
            switch (mode.load()) {
            case Mode::Serve: res.set_content(body_, "application/octet-stream"); break;
            case Mode::NotFound:
                res.status = 404;
                res.set_content("no such package", "text/plain");
                break;
            case Mode::Hang: {
                std::unique_lock lock(mutex_);
                // The 60 s are only an upper bound, well above the 20 s after which the start-up
                // gives up. Normally the destructor sets stopping_ and wakes the handler early.
                wake_.wait_for(lock, std::chrono::seconds(60), [this] { return stopping_; });
                res.status = 503;
                break;
            }
            }
        });
        // One request a connection: the server stops without waiting out a kept-alive one.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
    }
    // Hanging handlers are released before the server is stopped, as the join would otherwise wait
    // for them for up to 60 s. If Start() was not called there is no thread to join.
    ~LoopbackServer()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }
    void Start()
    {
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits at most 500 x 2 ms = 1 s for the server to be running, then goes on in either
        // case.
        for (int i = 0; i < 500 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::size_t bodySize() const { return body_.size(); }

    // The test's thread and the server's handler threads both use mode and hits, so they are
    // atomic.
    std::atomic<Mode> mode{Mode::Serve};
    std::atomic<int> hits{0};

private:
    httplib::Server server_;
    std::string body_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // Guarded by mutex_; the waiting handler reads it as its wake-up condition, so a notification
    // sent before the wait began is not lost.
    bool stopping_ = false;
};

class PreloaderLoopback : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    ContentTestKit::TempRoot packed;
    Plat::Testing::TempFolder content{"caelix-preloader-web"};
    // Declared last and so destroyed first: the server's thread has ended before the folders and
    // the host go.
    LoopbackServer server;

    void SetUp() override
    {
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        ::setenv("no_proxy", "127.0.0.1", 1);
        // The port is -1 when none could be bound, and without one there is nothing to test
        // against.
        ASSERT_GT(server.port(), 0);
        PreloaderTestKit::RegisterAll();
        std::filesystem::create_directories(content.path() / "scenes");
        WriteScene("small", R"({"objects": [{"name": "Loaded"}]})");
        Plat::SceneManager::SetContentRoot(content.path().string());
        Plat::WebClient::SetBackend(std::make_shared<Plat::CurlBackend>());
        // Without this flag the http address of the loopback server would be refused as a content
        // site.
        Preloader::testLoopbackSites = true;
    }
    // The flag and the site bases are static and would outlive the fixture, while the port in the
    // base belongs to a server that goes with this test.
    void TearDown() override
    {
        Preloader::testLoopbackSites = false;
        CaelixBundles::SetURLBases({}, {});
    }
    void WriteScene(const std::string& name, const std::string& text)
    {
        std::ofstream(content.path() / "scenes" / (name + ".json")) << text;
    }
    // One body package on the server and not on the device.
    void MissingBodyPackage()
    {
        // The list is replaced as a whole, so this is the one package the start-up has to fetch.
        // Its size is the real length of the body, known before the download; the mobile data
        // popup shows it.
        BodyBundleLoader::Instance()->bundleSources = {
            {kBodyPath, static_cast<std::int64_t>(server.bodySize()), Source::DownloadFromCloud}};
    }
    // The start-up scene, pointed at the loopback server, opening "small"
    // (or mainName); its creation frame has run.
    Preloader* StartPreloader(const std::string& extraFields = {}, const std::string& mainName = "small")
    {
        // extraFields is raw JSON, joined on with a comma, so callers pass members without a comma
        // at either end.
        std::string fields = "\"cloudURLBase\": \"" + server.base() + "\"";
        if (!extraFields.empty()) fields += ", " + extraFields;
        const std::string text = PreloaderTestKit::StartScene(mainName, fields);
        EXPECT_FALSE(text.empty());
        WriteScene("EnginePreloader", text);
        EXPECT_TRUE(Plat::SceneManager::LoadScene("EnginePreloader"));
        host.Step();
        // Null if the scene has no Preloader; the callers assert on it before they go on.
        return host.scene().FindObjectOfType<Preloader>();
    }
    // Frames until done; each frame also gives the server and the web
    // backend a little real time.
    template <class F>
    bool StepUntil(F done, int maxFrames = 1500)
    {
        // The condition is checked before each frame and once more after the last. At 1200 frames
        // for 20 s, the default of 1500 frames is 25 s of the app's clock, enough to pass the
        // stall limit. The sleep matters because frames run much faster than real time, and the
        // server's thread needs some of it.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            host.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    bool MainSceneOpen() const { return Plat::SceneManager::activeSceneName() == "small"; }
    // A downloaded package lies in the data folder under the same relative path it has on the
    // server.
    bool Downloaded() const { return std::filesystem::exists(host.dataFolder() / kBodyPath); }
};

TEST_F(PreloaderLoopback, AServerThatNeverAnswersIsGivenUpAfter20sAndTheMainSceneOpens)
{
    server.mode = LoopbackServer::Mode::Hang;
    server.Start();
    MissingBodyPackage();
    Plat::Testing::LogCapture log;
    Preloader* p = StartPreloader();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->loadingPhase, Phase::DownloadingBodyBundles);
    // phaseTime is read on the same clock as realtimeSinceStartup, so the difference taken below
    // is the time spent waiting in the phase.
    const float began = p->phaseTime;
    const char* forced = "___Preloader : Downloading Planetary Textures : Time Error -> Forced Finish on Time";
    float forcedAt = -1.0f;
    // The real stall limit, 20 s of the app's clock (about 1200 frames).
    ASSERT_TRUE(StepUntil([&] {
        // The captured line stays in the log, so only its first sighting is taken; otherwise each
        // later frame would move forcedAt on.
        if (forcedAt < 0.0f && log.Contains(Plat::LogLevel::Info, forced))
            forcedAt = Plat::Time::realtimeSinceStartup();
        return MainSceneOpen();
    }));
    EXPECT_GE(server.hits.load(), 1) << "the request reached the server";
    ASSERT_GT(forcedAt, 0.0f) << log.Dump();
    EXPECT_GT(forcedAt - began, Preloader::StallSeconds);
    // Leaves one second, about 60 frames, above the limit for the frame in which the stall is
    // noticed.
    EXPECT_LT(forcedAt - began, 21.0f);
    EXPECT_FALSE(Downloaded());
    EXPECT_NE(host.scene().Find("Loaded"), nullptr);
}

TEST_F(PreloaderLoopback, WithoutANetworkTheNoConnectionPromptWaitsAndTryAgainDownloadsOnceTheServerIsUp)
{
    MissingBodyPackage();
    Plat::Network::Inject(Plat::NetworkReachability::NotReachable);
    Plat::Testing::LogCapture log;
    Preloader* p = StartPreloader();
    ASSERT_NE(p, nullptr);
    host.Step(30);
    EXPECT_EQ(p->popupActive(), Popup::PromptNoConnection);
    EXPECT_EQ(p->loadingPhase, Phase::DownloadingBodyBundles) << "held behind the prompt";
    EXPECT_EQ(server.hits.load(), 0);
    // Well past the stall limit: a prompt the user has not answered holds the phase.
    host.StepSeconds(25.0);
    EXPECT_EQ(p->loadingPhase, Phase::DownloadingBodyBundles);
    EXPECT_FALSE(log.Contains(Plat::LogLevel::Info, "Time Error"));

    Plat::SceneObject* prompt = p->popupContents[static_cast<int>(Popup::PromptNoConnection)].get();
    ASSERT_NE(prompt, nullptr);
    auto* tryAgain = prompt->Find("Buttons/ButtonDownload")->GetComponent<Caelix::UI::UIButton>();
    ASSERT_NE(tryAgain, nullptr);
    ASSERT_NE(Caelix::UI::Kit::LabelOf(tryAgain), nullptr);
    EXPECT_EQ(Caelix::UI::Kit::LabelOf(tryAgain)->text(), "Try again");

    // Server and network are both up before the click, so the first request after it can succeed;
    // the single hit expected below rests on that.
    server.Start();
    Plat::Network::Inject(Plat::NetworkReachability::ReachableViaLocalAreaNetwork);
    tryAgain->ClickTrigger();
    EXPECT_FALSE(p->popupShown());
    ASSERT_TRUE(StepUntil([&] { return MainSceneOpen(); }));
    EXPECT_EQ(server.hits.load(), 1);
    EXPECT_TRUE(Downloaded()) << log.Dump();
    EXPECT_FALSE(log.Contains(Plat::LogLevel::Info, "Time Error"));
    // The downloaded package is now a local one of the device.
    const auto& sources = BodyBundleLoader::Instance()->bundleSources;
    // Still one entry: the download changes the source of the existing one and adds none.
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].source, Source::PersistentData);
}

TEST_F(PreloaderLoopback, ContinueOnThePromptSkipsTheDownloadAndLeavesPackageCreationOn)
{
    MissingBodyPackage();
    Plat::Network::Inject(Plat::NetworkReachability::NotReachable);
    Preloader* p = StartPreloader();
    ASSERT_NE(p, nullptr);
    host.Step(30);
    ASSERT_EQ(p->popupActive(), Popup::PromptNoConnection);
    Brisko::AssetBundlesLoader* bundles = Brisko::AssetBundlesLoader::Instance();
    ASSERT_NE(p->briskoBodyBundlesQueue, nullptr);
    EXPECT_FALSE(bundles->source().createItemOnLoad) << "off while the start-up downloads";
    p->ButtonActionContinue();
    EXPECT_FALSE(p->popupShown());
    EXPECT_EQ(p->briskoBodyBundlesQueue, nullptr) << "the download is given up";
    EXPECT_TRUE(bundles->source().createItemOnLoad) << "packages loaded later are made again";
    ASSERT_TRUE(StepUntil([&] { return MainSceneOpen(); }));
    // Asked again through Instance() once the main scene is open, as the change of scene must not
    // switch it off again.
    EXPECT_TRUE(Brisko::AssetBundlesLoader::Instance()->source().createItemOnLoad);
    EXPECT_EQ(server.hits.load(), 0);
    EXPECT_FALSE(Downloaded());
    Plat::Network::Inject(std::nullopt);
}

// ---- The six popups, each in its condition ----------------------------------

class PreloaderPopups;

// One row of the table. arrange runs first, then extraFields and mainScene go to StartPreloader;
// popup and phase are the state the start-up must reach and stay in. The fixture is declared ahead
// because arrange takes it by reference.
struct PopupCase {
    const char* name;
    Popup popup;
    Phase phase;
    // Sets up the condition before the start-up scene loads.
    void (*arrange)(PreloaderPopups&);
    const char* extraFields;
    const char* mainScene;
    // A text the popup's message shows (empty: none checked).
    const char* message;
};

// GoogleTest finds this function by the argument's type and prints the row's name instead of its
// raw bytes.
void PrintTo(const PopupCase& c, std::ostream* os) { *os << c.name; }

class PreloaderPopups : public PreloaderLoopback, public ::testing::WithParamInterface<PopupCase> {
public:
    // For the table's set-up functions.
    void Missing() { MissingBodyPackage(); }
    // The server is a protected member of the base fixture, and the set-up functions of the table
    // are free functions, so they need a public way in.
    LoopbackServer& web() { return server; }
};

// The server is up all the same, so the prompt comes from the network state and not from a request
// that failed.
void NoNetwork(PreloaderPopups& f)
{
    f.Missing();
    f.web().Start();
    Plat::Network::Inject(Plat::NetworkReachability::NotReachable);
}
// There is a connection here, but over mobile data, so the start-up asks before the first request
// goes out.
void MobileData(PreloaderPopups& f)
{
    f.Missing();
    f.web().Start();
    Plat::Network::Inject(Plat::NetworkReachability::ReachableViaCarrierDataNetwork);
}
// The network state is left alone: the request does go out, and the 404 leads to the error popup.
void PackageNotOnServer(PreloaderPopups& f)
{
    f.Missing();
    f.web().mode = LoopbackServer::Mode::NotFound;
    f.web().Start();
}
// The CustomError row needs no set-up, as no scene file named missing is written.
void Nothing(PreloaderPopups&) {}
void LocationNeverAsked(PreloaderPopups&) { Plat::Permissions::Inject(Plat::Permissions::FineLocation, false); }
// The permission is absent just as in LocationNeverAsked. The recorded request status makes the
// difference: with it the start-up goes on to LoadingScene and shows the refusal there, instead of
// asking during LoadingData.
void LocationRefused(PreloaderPopups&)
{
    Plat::Permissions::Inject(Plat::Permissions::FineLocation, false);
    Engine::SetRequestedPermissionStatus(Plat::Permissions::FineLocation,
                                         Engine::RequestedPermissionStatus::DeniedAndRequestSent);
}

TEST_P(PreloaderPopups, ShowsExactlyItsContentInItsCondition)
{
    const PopupCase& c = GetParam();
    c.arrange(*this);
    Preloader* p = StartPreloader(c.extraFields, c.mainScene);
    ASSERT_NE(p, nullptr);
    // 600 frames are about 10 s of the app's clock, half the stall limit, so the popup has to come
    // from the arranged condition and not from the time-out.
    EXPECT_TRUE(StepUntil([&] { return p->popupActive() == c.popup; }, 600))
        << "shown: " << static_cast<int>(p->popupActive());
    EXPECT_EQ(p->loadingPhase, c.phase) << Preloader::PhaseName(p->loadingPhase);
    for (int i = 0; i < Preloader::PopupCount; ++i)
        EXPECT_EQ(p->popupContents[i]->activeSelf(), i == static_cast<int>(c.popup)) << i;
    EXPECT_FALSE(p->contentPreloaderGraphics->activeSelf()) << "the popup replaces the graphics";
    EXPECT_FALSE(p->contentLoaderBar->activeSelf());
    // The popup's value is the index into both button arrays, which are looked at only up to
    // PromptError, so this check depends on the order of the enum.
    if (c.popup <= Popup::PromptError) {
        const int i = static_cast<int>(c.popup);
        EXPECT_TRUE(p->buttonsContinue[i]->gameObject().activeSelf()) << "Continue instead of Exit";
        EXPECT_FALSE(p->buttonsExit[i]->gameObject().activeSelf());
    }
    if (c.popup == Popup::PromptNoWifi) {
        // The known size of the missing package (well below a megabyte), before any byte came.
        ASSERT_NE(p->buttonDownloadSizeFields[1].get(), nullptr);
        // The field shows 1 and not 0, although the package is smaller than one megabyte.
        EXPECT_EQ(p->buttonDownloadSizeFields[1]->text(), "1");
        EXPECT_EQ(web().hits.load(), 0);
    }
    if (*c.message) {
        // The two popups have separate text fields: the DownloadError row is read from the first,
        // the CustomError row from the second.
        const Plat::TextComponent* text =
            c.popup == Popup::PromptError ? p->popupErrorMessage.get() : p->popupCustomMessage.get();
        ASSERT_NE(text, nullptr);
        EXPECT_NE(text->text().find(c.message), std::string::npos) << text->text();
    }
    // The popup holds the start-up where it is.
    host.Step(30);
    EXPECT_EQ(p->popupActive(), c.popup);
    EXPECT_EQ(p->loadingPhase, c.phase);
}

// Raw JSON for extraFields; just the two location rows use it.
constexpr const char kAsk[] = "\"askForLocation\": true";

// The last argument turns a row's name into part of the test's name, so the names have to be
// unique and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Each, PreloaderPopups,
    ::testing::Values(
        PopupCase{"NoConnection", Popup::PromptNoConnection, Phase::DownloadingBodyBundles, NoNetwork, "", "small", ""},
        PopupCase{"NoWifi", Popup::PromptNoWifi, Phase::DownloadingBodyBundles, MobileData, "", "small", ""},
        PopupCase{"DownloadError", Popup::PromptError, Phase::DownloadingBodyBundles, PackageNotOnServer, "", "small",
                  "Http Error"},
        PopupCase{"CustomError", Popup::CustomError, Phase::Error, Nothing, "", "missing",
                  "Loading Error: Scene [missing] could not be loaded"},
        PopupCase{"LocationRequest", Popup::RequestPermissionLocation, Phase::LoadingData, LocationNeverAsked, kAsk,
                  "small", ""},
        PopupCase{"LocationRefused", Popup::RequestPermissionLocationFailed, Phase::LoadingScene, LocationRefused,
                  kAsk, "small", ""}),
    [](const ::testing::TestParamInfo<PopupCase>& info) { return std::string(info.param.name); });

// ---- The content site of the scene ---------------------------------------

TEST(PreloaderSite, OnlyHttpsSitesAreTakenAndLoopbackHttpOnlyWhenATestAllowsIt)
{
    // accepted is the answer with testLoopbackSites off, acceptedInTests the one with it on.
    struct Case {
        const char* base;
        bool accepted;
        bool acceptedInTests;
    };
    for (const Case& c : {Case{"https://content.example.org", true, true},
                          Case{"HTTPS://content.example.org:8443", true, true},
                          Case{"http://content.example.org", false, false},
                          Case{"http://127.0.0.1:8080", false, true},
                          Case{"http://localhost:8080", false, false},
                          Case{"https://content.example.org/path", false, false},
                          Case{"https://user@content.example.org", false, false},
                          Case{"https://content.example.org?x", false, false},
                          Case{"ftp://content.example.org", false, false},
                          Case{"https://", false, false},
                          Case{"content.example.org", false, false}}) {
        Preloader::testLoopbackSites = false;
        std::string why;
        EXPECT_EQ(Preloader::AcceptedSiteBase(c.base, &why), c.accepted) << c.base;
        if (!c.accepted) {
            EXPECT_FALSE(why.empty()) << c.base;
        }
        Preloader::testLoopbackSites = true;
        // Called without the second argument here: the reason for a refusal is optional.
        EXPECT_EQ(Preloader::AcceptedSiteBase(c.base), c.acceptedInTests) << c.base;
    }
    Preloader::testLoopbackSites = false;
}

TEST_F(PreloaderLoopback, ASceneNamingAPlainHttpSiteKeepsTheBuiltInSite)
{
    // Takes back what SetUp allowed, so the loopback address that StartPreloader writes as
    // cloudURLBase is now refused.
    Preloader::testLoopbackSites = false;
    Plat::Testing::LogCapture log;
    ASSERT_NE(StartPreloader("\"homepageURLBase\": \"https://www.example.org\""), nullptr);
    // The two sites are judged apart: the refused content site falls back to the default, while
    // the https homepage from the same scene is taken.
    EXPECT_EQ(CaelixBundles::CloudURLBase(), CaelixBundles::DefaultCloudURLBase);
    EXPECT_EQ(CaelixBundles::HomepageURLBase(), "https://www.example.org");
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Error, "Content site refused [" + server.base() + "]: https required"))
        << log.Dump();
}

}  // namespace
}  // namespace Caelix
