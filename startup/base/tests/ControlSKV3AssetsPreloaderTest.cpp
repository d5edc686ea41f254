// The start-up preload of the bodies' smallest packages: which base names it
// takes, that it loads them once under the resident caller "preload" (they
// stay loaded once everyone else let go), and that a queue with three
// failed packages is given up.

#include "platform/core/Time.h"
#include "startup/base/BodyBundleLoader.h"
#include "startup/base/BundleLoader.h"
#include "startup/base/ControlSKV3AssetsPreloader.h"
#include "startup/base/StartupBaseComponents.h"
#include "startup/content/tests/ContentTestKit.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace ContentTestKit;
using BSource = BundleLoader::BundleSource::Source;

// Works on the real registry and preloader singletons; each test sets up the package list or sound
// hooks it needs before calling Preload.
class PreloaderTest : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    PackedRoot packed;
    BodyBundleLoader* registry = nullptr;
    ControlSKV3AssetsPreloader* preloader = nullptr;

    void SetUp() override
    {
        Caelix::RegisterStartupBaseComponents(host.registry());
        Caelix::RegisterStartupBaseTemplates(host.templates());
        // Both singletons are made from their templates, so the registrations above must already
        // be done.
        registry = BodyBundleLoader::Instance();
        preloader = ControlSKV3AssetsPreloader::Instance();
        ASSERT_NE(registry, nullptr);
        ASSERT_NE(preloader, nullptr);
    }
    template <class F>
    void StepUntil(F done)
    {
        // The loop also ends after 10 s without the condition holding and does not say so, which
        // is why the tests check the condition again.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            host.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
};

TEST_F(PreloaderTest, TakesEachLocalBaseNameWithAPackageOfAtMost128Once)
{
    // Earth has two packages small enough, 64 and 128, but is taken once. Mars has only a 256
    // package, the moon's would come from the cloud, and "readme" has no resolution in its name.
    // Default counts as a local source, so venus is taken.
    registry->bundleSources = {{"Bodies/linux_earth_1024.bundle", 1, BSource::StreamingAssets},
                               {"Bodies/linux_earth_64.bundle", 1, BSource::StreamingAssets},
                               {"Bodies/linux_earth_128.bundle", 1, BSource::PersistentData},
                               {"Bodies/linux_mars_256.bundle", 1, BSource::StreamingAssets},
                               {"Bodies/linux_moon_128.bundle", 1, BSource::DownloadFromCloud},
                               {"Bodies/linux_venus_128.bundle", 1, BSource::Default},
                               {"Bodies/readme.bundle", 1, BSource::StreamingAssets}};
    EXPECT_EQ(ControlSKV3AssetsPreloader::PreloadBaseNames(*registry), (std::vector<std::string>{"earth", "venus"}));
}

TEST_F(PreloaderTest, SmallestPackagesStayLoadedUnderPreloadAndASecondCallChangesNothing)
{
    for (const char* rel : {"Bodies/linux_earth_128.bundle", "Bodies/linux_earth_1024.bundle"})
        WriteFile(packed.path() / rel, Package({"dif_128_0"}));
    // The larger package is listed too, to show that preloading passes it over: the queue below
    // must hold one loader, for the 128 package.
    registry->bundleSources = {{"Bodies/linux_earth_1024.bundle", 1, BSource::StreamingAssets},
                               {"Bodies/linux_earth_128.bundle", 1, BSource::StreamingAssets}};
    EXPECT_TRUE(preloader->preloadFinished()) << "nothing started: nothing to wait for";
    preloader->Preload();
    ASSERT_NE(preloader->bodiesQueuePreload, nullptr);
    // Kept as a plain pointer for comparison: a second Preload must leave the same queue in place
    // instead of building a new one.
    BundleLoader::LoaderQueue* queue = preloader->bodiesQueuePreload.get();
    ASSERT_EQ(queue->LoadersCount(), 1);
    StepUntil([&] { return preloader->preloadFinished(); });
    ASSERT_TRUE(preloader->preloadFinished());
    EXPECT_FLOAT_EQ(preloader->GetProgress(), 1.0f);
    BodyBundleLoader::BodyBundleSource* small = registry->GetBodyBundlePreloaded("earth");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->resolution, 128);
    preloader->Preload();
    EXPECT_EQ(preloader->bodiesQueuePreload.get(), queue);
    // Held for the whole run: still there after many frames.
    for (int i = 0; i < 120; ++i) host.Step(1.0 / 30.0);
    // 120 frames of 1/30 s make 4 s, far past the one-second wait before a release, so a package
    // that nobody held would be gone by now.
    EXPECT_EQ(registry->GetBodyBundlePreloaded("earth"), small);
}

