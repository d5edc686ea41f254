// The start-up scene: the progress displays (the bar's easing and creeping,
// the older bar's text, the planet's materials), the preloader's phases in
// order up to the main scene replacing it, the stall rule, the status line,
// the download gate and the restart in place.

#include "engine/EngineComponents.h"
#include "engine/location/LocationComponents.h"
#include "orbits/OrbitsComponents.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/gfx/GfxComponents.h"
#include "render/base/CubeSphereSource.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/sensors/Network.h"
#include "platform/services/Localization.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PackageCache.h"
#include "platform/text/TextComponent.h"
#include "startup/Preloader.h"
#include "startup/Preloader_Save.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/core/Transform.h"
#include "startup/StartupComponents.h"
#include "startup/UIPreloaderBar.h"
#include "startup/UIPreloaderBar_Old.h"
#include "startup/UIPreloaderPlanet.h"
#include "startup/base/BodyBundleLoader.h"
#include "startup/content/CaelixBundles.h"
#include "startup/content/tests/ContentTestKit.h"
#include "startup/tests/PreloaderTestKit.h"
#include "testing/LogCapture.h"
#include "testing/TestFiles.h"
#include "testing/TestHost.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"
#include "ui/base/UiBaseComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace Caelix {
namespace {

using PreloaderAddons::UIPreloaderBar;
using PreloaderAddons::UIPreloaderBar_Old;
using PreloaderAddons::UIPreloaderPlanet;
using Phase = Preloader::LoadingPhase;

using PreloaderTestKit::RegisterAll;

// Builds one bar on a host the caller owns. It keeps a reference to that host and plain pointers
// to components of its scene, so it must not outlive either of them.
struct BarFixture {
    Plat::Testing::TestHost& host;
    UIPreloaderBar* bar = nullptr;
    Plat::RectTransform* fill = nullptr;
    explicit BarFixture(Plat::Testing::TestHost& h, bool creep) : host(h)
    {
        Plat::SceneObject* o = host.CreatePath("Canvas/Bar");
        o->AddComponent<Plat::RectTransform>();
        Plat::SceneObject* f = host.CreatePath("Canvas/Bar/Fill");
        fill = f->AddComponent<Plat::RectTransform>();
        // The fill starts with no width, both x anchors at 0, and with 0.25 and 0.75 as its y
        // anchors. Those uneven values let a test tell that SetPercent moves the x anchor alone.
        fill->anchorMin({0.0f, 0.25f});
        fill->anchorMax({0.0f, 0.75f});
        bar = o->AddComponent<UIPreloaderBar>();
        bar->progressRect = fill;
        bar->enableAutoIncement = creep;
    }
};

// Runs one bar through a jump, a lower target, a higher target and a full jump. Each part starts
// from the value the one before left on display, so the order of the parts matters.
TEST(PreloaderDisplays, BarEasesJumpsAndNeverRunsBackWhileCreeping)
{
    Plat::Testing::TestHost host;
    BarFixture f(host, true);
    // No frame runs between this call and the checks, so an untweened SetPercent has to move both
    // the display value and the fill's anchor itself.
    f.bar->SetPercent(0.3f, false);
    EXPECT_FLOAT_EQ(f.bar->percentDisplay, 0.3f);
    EXPECT_FLOAT_EQ(f.fill->anchorMax().x, 0.3f);
    EXPECT_FLOAT_EQ(f.fill->anchorMax().y, 0.75f) << "vertical anchors stay";
    EXPECT_FLOAT_EQ(f.fill->anchorMin().y, 0.25f);
    // A lower target with creeping on is stored, the display stays.
    f.bar->SetPercent(0.2f, true);
    // percent holds the target and percentDisplay what is drawn. They differ here, 0.2 against
    // 0.3, and no tween is started to bring them together.
    EXPECT_FLOAT_EQ(f.bar->percent, 0.2f);
    EXPECT_FALSE(f.bar->tweener.isActive());
    // Without the pause, five frames of creeping at 0.05 a second would add about 0.004 and the
    // exact comparison with 0.3 would fail.
    f.bar->pauseAutoIncement = true;
    host.Step(5);
    EXPECT_FLOAT_EQ(f.bar->percentDisplay, 0.3f);
    // A higher one eases there linearly in tweenDuration.
    f.bar->SetPercent(0.7f, true);
    // Halfway from 0.3 to 0.7 is 0.5, and the limits of 0.4 and 0.6 leave room for frame steps.
    // The further 0.6 s makes 1.1 s in all, by which time the tween must have ended on its target.
    host.StepSeconds(0.5);
    EXPECT_GT(f.bar->percentDisplay, 0.4f);
    EXPECT_LT(f.bar->percentDisplay, 0.6f);
    host.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(f.bar->percentDisplay, 0.7f);
    EXPECT_FALSE(f.bar->tweener.isActive());
    // 1 without a tween fills the bar at once.
    f.bar->SetPercent(1.0f, false);
    EXPECT_FLOAT_EQ(f.fill->anchorMax().x, 1.0f);
}

// Checks the creeping speed early on, then lets the bar run far past the time it needs to reach
// its limit.
TEST(PreloaderDisplays, BarCreepsAtItsSpeedAndStopsAtTheFirstFrameAtOrAbove80Percent)
{
    Plat::Testing::TestHost host;
    BarFixture f(host, true);
    // At 0.05 a second, 2 s give 0.1. The tolerance of 0.002 is a little over two frames' worth of
    // creeping at 60 frames a second.
    host.StepSeconds(2.0);
    EXPECT_NEAR(f.bar->percentDisplay, 0.1f, 0.002f);
    // Reaching 0.8 from zero takes 16 s at this speed, so 22 s in total leave the bar well beyond
    // the point where it should stop.
    host.StepSeconds(20.0);
    EXPECT_GE(f.bar->percentDisplay, 0.8f);
    // The bar may pass 0.8 by one frame's step, 0.05 / 60 or about 0.0008, because it stops at the
    // first value at or above the limit and is not clamped to it. The extra 1e-4 allows for summed
    // rounding.
    EXPECT_LT(f.bar->percentDisplay, 0.8f + 0.05f / 60.0f + 1e-4f);
    const float stopped = f.bar->percentDisplay;
    host.Step(30);
    EXPECT_FLOAT_EQ(f.bar->percentDisplay, stopped);

    BarFixture off(host, false);
    host.Step(30);
    EXPECT_FLOAT_EQ(off.bar->percentDisplay, 0.0f) << "creeping not enabled";
}

TEST(PreloaderDisplays, OldBarDrawsBothRectanglesAndTheFlooredPercentage)
{
    Plat::Testing::TestHost host;
    Plat::SceneObject* o = host.CreatePath("Canvas/OldBar");
    auto* left = host.CreatePath("Canvas/OldBar/Left")->AddComponent<Plat::RectTransform>();
    auto* right = host.CreatePath("Canvas/OldBar/Right")->AddComponent<Plat::RectTransform>();
    auto* text = host.CreatePath("Canvas/OldBar/Text")->AddComponent<Plat::TextComponent>();
    // Only the left rectangle is given vertical anchors. The 0.1 and 0.9 expected on the right one
    // further down must therefore be taken over from the left.
    left->anchorMin({0.0f, 0.1f});
    left->anchorMax({0.0f, 0.9f});
    auto* bar = o->AddComponent<UIPreloaderBar_Old>();
    bar->rectLeft = left;
    bar->rectRight = right;
    bar->fieldPercent = text;
    bar->SetPercent(0.456f, false);
    host.Step();
    // 0.456 is 45.6 percent: flooring gives 45 where rounding would give 46.
    EXPECT_EQ(text->text(), "45%");
    EXPECT_FLOAT_EQ(left->anchorMax().x, 0.456f);
    // The two rectangles meet at the shown value: the left one ends at 0.456 and the right one
    // begins there and runs on to 1.
    EXPECT_FLOAT_EQ(right->anchorMin().x, 0.456f);
    EXPECT_FLOAT_EQ(right->anchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(right->anchorMin().y, 0.1f);
    EXPECT_FLOAT_EQ(right->anchorMax().y, 0.9f);
    // With creeping on, the larger of the tweened and the creeping value shows.
    bar->enableAutoIncement = true;
    bar->SetPercent(0.2f, true);
    EXPECT_FALSE(bar->tweener.isActive()) << "below the creeping value: no tween";
    host.StepSeconds(1.0);
    // Creeping goes on from the 0.456 already shown and not from the new target of 0.2, so one
    // second later the value is about 0.506.
    EXPECT_NEAR(bar->shown(), 0.456f + 0.05f, 0.002f);
}

// Gives each test its own host, package folder and scene folder. Tests write the scene files they
// need with WriteScene before loading them by name. Members are destroyed in reverse order, so
// both folders go before the host does.
class PreloaderScene : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    ContentTestKit::TempRoot packed;
    Plat::Testing::TempFolder content{"caelix-preloader"};

    void SetUp() override
    {
        RegisterAll();
        // An ofstream does not create folders, and WriteScene does not check that its file opened.
        // Without this folder the scenes would silently not be written.
        std::filesystem::create_directories(content.path() / "scenes");
        // The stand-by main scene holds a single object, Loaded, by which a test can tell that
        // this scene has really come in.
        WriteScene("small", R"({"objects": [{"name": "Loaded"}]})");
        Plat::SceneManager::SetContentRoot(content.path().string());
    }
    // Writes or overwrites one scene file. The stream is a temporary that closes at the end of the
    // statement, so the whole text is on disk before a following LoadScene reads it.
    void WriteScene(const std::string& name, const std::string& text)
    {
        std::ofstream(content.path() / "scenes" / (name + ".json")) << text;
    }
    // The start-up scene of the program with another main scene.
    std::string StartScene(const std::string& mainName)
    {
        std::string text = PreloaderTestKit::StartScene(mainName);
        // An EXPECT is used because gtest's ASSERT macros return without a value and cannot stand
        // in a function that returns a string.
        EXPECT_FALSE(text.empty());
        return text;
    }
    // Searches the current scene anew on each call and gives null when it has no preloader. A
    // pointer kept from an earlier call must not be used once another scene has replaced the one
    // it came from.
    Preloader* preloader() { return host.scene().FindObjectOfType<Preloader>(); }
    // Frames until done, with real time for the package loads' workers.
    template <class F>
    void StepUntil(F done, int maxFrames = 1200)
    {
        // Tests the condition before each frame, so it may run no frame at all. Running out of
        // frames is not reported as a failure: callers have to check afterwards that what they
        // waited for has happened. The short real sleep gives the worker threads time, which
        // stepped scene time alone would not.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            host.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
};

// Follows one complete start-up. The scene switch is held back so that the finished preloader can
// still be inspected, then released by hand, and the log is read at the end for the order of the
// phases.
TEST_F(PreloaderScene, WalksEveryPhaseInOrderThenTheMainSceneReplacesIt)
{
    WriteScene("EnginePreloader", StartScene("small"));
    // Earth's smallest package, for the planet and the preload.
    ContentTestKit::WriteFile(packed.path() / "Bodies/linux_earth_128.bundle",
                              ContentTestKit::Package({"dif_128_0", "dif_128_1", "dif_128_2", "dif_128_3",
                                                       "dif_128_4", "dif_128_5"}));
    // Capturing starts before the scene is loaded, so that the lines of the earliest phases are in
    // the log too.
    Plat::Testing::LogCapture log;
    BodyBundleLoader::Instance()->bundleSources = {
        {"Bodies/linux_earth_128.bundle", 1, BundleLoader::BundleSource::Source::StreamingAssets}};
    ASSERT_TRUE(Plat::SceneManager::LoadScene("EnginePreloader"));
    host.Step();
    Preloader* p = preloader();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->creationFrame >= 0, true);
    // The creation frame never starts the main-scene load.
    EXPECT_EQ(p->sceneLoad, nullptr);
    // Held at the end, to look at its last picture.
    p->enableSceneSwitch = false;
    // The switch has to be held before the phases run out. Otherwise the main scene could replace
    // this one during the wait and leave p pointing at a destroyed preloader.
    float shown = 0.0f;
    bool shrank = false;
    // The condition runs once before every frame, so it doubles as a sampler that compares each
    // frame's value with the last. The 1e-6 keeps float rounding from counting as a step back.
    StepUntil([&] {
        const float now = p->preloaderBar->percentDisplay;
        shrank = shrank || now < shown - 1e-6f;
        shown = now;
        return p->loadingPhase == Phase::Finished;
    });
    ASSERT_EQ(p->loadingPhase, Phase::Finished);
    EXPECT_FALSE(shrank) << "the bar never runs backwards";
    EXPECT_FLOAT_EQ(p->preloaderBar->percentDisplay, 1.0f) << "full before the main scene";
    EXPECT_EQ(p->statusText, "Status: Finished");
    host.Step(5);
    EXPECT_EQ(Plat::SceneManager::activeSceneName(), "EnginePreloader") << "activation held";
    ASSERT_NE(p->sceneLoad, nullptr);
    // The load has been waiting only for this flag, so one more frame is enough to switch. From
    // that frame on p belongs to the replaced scene and is not touched again.
    p->sceneLoad->allowSceneActivation = true;
    host.Step();
    ASSERT_EQ(Plat::SceneManager::activeSceneName(), "small");
    EXPECT_NE(host.scene().Find("Loaded"), nullptr);
    EXPECT_EQ(preloader(), nullptr);
    std::string text;
    for (const auto& line : log.Lines()) text += line.message + "\n";
    // Each search starts behind the previous match, so a phase passes only if its line comes after
    // that of the phase before it. With Pending found at some place, Initializing must be found
    // beyond it.
    std::size_t at = 0;
    for (const char* phase : {"Pending", "Initializing", "LoadingData", "DownloadingBodyBundles", "DownloadingAssets",
                              "LoadingAssets", "LoadingScene", "Finishing"}) {
        // The trailing part up to the bracket closes the phase's name, so a longer name with the
        // same beginning cannot match.
        const std::string line = std::string("___Preloader : Phase ") + phase + " : Time[";
        const std::size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << phase;
        at = found + line.size();
    }
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Info, "___Preloader : Project SKV3 Found"));
    // The preload's package stays for the whole run.
    EXPECT_TRUE(BodyBundleLoader::Instance()->HasBundleLoaded("earth"));
}

