// The stereo edition's start-up scene: the texture preload fills the bar's
// first half, the held main scene load its second; failed packages skip
// the preload; the scene file names the component; the common start-up
// scene is pointed at this edition's own.

#include "vr/VRComponents.h"
#include "vr/engine/VRPreloader.h"

#include "platform/core/Application.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "startup/Preloader.h"
#include "startup/StartErrorPanel.h"
#include "startup/StartupComponents.h"
#include "startup/base/BodyBundleLoader.h"
#include "startup/base/BundleLoader.h"
#include "startup/base/StartupBaseComponents.h"
#include "startup/content/tests/ContentTestKit.h"
#include "testing/LogCapture.h"
#include "testing/TestFiles.h"
#include "testing/TestHost.h"
#include "ui/LoaderBar.h"
#include "ui/base/UIButton.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using CaelixVR::CaelixVR_Preloader;
using Step = CaelixVR_Preloader::Step;
using BSource = BundleLoader::BundleSource::Source;
using namespace ContentTestKit;

// Gives each test a host that knows the VR components, a temporary content folder as the root for
// scenes and an empty package list, so a test preloads only the packages it lists itself.
class VRPreloaderTest : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    Plat::Testing::TempFolder content{"caelix-vr-preloader"};
    // Test packages are written below this folder under the same relative paths that the registry
    // lists.
    PackedRoot packed;
    BodyBundleLoader* registry = nullptr;

    void SetUp() override
    {
        // Scene files name their components by type, so the types have to be registered before a
        // test loads a scene.
        Caelix::RegisterStartupBaseComponents(host.registry());
        Caelix::RegisterStartupBaseTemplates(host.templates());
        Caelix::VR::RegisterVRComponents(host.registry());
        registry = BodyBundleLoader::Instance();
        ASSERT_NE(registry, nullptr);
        // The loader is a shared instance; clearing its list keeps entries from elsewhere out of
        // the preload and its counts.
        registry->bundleSources.clear();
        std::filesystem::create_directories(content.path() / "scenes");
        // The main scene holds a single named object, and finding MainLoaded later proves that
        // this file was really read.
        std::ofstream(content.path() / "scenes" / "MainForTest.json") << R"({"objects": [{"name": "MainLoaded"}]})";
        Plat::SceneManager::SetContentRoot(content.path().string());
    }
    // Adds a preloader and sets its fields before the caller's first host step, which is when
    // loadOnStart takes effect. The object belongs to the start scene, so the returned pointer
    // should not be used once the main scene has replaced it.
    CaelixVR_Preloader* Make(bool loadOnStart, const std::string& sceneName = "MainForTest")
    {
        auto* p = host.scene().CreateObject("Preloader")->AddComponent<CaelixVR_Preloader>();
        p->loadOnStart = loadOnStart;
        p->sceneName = sceneName;
        return p;
    }
    template <class F>
    bool StepUntil(F done)
    {
        // The limit is 20 s of real time and not a number of frames, and the short sleep after
        // each step leaves time for loading that goes on outside the frame loop.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < end) {
            host.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // Asks once more, so a condition met by the very last step still counts. A condition is
        // therefore called again after it has returned true and must allow for that.
        return done();
    }
    bool MainActive() const { return Plat::SceneManager::activeSceneName() == "MainForTest"; }
};

TEST(VRPreloaderBar, FirstHalfFollowsThePackagesSecondHalfTheSceneUpToItsHeldPoint)
{
    // Each row gives the step, the two progress values and the bar expected from them. A held
    // scene load stops at 0.9, so that value and not 1.0 has to fill the bar.
    struct Case {
        Step step;
        float assets, scene, expected;
    } cases[] = {
        {Step::None, 0.0f, 0.0f, 0.0f},
        {Step::LoadingAssets, 0.5f, 0.0f, 0.25f},
        {Step::LoadingAssets, 1.0f, 0.7f, 0.5f},  // the scene part counts only while the scene loads
        {Step::LoadingScene, 1.0f, 0.0f, 0.5f},
        {Step::LoadingScene, 1.0f, 0.45f, 0.75f},
        {Step::LoadingScene, 1.0f, 0.9f, 1.0f},
        {Step::LoadingScene, 1.0f, 1.0f, 1.0f},  // clamped
        {Step::Loaded, 0.0f, 0.0f, 1.0f},
    };
    // The message names the step and both values, since a failure in the loop would otherwise not
    // show which row it came from.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CaelixVR_Preloader::BarPercent(c.step, c.assets, c.scene), c.expected)
            << "step " << static_cast<int>(c.step) << " assets " << c.assets << " scene " << c.scene;
}