TEST_F(PreloaderTest, ThreeFailedPackagesGiveTheQueueUp)
{
    // Listed but not on the device: each load fails.
    registry->bundleSources = {{"Bodies/linux_a_128.bundle", 1, BSource::StreamingAssets},
                               {"Bodies/linux_b_128.bundle", 1, BSource::StreamingAssets},
                               {"Bodies/linux_c_128.bundle", 1, BSource::StreamingAssets}};
    Plat::Testing::LogCapture log;
    preloader->Preload();
    // The preloader drops the queue itself while frames are stepped, so the pointer turning null
    // is the sign that it gave up.
    StepUntil([&] { return !preloader->bodiesQueuePreload; });
    EXPECT_EQ(preloader->bodiesQueuePreload, nullptr);
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Error, "Body Bundles not able to preload -> skipping"));
    // Giving up counts as finished; otherwise whoever waits for the preload would wait for ever.
    EXPECT_TRUE(preloader->preloadFinished());
}

// In the second row a weighted mean would give (8 x 0.5 + 0 x 1) / 8 = 0.5 and ignore the part
// without a size; the plain mean gives (0.5 + 1) / 2 = 0.75. An empty list gives 1 instead of
// dividing by zero.
TEST(PreloadProgress, SizeWeightedMeanUnlessAPartHasNoSize)
{
    struct Case {
        std::vector<float> sizes, progress;
        float expected;
    } cases[] = {
        {{8.0f, 2.0f}, {0.5f, 1.0f}, 0.6f},   // (8 x 0.5 + 2 x 1) / 10
        {{8.0f, 0.0f}, {0.5f, 1.0f}, 0.75f},  // a part without size: the plain mean
        {{3.0f}, {0.25f}, 0.25f},
        {{}, {}, 1.0f},  // nothing reports: done
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ControlSKV3AssetsPreloader::CombinedProgress(c.sizes, c.progress), c.expected);
}

TEST_F(PreloaderTest, TheSoundLoadCountsUntilItHasFinished)
{
    bool started = false, done = false;
    float progress = 0.25f;
    // The hooks stand in for the sound system and refer to the locals above, so the test can
    // change done between two checks.
    preloader->audio.start = [&] { started = true; };
    preloader->audio.hasContent = [] { return true; };
    preloader->audio.finished = [&] { return done; };
    preloader->audio.progress = [&](float& size) {
        size = 4.0f;
        return progress;
    };
    preloader->Preload();
    EXPECT_TRUE(started);
    EXPECT_FALSE(preloader->preloadFinished());
    // The sound load is the only part that reports here, so its 0.25 is the whole progress.
    EXPECT_FLOAT_EQ(preloader->GetProgress(), 0.25f);
    done = true;
    EXPECT_TRUE(preloader->preloadFinished());
    // The progress hook still returns 0.25, so the 1 comes from the finished hook: a finished load
    // counts as complete whatever it last reported.
    EXPECT_FLOAT_EQ(preloader->GetProgress(), 1.0f);
    // The preloader lives on with the host after this function returns, while the hooks refer to
    // its locals, so they are removed first. The checks above are all EXPECT, so a failed one does
    // not skip this line.
    preloader->audio = {};
}

}  // namespace