// No file is written for the scene called missing, so the main-scene load fails and leads to the
// error popup. The restart is then judged by the log, since the first preloader goes away with its
// scene.
TEST_F(PreloaderScene, AMainSceneThatCannotLoadShowsTheCustomErrorAndTryAgainRestartsInPlace)
{
    WriteScene("EnginePreloader", StartScene("missing"));
    // This one capture spans both lives of the start-up scene, which is why the creation line is
    // expected twice and each restart phase once.
    Plat::Testing::LogCapture log;
    ASSERT_TRUE(Plat::SceneManager::LoadScene("EnginePreloader"));
    host.Step(10);
    Preloader* p = preloader();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->loadingPhase, Phase::Error);
    EXPECT_EQ(p->popupActive(), Preloader::Popup::CustomError);
    p->ButtonActionRestart();
    // The button changes the phase within the call. The reload itself needs further frames, and p
    // is not used after them.
    EXPECT_EQ(p->loadingPhase, Phase::RestartInitializing);
    host.StepSeconds(0.6);
    host.Step(3);
    // A fresh start-up scene: its own preloader, back at the start.
    ASSERT_NE(preloader(), nullptr);
    EXPECT_EQ(Plat::SceneManager::activeSceneName(), "EnginePreloader");
    EXPECT_EQ(log.CountContaining("___Preloader : Phase RestartInitializing : Time["), 1u);
    EXPECT_EQ(log.CountContaining("___Preloader : Phase RestartSceneLoading : Time["), 1u);
    EXPECT_EQ(log.CountContaining("___Preloader : Created : Time["), 2u) << "a fresh start-up scene";
}