TEST_F(VRPreloaderTest, WithoutLoadOnStartOnlyAnEmptyBarShows)
{
    CaelixVR_Preloader* p = Make(false);
    // Ten frames and not one, so a load that starts late would be caught as well.
    host.Step(10);
    EXPECT_EQ(p->step, Step::None);
    EXPECT_EQ(p->assetPreloader.get(), nullptr);
    EXPECT_EQ(p->sceneAO, nullptr);
    ASSERT_TRUE(p->loaderBar) << "a bar is laid out when the scene sets none";
    // The bar may move by itself, but its target stays at 0, so it never promises progress that no
    // load stands behind.
    EXPECT_TRUE(p->loaderBar->enableAutoIncrement);
    EXPECT_FLOAT_EQ(p->loaderBar->percentFinal, 0.0f);
    EXPECT_FALSE(MainActive());
}

TEST_F(VRPreloaderTest, WithoutPackagesTheSceneLoadStartsInTheFirstFrameAndTheHeldSceneIsLetIn)
{
    CaelixVR_Preloader* p = Make(true);
    host.Step();
    // Compared with "at least" because the step may already have gone further within the same
    // frame; this relies on the order of the Step values.
    EXPECT_GE(p->step, Step::LoadingScene);
    ASSERT_NE(p->sceneAO, nullptr);
    // With no packages to wait for, the first half counts as done and the bar starts from the
    // middle.
    EXPECT_GE(p->barTarget(), 0.5f);
    ASSERT_TRUE(StepUntil([&] { return MainActive(); }));
    EXPECT_NE(host.scene().Find("MainLoaded"), nullptr);
}

TEST_F(VRPreloaderTest, PackagesAt128AndTheEarthAt1024FillTheFirstHalfThenTheSceneTheSecond)
{
    for (const char* rel : {"Bodies/linux_earth_128.bundle", "Bodies/linux_earth_1024.bundle",
                            "Bodies/linux_mars_128.bundle", "Bodies/linux_mars_1024.bundle"})
        WriteFile(packed.path() / rel, Package({"dif_0"}));
    // Mars at 1024 is listed and present on disk, yet it must stay out of the queue: the count
    // below is 3 and not 4.
    registry->bundleSources = {{"Bodies/linux_earth_128.bundle", 1000, BSource::StreamingAssets},
                               {"Bodies/linux_earth_1024.bundle", 1000, BSource::StreamingAssets},
                               {"Bodies/linux_mars_1024.bundle", 1000, BSource::StreamingAssets},
                               {"Bodies/linux_mars_128.bundle", 1000, BSource::StreamingAssets}};
    // Set to the mode the preloader does not use, so the test can see it change to LoadNewOnFrame
    // during the preload and come back at the end.
    BundleLoader::Instance()->loadQueueManage = BundleLoader::LoadQueueManage::LoadNewOnFinishPrevious;
    CaelixVR_Preloader* p = Make(true);
    host.Step();
    ASSERT_NE(p->assetPreloader.get(), nullptr);
    auto* queue = p->assetPreloader->bodiesQueue.get();
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(queue->LoadersCount(), 3) << "earth and mars at 128, then earth at 1024";
    EXPECT_EQ(BundleLoader::Instance()->loadQueueManage, BundleLoader::LoadQueueManage::LoadNewOnFrame);

    // Each extreme starts at the end that satisfies its check, so a phase that passes between two
    // samples does not fail the test.
    float highestWhileAssets = 0.0f, lowestWhileScene = 1.0f;
    bool sawScene = false, sawLoaded = false;
    ASSERT_TRUE(StepUntil([&] {
        // Asked before p is read, because the preloader belongs to the start scene and p may not
        // outlive the change to the main one.
        if (MainActive()) return true;
        if (p->step == Step::LoadingAssets) highestWhileAssets = std::max(highestWhileAssets, p->barTarget());
        if (p->step == Step::LoadingScene) {
            sawScene = true;
            lowestWhileScene = std::min(lowestWhileScene, p->barTarget());
        }
        if (p->step == Step::Loaded) {
            sawLoaded = true;
            EXPECT_FLOAT_EQ(p->barTarget(), 1.0f);
        }
        return false;
    }));
    // Together the two bounds show that the halves do not overlap: packages never push the bar
    // past 0.5, and the scene never lets it fall below.
    EXPECT_LE(highestWhileAssets, 0.5f);
    if (sawScene) {
        EXPECT_GE(lowestWhileScene, 0.5f);
    }
    (void)sawLoaded;  // the scene may be let in in the frame the step ends
    // The queue mode is shared with the rest of the program, so the preloader must put back the
    // one it found.
    EXPECT_EQ(BundleLoader::Instance()->loadQueueManage, BundleLoader::LoadQueueManage::LoadNewOnFinishPrevious);
    // Held by "preload" for the main scene: the small and the Earth's large.
    EXPECT_TRUE(registry->HasBundleLoaded("earth"));
    BodyBundleLoader::BodyBundleSource* earth1024 = registry->FindSource("Bodies/linux_earth_1024.bundle");
    ASSERT_NE(earth1024, nullptr);
    ASSERT_NE(earth1024->loader, nullptr);
    // The large package is still loaded after the main scene has taken over, so the main scene
    // does not have to load it again.
    EXPECT_TRUE(earth1024->loader->loaded());
}

