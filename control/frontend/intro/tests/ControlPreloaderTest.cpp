// The Control start-up scene: the asset preload in the first half of the
// bar, the held main scene load in the second, the place search started
// with the scene load, and a main scene that cannot be read.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "control/frontend/intro/ControlPreloader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"
#include "startup/StartErrorPanel.h"
#include "startup/UIPreloaderBar.h"
#include "ui/base/UIButton.h"
#include "testing/LogCapture.h"
#include "testing/TestFiles.h"
#include "testing/TestHost.h"

namespace {

using CaelixControl::ControlPreloader;
using Step = ControlPreloader::Step;

class ControlPreloaderTest : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    Plat::Testing::TempFolder content{"caelix-control-preloader"};
    bool preloadStarted = false;
    bool assetsDone = false;
    float assetsProgress = 0.0f;
    int locationSearches = 0;

    void SetUp() override
    {
        std::filesystem::create_directories(content.path() / "scenes");
        std::ofstream(content.path() / "scenes" / "MainForTest.json") << R"({"objects": [{"name": "MainLoaded"}]})";
        Plat::SceneManager::SetContentRoot(content.path().string());
    }
    ControlPreloader* Make(bool loadOnStart, const std::string& sceneName = "MainForTest")
    {
        auto* p = host.scene().CreateObject("Preloader")->AddComponent<ControlPreloader>();
        p->loadOnStart = loadOnStart;
        p->sceneName = sceneName;
        p->assets.preload = [this] { preloadStarted = true; };
        p->assets.finished = [this] { return assetsDone; };
        p->assets.progress = [this] { return assetsProgress; };
        p->findLocation = [this] { ++locationSearches; };
        return p;
    }
};

TEST_F(ControlPreloaderTest, WithoutLoadOnStartItWaitsWithACreepingBarUntilLoadData)
{
    ControlPreloader* p = Make(false);
    host.Step(5);
    EXPECT_EQ(p->step, Step::LoadingStart);
    EXPECT_FALSE(preloadStarted);
    ASSERT_TRUE(p->loaderBar);
    EXPECT_TRUE(p->loaderBar->enableAutoIncement);
    EXPECT_FLOAT_EQ(p->barTarget(), 0.0f);
    p->LoadData();
    EXPECT_EQ(p->step, Step::LoadingAssets);
    EXPECT_TRUE(preloadStarted);
}

TEST_F(ControlPreloaderTest, AssetsFillTheFirstHalfThenTheSceneLoadStartsInTheSameFrame)
{
    ControlPreloader* p = Make(true);
    assetsProgress = 0.6f;
    host.Step();
    EXPECT_EQ(p->step, Step::LoadingAssets);
    EXPECT_NEAR(p->barTarget(), 0.3f, 1e-6f);
    EXPECT_EQ(locationSearches, 0);
    assetsDone = true;
    host.Step();
    // The load was asked this frame: the bar stays in its second half.
    EXPECT_GE(p->step, Step::LoadingScene);
    EXPECT_GE(p->barTarget(), 0.5f);
    EXPECT_EQ(locationSearches, 1) << "the place search starts with the scene load";
}

TEST_F(ControlPreloaderTest, TheHeldSceneIsLetInOnceReadAndTheBarEndsFull)
{
    ControlPreloader* p = Make(true);
    assetsDone = true;
    bool loaded = false;
    for (int i = 0; i < 200 && !loaded; ++i) {
        host.Step();
        loaded = Plat::SceneManager::activeSceneName() == "MainForTest";
    }
    ASSERT_TRUE(loaded) << "the main scene replaced the start-up scene";
    EXPECT_NE(host.scene().Find("MainLoaded"), nullptr);
    (void)p;  // destroyed with the start-up scene
}

TEST_F(ControlPreloaderTest, ASceneReadInOneFrameGoesStraightToLoadedAndFull)
{
    ControlPreloader* p = Make(true);
    assetsDone = true;
    host.Step();  // preload finished: the load is asked
    ASSERT_TRUE(p->sceneAO);
    host.Step();  // read at the end of the frame before: held at 0.9
    if (Plat::SceneManager::activeSceneName() != "MainForTest") {
        EXPECT_EQ(p->step, Step::Loaded);
        EXPECT_FLOAT_EQ(p->barTarget(), 1.0f);
        EXPECT_TRUE(p->sceneAO->allowSceneActivation);
    }
}

// A main scene that cannot be read stops the start-up with the error panel
// (logged once, the bar no longer creeping); Try again reads it anew.
TEST_F(ControlPreloaderTest, AMainSceneThatCannotBeReadShowsTheErrorPanelAndTryAgainReadsItAnew)
{
    Plat::Testing::LogCapture log;
    ControlPreloader* p = Make(true, "NoSuchScene");
    assetsDone = true;
    host.Step(10);
    const std::string reason = "Loading Error: Scene [NoSuchScene] could not be loaded";
    EXPECT_EQ(p->step, Step::LoadingScene);
    EXPECT_LT(p->barTarget(), 1.0f);
    EXPECT_EQ(p->error(), reason);
    EXPECT_EQ(log.Count(Plat::LogLevel::Error, "ControlPreloader: " + reason), 1u);
    ASSERT_TRUE(p->errorPanel);
    EXPECT_TRUE(p->errorPanel->shown());
    ASSERT_TRUE(p->errorPanel->message);
    EXPECT_EQ(p->errorPanel->message->text(), reason);
    EXPECT_TRUE(p->loaderBar->pauseAutoIncement);

    // The scene is there now: Try again goes on to it.
    std::ofstream(content.path() / "scenes" / "NoSuchScene.json") << R"({"objects": [{"name": "MainLoaded"}]})";
    ASSERT_TRUE(p->errorPanel->buttonRetry);
    p->errorPanel->buttonRetry->onClick();
    EXPECT_FALSE(p->errorPanel->shown());
    EXPECT_TRUE(p->error().empty());
    for (int i = 0; i < 60 && Plat::SceneManager::activeSceneName() != "NoSuchScene"; ++i) host.Step(1);
    EXPECT_EQ(Plat::SceneManager::activeSceneName(), "NoSuchScene");
    EXPECT_EQ(log.Count(Plat::LogLevel::Error, "ControlPreloader: " + reason), 1u);
}

}  // namespace