// Goes through three start-ups that share one broken data folder: a cache that never answers, one
// that answers in time, and a run that has nothing to download.
TEST_F(PreloaderScene, TheDownloadsWaitForThePackageCacheAndStopWithTheCachingErrorAfter10s)
{
    WriteScene("EnginePreloader", StartScene("small"));
    // One body package to download.
    BodyBundleLoader::Instance()->bundleSources = {
        {"Bodies/linux_mars_2048.bundle", 1000, BundleLoader::BundleSource::Source::DownloadFromCloud}};
    // A data folder that cannot be made (below a file): the package cache
    // has no root and cannot answer.
    ContentTestKit::WriteFile(host.dataFolder() / "blocked", {1});
    Plat::DataFolder::SetOverride(host.dataFolder() / "blocked" / "data");
    // Everything below depends on the cache being unable to answer, so the test stops here if the
    // blocked folder did not bring that about.
    ASSERT_FALSE(Plat::PackageCache::ready());
    ASSERT_TRUE(Plat::SceneManager::LoadScene("EnginePreloader"));
    host.Step();
    Preloader* p = preloader();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->loadingPhase, Phase::DownloadingBodyBundles);
    // 9.5 s and then another 1.0 s bracket the limit of 10 s: still waiting just before it, in the
    // error phase just after it.
    host.StepSeconds(9.5);
    EXPECT_EQ(p->loadingPhase, Phase::DownloadingBodyBundles) << "waits for the cache";
    EXPECT_FALSE(p->popupShown());
    host.StepSeconds(1.0);
    EXPECT_EQ(p->loadingPhase, Phase::Error);
    EXPECT_EQ(p->popupActive(), Preloader::Popup::CustomError);
    EXPECT_EQ(p->customError(), "Loading Error: Caching Could not be Initialized");
    EXPECT_EQ(p->popupCustomMessage->text(), "Loading Error: Caching Could not be Initialized");
    Plat::DataFolder::SetOverride(host.dataFolder());

    // A cache that answers within the 10 s: the start-up goes on.
    Plat::DataFolder::SetOverride(host.dataFolder() / "blocked" / "data");
    ASSERT_TRUE(Plat::SceneManager::LoadScene("EnginePreloader"));
    host.Step();
    p = preloader();
    ASSERT_NE(p, nullptr);
    // The new scene's preloader counts its wait from the start. 5 s is half the limit, so it must
    // still be waiting in spite of the time that passed in the first part.
    host.StepSeconds(5.0);
    EXPECT_EQ(p->loadingPhase, Phase::DownloadingBodyBundles);
    Plat::DataFolder::SetOverride(host.dataFolder());
    // Offline: the download gives way to the prompt, past the cache wait.
    Plat::Network::Inject(Plat::NetworkReachability::NotReachable);
    // The prompt can open only once the wait for the cache is over, so seeing it proves that the
    // phase went on after the folder was restored.
    StepUntil([&] { return p->popupShown(); });
    EXPECT_EQ(p->popupActive(), Preloader::Popup::PromptNoConnection);
    // An empty custom error tells this popup apart from the one the 10 s limit raises.
    EXPECT_TRUE(p->customError().empty());
    // The injected network state is not part of the scene, so it is taken back here before the
    // next start-up. Tests that inject one do the same at their end.
    Plat::Network::Inject(std::nullopt);

    // Every package on the device: no cache is needed to start.
    BodyBundleLoader::Instance()->bundleSources = {
        {"Bodies/linux_earth_128.bundle", 1, BundleLoader::BundleSource::Source::StreamingAssets}};
    Plat::DataFolder::SetOverride(host.dataFolder() / "blocked" / "data");
    ASSERT_TRUE(Plat::SceneManager::LoadScene("EnginePreloader"));
    host.Step();
    p = preloader();
    ASSERT_NE(p, nullptr);
    p->enableSceneSwitch = false;
    // Error is part of the condition so that a failed start-up ends the wait at once and does not
    // use up all the frames.
    StepUntil([&] { return p->loadingPhase >= Phase::LoadingAssets || p->loadingPhase == Phase::Error; });
    EXPECT_GE(p->loadingPhase, Phase::LoadingAssets);
    Plat::DataFolder::SetOverride(host.dataFolder());
}