TEST_F(VRPreloaderTest, ThreeFailedPackagesSkipThePreloadAndTheSceneStillLoads)
{
    // Listed but not on the device: each load fails.
    registry->bundleSources = {{"Bodies/linux_a_128.bundle", 1, BSource::StreamingAssets},
                               {"Bodies/linux_b_128.bundle", 1, BSource::StreamingAssets},
                               {"Bodies/linux_c_128.bundle", 1, BSource::StreamingAssets}};
    // Capturing starts before the preloader exists, so an error from its first frame is not
    // missed.
    Plat::Testing::LogCapture log;
    CaelixVR_Preloader* p = Make(true);
    // This wait ends as soon as the preload has been given up, or with the main scene if both
    // happen between two checks. The log is read then, and the second wait follows the scene
    // itself.
    ASSERT_TRUE(StepUntil([&] { return MainActive() || p->step >= Step::LoadingScene; }));
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Error, "Body Bundles not able to preload -> skipping"));
    ASSERT_TRUE(StepUntil([&] { return MainActive(); }));
}

// A main scene that cannot be read stops the start-up with the error panel,
// logged once; its Exit ends the program.
TEST_F(VRPreloaderTest, AMainSceneThatCannotBeReadShowsTheErrorPanelAndExitQuits)
{
    Plat::Testing::LogCapture log;
    CaelixVR_Preloader* p = Make(true, "NoSuchScene");
    host.Step(10);
    const std::string reason = "Loading Error: Scene [NoSuchScene] could not be loaded";
    // The step stays where it failed: it neither moves on to Loaded nor falls back to None.
    EXPECT_EQ(p->step, Step::LoadingScene);
    EXPECT_EQ(p->error(), reason);
    // Ten frames have run by now, so a count of 1 shows that the error is not logged again in each
    // frame.
    EXPECT_EQ(log.Count(Plat::LogLevel::Error, "CaelixVR_Preloader: " + reason), 1u);
    // The start scene has to stay, as it holds the error panel and its Exit button.
    EXPECT_NE(host.scene().Find("Preloader"), nullptr);
    ASSERT_TRUE(p->errorPanel);
    EXPECT_TRUE(p->errorPanel->shown());
    EXPECT_EQ(p->errorPanel->error(), reason);
    // Clears a quit request left by something earlier, so the one checked below can only come from
    // the button. The reset at the end keeps it from reaching later tests.
    Plat::Application::Reset();
    ASSERT_TRUE(p->errorPanel->buttonExit);
    p->errorPanel->buttonExit->onClick();
    EXPECT_TRUE(Plat::Application::quitRequested());
    Plat::Application::Reset();
}