// Adds a forced language to the start scene and starts with another one current, so that the
// change to de can be seen. The order of the two steps is read from the log.
TEST_F(PreloaderScene, InitializingEntersTheAnalyticsStartUpModeThenMakesTheEditionsOneLanguageCurrent)
{
    std::string text = StartScene("small");
    const std::string from = "\"project\": \"SKV3\"";
    const std::size_t at = text.find(from);
    // If the start scene's wording ever changes, the test stops here and does not run on without
    // the extra field.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, from.size(), from + ", \"forceSingleLanguageCode\": \"de\"");
    WriteScene("EnginePreloader", text);
    Plat::Localization::Source source;
    source.name = "Main";
    for (const char* code : {"en", "de"}) {
        Plat::Localization::Language l;
        l.name = code;
        l.code = code;
        source.languages.push_back(std::move(l));
    }
    // The localization is one shared instance, so languages left by other code are cleared first,
    // and this test's own are cleared at its end.
    Plat::Localization::Instance().Clear();
    Plat::Localization::Instance().AddSource(std::move(source));
    Plat::Localization::Instance().CurrentLanguageCode("en");
    int startUps = 0;
    // The hook is static and captures a local by reference. It must be reset before this function
    // returns, or a later start-up would write to a variable that no longer exists.
    Preloader::OnApplicationStartUp() = [&] { ++startUps; };
    Plat::Testing::LogCapture log;
    ASSERT_TRUE(Plat::SceneManager::LoadScene("EnginePreloader"));
    host.Step();
    Preloader::OnApplicationStartUp() = nullptr;
    EXPECT_EQ(startUps, 1);
    EXPECT_EQ(Plat::Localization::Instance().CurrentLanguageCode(), "de");
    std::string lines;
    for (const auto& line : log.Lines()) lines += line.message + "\n";
    const std::size_t init = lines.find("___Preloader : Init SKV3 Firebase");
    const std::size_t found = lines.find("___Preloader : Project SKV3 Found");
    ASSERT_NE(init, std::string::npos);
    ASSERT_NE(found, std::string::npos);
    EXPECT_LT(init, found) << "the analytics first";
    Plat::Localization::Instance().Clear();
}

// Deletes the start-up scene's own file between the failure and the restart, so that the reload
// has nothing to load.
TEST_F(PreloaderScene, ARestartWhoseSceneCannotLoadShowsTheCustomErrorAgainNotABlankScene)
{
    WriteScene("EnginePreloader", StartScene("missing"));
    ASSERT_TRUE(Plat::SceneManager::LoadScene("EnginePreloader"));
    host.Step(10);
    Preloader* p = preloader();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->loadingPhase, Phase::Error);
    // The start-up scene's file goes before Try again reloads it.
    std::filesystem::remove(content.path() / "scenes" / "EnginePreloader.json");
    p->ButtonActionRestart();
    host.StepSeconds(0.6);
    host.Step(5);
    // The same pointer coming back from a fresh search shows that the old scene is still there.
    // That is also what makes it valid to go on using p below.
    ASSERT_EQ(preloader(), p) << "nothing replaced the scene";
    EXPECT_EQ(p->loadingPhase, Phase::Error);
    EXPECT_EQ(p->popupActive(), Preloader::Popup::CustomError);
    EXPECT_EQ(p->customError(), "Loading Error: Scene [EnginePreloader] could not be loaded");
    // Try again works again once the scene is back.
    WriteScene("EnginePreloader", StartScene("missing"));
    // The earlier failure must not block the button: with the file written again, the same
    // preloader starts a second restart.
    p->ButtonActionRestart();
    EXPECT_EQ(p->loadingPhase, Phase::RestartInitializing);
}