TEST_F(VRPreloaderTest, TheEditionsStartUpSceneFileNamesThePreloaderWithItsFields)
{
    // The file the program ships, read from its content folder.
    std::ifstream in(std::string(CAELIX_SOURCE_DIR) + "/content/scenes/CaelixVR_Preloader.json");
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();
    // The scene manager reads from the temporary content root, so the shipped file is copied
    // there. The unnamed stream closes at the end of this statement, which makes the file complete
    // before it is loaded.
    std::ofstream(content.path() / "scenes" / "CaelixVR_Preloader.json") << text.str();
    ASSERT_TRUE(Plat::SceneManager::LoadScene("CaelixVR_Preloader"));
    auto* p = host.scene().FindObjectOfType<CaelixVR_Preloader>(true);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->sceneName, "main");
    EXPECT_TRUE(p->loadOnStart);
    // The constant is used elsewhere to point at this scene, so it must match the file's name.
    EXPECT_EQ(std::string(CaelixVR_Preloader::SceneName), Plat::SceneManager::activeSceneName());
}

TEST_F(VRPreloaderTest, TheVRComponentsAreKnownToSceneFiles)
{
    for (const char* name : {"CaelixVR.CaelixVR_Preloader", "Caelix.VR.VREngine", "Caelix.VR.VROptions",
                             "Caelix.VR.VRRotation", "Caelix.VR.VRInteract", "Caelix.VR.VRPoints", "Caelix.VR.VRIntro",
                             "Caelix.VR.UI.VRUIControl", "Caelix.VR.UI.VRUIBlackScreen",
                             "Caelix.VR.UI.Screens.VRUIScreen_ViewSelect", "Caelix.VR.UI.Screens.VRUIScreen_Popup",
                             "Caelix.VR.UI.Screens.Components.Popup.ContentExitApp"}) {
        // The lookup uses the full name with its namespaces, exactly as a scene file writes it; a
        // renamed type would no longer be found.
        const Plat::ComponentType* t = host.registry().Find(name);
        ASSERT_NE(t, nullptr) << name;
        // Being listed is not enough: each type must also be able to create its component.
        EXPECT_NE(t->create(), nullptr) << name;
    }
    // Fields set in a scene file reach the component.
    std::ofstream(content.path() / "scenes" / "VRFields.json") << R"({"objects": [{"name": "Black", "components": [
        {"type": "Caelix.VR.UI.VRUIBlackScreen"},
        {"type": "CaelixVR.CaelixVR_Preloader", "fields": {"sceneName": "elsewhere", "loadOnStart": false}}]}]})";
    ASSERT_TRUE(Plat::SceneManager::LoadScene("VRFields"));
    auto* p = host.scene().FindObjectOfType<CaelixVR_Preloader>(true);
    ASSERT_NE(p, nullptr);
    // Both values differ from those in the edition's own scene file, "main" and true.
    EXPECT_EQ(p->sceneName, "elsewhere");
    EXPECT_FALSE(p->loadOnStart);
}

TEST_F(VRPreloaderTest, TheCommonStartUpSceneReadsTheEditionsOwnInPlaceOfTheMainScene)
{
    // The common start-up components go in first, so the registry already knows Caelix.Preloader
    // when the edition installs its start.
    Caelix::RegisterStartupComponents(host.registry());
    Caelix::VR::InstallVRStart(host.registry());
    // The preloader held inactive: only its scene name is looked at here.
    std::ofstream(content.path() / "scenes" / "EnginePreloader.json") << R"({"objects": [{"name": "Holder",
        "active": false, "children": [{"name": "Preloader",
        "components": [{"type": "Caelix.Preloader", "fields": {"sceneName": "main"}}]}]}]})";
    ASSERT_TRUE(Plat::SceneManager::LoadScene("EnginePreloader"));
    // The true argument matters here: the preloader sits below an inactive holder and has to be
    // found all the same.
    auto* start = host.scene().FindObjectOfType<Caelix::Preloader>(true);
    ASSERT_NE(start, nullptr);
    // The file says "main", so a different name here can only come from the edition stepping in
    // while the scene was loaded.
    EXPECT_EQ(start->sceneName, CaelixVR_Preloader::SceneName);
    // Other scenes are left as they are.
    ASSERT_TRUE(Plat::SceneManager::LoadScene("MainForTest"));
    // Both start-up scenes count as start scenes, the common one and the edition's own; the main
    // scene does not.
    EXPECT_TRUE(Caelix::VR::IsVRStartScene("EnginePreloader"));
    EXPECT_TRUE(Caelix::VR::IsVRStartScene("CaelixVR_Preloader"));
    EXPECT_FALSE(Caelix::VR::IsVRStartScene("main"));
}

}  // namespace