// Drives the preloader's helpers directly, with the phase set by hand. After the stall checks no
// further frame is run, so the preloader's own update cannot change the phases set here.
TEST_F(PreloaderScene, StallRuleStatusLineAndGate)
{
    WriteScene("EnginePreloader", StartScene("small"));
    ASSERT_TRUE(Plat::SceneManager::LoadScene("EnginePreloader"));
    host.Step();
    Preloader* p = preloader();
    ASSERT_NE(p, nullptr);
    Plat::Testing::LogCapture log;
    // Out of the phases that test progress themselves.
    p->loadingPhase = Phase::Finished;
    // A changing value passes; an unchanged one fails after 20 s.
    EXPECT_TRUE(p->ProgressCheckerCheck(0.25f, "Loading Scene"));
    // The first check stored 0.25 and its time. Asking again with the same value after 19 s still
    // passes but does not restart the clock, so 1.5 s later the total is 20.5 s and the check
    // fails.
    host.StepSeconds(19.0);
    EXPECT_TRUE(p->ProgressCheckerCheck(0.25f, "Loading Scene"));
    host.StepSeconds(1.5);
    EXPECT_FALSE(p->ProgressCheckerCheck(0.25f, "Loading Scene"));
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Info, "___Preloader : Loading Scene : Time Error -> Forced Finish on Time"));
    // A changed value passes straight after a failure, so the stall is not remembered.
    EXPECT_TRUE(p->ProgressCheckerCheck(0.3f, "Loading Scene"));

    p->loadingPhase = Phase::DownloadingBodyBundles;
    p->UpdateStatusText("Downloading Planetary Textures");
    EXPECT_EQ(p->statusText, "Status: DownloadingBodyBundles: Downloading Planetary Textures");
    p->loadingPhase = static_cast<Phase>(12);
    // Without a text the line ends after the phase's name and has no second colon.
    p->UpdateStatusText();
    EXPECT_EQ(p->statusText, "Status: None");

    // The gate: Wi-Fi passes; mobile data asks until accepted; none asks.
    p->loadingPhase = Phase::DownloadingBodyBundles;
    Plat::Network::Inject(Plat::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(p->OnLoadPrompt());
    Plat::Network::Inject(Plat::NetworkReachability::ReachableViaCarrierDataNetwork);
    // A refusal does two things: it returns false to hold the download and opens the popup that
    // fits the network state.
    EXPECT_FALSE(p->OnLoadPrompt());
    EXPECT_EQ(p->popupActive(), Preloader::Popup::PromptNoWifi);
    p->ButtonActionDownloadAnyway();
    EXPECT_FALSE(p->popupShown());
    // The network is still mobile data. The same question passes now only because the button
    // recorded the consent.
    EXPECT_TRUE(p->OnLoadPrompt()) << "mobile data accepted";
    Plat::Network::Inject(Plat::NetworkReachability::NotReachable);
    // Consent to mobile data does not cover having no connection at all, so the gate closes again
    // with the other prompt.
    EXPECT_FALSE(p->OnLoadPrompt());
    EXPECT_EQ(p->popupActive(), Preloader::Popup::PromptNoConnection);
    p->ButtonActionContinue();
    EXPECT_TRUE(p->skipDownloading);
    Plat::Network::Inject(std::nullopt);
}

// The package holds six dif textures, one for each face, and nothing for night or normals. Each
// face should then have a main texture and leave the emission and normal-map keywords off.
TEST_F(PreloaderScene, PlanetFacesTakeTheSmallestPackageWithoutEmissionWhenThereIsNoNightSet)
{
    ContentTestKit::WriteFile(packed.path() / "Bodies/linux_mars_128.bundle",
                              ContentTestKit::Package({"dif_128_0", "dif_128_1", "dif_128_2", "dif_128_3",
                                                       "dif_128_4", "dif_128_5"}));
    BodyBundleLoader::Instance()->bundleSources = {
        {"Bodies/linux_mars_128.bundle", 1, BundleLoader::BundleSource::Source::StreamingAssets}};
    ASSERT_TRUE(host.LoadSceneText(R"({"objects": [
        {"name": "CubeSphereSource", "components": [{"type": "CubeSphereSource", "fields": {"MaxLOD": 1}}]},
        {"name": "Planet", "components": [{"type": "Caelix.PreloaderAddons.UIPreloaderPlanet",
          "fields": {"id": "mars", "shader": "Lit/Diffuse", "lod": 1}}]}]})"));
    auto* planet = host.scene().FindObjectOfType<UIPreloaderPlanet>();
    ASSERT_NE(planet, nullptr);
    // The textures arrive over several frames, so the test waits for the flag that marks the
    // materials as attached. The assertion after it is what reports a wait that ran out.
    StepUntil([&] { return planet->materialsAttached; });
    ASSERT_TRUE(planet->materialsAttached);
    ASSERT_EQ(planet->sides.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        // materials and sides run in parallel: entry i of one must be the material that the
        // renderer at entry i of the other draws with.
        const Plat::Material& m = *planet->materials[i];
        EXPECT_TRUE(m.GetTexture("_MainTex")) << i;
        EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION")) << i;
        EXPECT_FALSE(m.IsKeywordEnabled("_NORMALMAP")) << i;
        EXPECT_EQ(planet->sides[i]->material, m.handle());
    }
    // It turns about its up axis at 30 degrees a second.
    const Plat::Vector3 before = planet->transform().forward();
    host.StepSeconds(1.0);
    const Plat::Vector3 after = planet->transform().forward();
    // The forward vector is perpendicular to the up axis, so the angle between its two readings is
    // the angle turned. Rounding can push the dot product just past 1, where acos gives NaN, hence
    // the clamp. The factor turns radians into degrees. The angle has no sign, so the direction of
    // the turn is not checked.
    const float degrees = std::acos(std::clamp(Plat::Vector3::Dot(before, after), -1.0f, 1.0f)) * 57.29578f;
    EXPECT_NEAR(degrees, 30.0f, 1.0f);
}

// Takes the older preloader to its mobile-data prompt, presses the button a player would press and
// follows the downloads to the next phase.
TEST_F(PreloaderScene, OlderMachineAsksOnMobileDataWithItsPromptAndDownloadAnywayGoesOn)
{
    // The components are named by type and refer to other objects by name. Logo serves as image,
    // holder and graphics at once, so hiding the graphics can be read from that single object.
    WriteScene("Old", R"({"templates": [{"name": "ProjectSwitcher", "persistent": true, "object": {
        "name": "ProjectSwitcher", "components": [{"type": "Caelix.ProjectSwitcher", "fields": {"project": "SKV3"}}]}}],
      "objects": [{"name": "Logo", "components": [{"type": "Plat.CanvasGroup"}]},
                  {"name": "Preloader", "components": [{"type": "Caelix.Preloader_Save", "fields": {
                     "sceneName": "small", "preloaderImageLogoHolder": "Logo", "preloaderImageLogo": "Logo",
                     "contentPreloaderGraphics": "Logo"}}]}]})");
    // The network state is set before the scene loads, so that the first time the preloader asks,
    // it already finds mobile data.
    Plat::Network::Inject(Plat::NetworkReachability::ReachableViaCarrierDataNetwork);
    ASSERT_TRUE(Plat::SceneManager::LoadScene("Old"));
    host.Step(3);
    auto* p = host.scene().FindObjectOfType<Preloader_Save>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->loadingPhase, Preloader_Save::LoadingPhase::DownloadingAssets);
    ASSERT_EQ(p->popupActive(), Preloader_Save::Popup::PromptNoWifi);
    EXPECT_FALSE(host.scene().Find("Logo")->activeSelf()) << "the graphics give way to the popup";
    ASSERT_NE(p->buttonsDownload[1], nullptr);
    EXPECT_TRUE(p->buttonsDownload[1]->sceneObject().activeInHierarchy());
    EXPECT_TRUE(p->buttonsExit[1]->sceneObject().activeInHierarchy());
    EXPECT_EQ(Caelix::UI::Kit::LabelOf(p->buttonsExit[1].get())->text(), "Exit");
    EXPECT_FALSE(p->buttonDownloadSizeFields[1]->text().empty()) << "the download's size";
    // Download anyway accepts mobile data: the popup goes, the downloads run.
    p->buttonsDownload[1]->ClickTrigger();
    EXPECT_EQ(p->popupActive(), Preloader_Save::Popup::None);
    EXPECT_TRUE(host.scene().Find("Logo")->activeSelf());
    // The button raises the allowed network to Data. The next check therefore passes although the
    // device is still on mobile data.
    EXPECT_EQ(p->allowedNetwork, Preloader_Save::Network::Data);
    EXPECT_TRUE(p->OnLoadPrompt());
    // The phases are compared by their enum order, so any phase after the downloads ends the wait.
    StepUntil([&] { return p->loadingPhase > Preloader_Save::LoadingPhase::DownloadingAssets; });
    EXPECT_GT(p->loadingPhase, Preloader_Save::LoadingPhase::DownloadingAssets);
    EXPECT_EQ(p->popupActive(), Preloader_Save::Popup::None);
    Plat::Network::Inject(std::nullopt);
}

// Leaves one download hanging so that only the time limit can end the phase, then checks the
// change from logo to planet and the order of all phases up to the main scene.
TEST_F(PreloaderScene, OlderMachineForcesAStalledDownloadOnAfter30sThenTurnsTheLogoIntoThePlanet)
{
    // One of the five pictures never answers; the others fail or arrive.
    host.web().Add(*Caelix::CaelixTextures::GetURL(Caelix::CaelixTextures::Protoform::Messier_1_64),
                   Plat::FakeReply::Hang());
    WriteScene("Old", R"({"templates": [{"name": "ProjectSwitcher", "persistent": true, "object": {
        "name": "ProjectSwitcher", "components": [{"type": "Caelix.ProjectSwitcher", "fields": {"project": "SKV3"}}]}}],
      "objects": [{"name": "Logo", "components": [{"type": "Plat.CanvasGroup"}]},
                  {"name": "PlanetHolder"},
                  {"name": "Preloader", "components": [{"type": "Caelix.Preloader_Save", "fields": {
                     "sceneName": "small", "preloaderImageLogoHolder": "Logo", "preloaderImageLogo": "Logo",
                     "preloaderImagePlanetHolder": "PlanetHolder", "preloaderPlanetScale": 2.0}}]}]})");
    Plat::Testing::LogCapture log;
    ASSERT_TRUE(Plat::SceneManager::LoadScene("Old"));
    host.Step();
    auto* p = host.scene().FindObjectOfType<Preloader_Save>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->loadingPhase, Preloader_Save::LoadingPhase::DownloadingAssets);
    // 29 s and then 1.5 s bracket the 30 s limit: the phase must still hold before it, and the
    // forced finish must be in the log after it.
    host.StepSeconds(29.0);
    EXPECT_EQ(p->loadingPhase, Preloader_Save::LoadingPhase::DownloadingAssets);
    host.StepSeconds(1.5);
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Info, "___Preloader : Phase DownloadingAssets : Forced Finish on Time"));
    StepUntil([&] { return p->loadingPhase >= Preloader_Save::LoadingPhase::ShowingPlanet; });
    // Halfway through its second the logo has gone and the planet is whole.
    p->ApplyPlanetPercent(0.5f);
    // No frame runs after the call with 0.5, so these three values come from that call alone. The
    // planet's 2.0 is the preloaderPlanetScale given in the scene, which means it has reached its
    // full size.
    EXPECT_FLOAT_EQ(host.scene().Find("Logo")->GetComponent<Plat::CanvasGroup>()->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(host.scene().Find("Logo")->transform().localScale().x, 0.7f);
    EXPECT_FLOAT_EQ(host.scene().Find("PlanetHolder")->transform().localScale().x, 2.0f);
    // This condition asks only for the scene's name and leaves p alone, because p is destroyed
    // with its scene as soon as small takes over.
    StepUntil([] { return Plat::SceneManager::activeSceneName() == "small"; });
    EXPECT_EQ(Plat::SceneManager::activeSceneName(), "small");
    std::string text;
    for (const auto& line : log.Lines()) text += line.message + "\n";
    std::size_t at = 0;
    // The older preloader has no phase for body bundles in this list, and it shows the planet
    // between loading the assets and loading the scene. As each search starts behind the last
    // match, a phase logged too early fails.
    for (const char* phase : {"Pending", "Initializing", "LoadingData", "DownloadingAssets", "LoadingAssets",
                              "ShowingPlanet", "LoadingScene", "Finishing"}) {
        const std::string line = std::string("___Preloader : Phase ") + phase + " : Time[";
        const std::size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << phase;
        at = found + line.size();
    }
}

}  // namespace
}  // namespace Caelix
