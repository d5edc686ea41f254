/*
 * Drives the package loaders through a test host, with package files written by the tests, and
 * checks states, callbacks, release times and texture upload. Loading moves on as frames are
 * stepped while workers run beside them, so a test typically asks for a package, steps until a
 * condition holds and then asserts the result. LoaderTest covers single packages and plain queues.
 * BodyQueueTest adds earth packages in three resolutions, to test which one a body's queue picks
 * and when it swaps.
 */
#include "platform/core/Time.h"
#include "platform/gfx/QualitySettings.h"
#include "startup/base/BodyBundleLoader.h"
#include "startup/base/BundleLoader.h"
#include "startup/base/StartupBaseComponents.h"
#include "startup/content/tests/ContentTestKit.h"
#include "startup/content/TextureQuality.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <thread>

namespace {

using namespace ContentTestKit;
using Status = BundleLoader::Loader::Status;
using BSource = BundleLoader::BundleSource::Source;
using Tex6Type = BodyBundleLoader::Tex6::Type;

// Each test gets its own host, package root and service, so loaders and callers do not carry over
// from one test to the next.
class LoaderTest : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    PackedRoot packed;
    BundleLoader* service = nullptr;

    void SetUp() override
    {
        Caelix::RegisterStartupBaseComponents(host.registry());
        Caelix::RegisterStartupBaseTemplates(host.templates());
        // Instance makes the service from its registered template, and that template's factory
        // adds the component, so both registrations have to come first.
        service = BundleLoader::Instance();
        ASSERT_NE(service, nullptr);
    }
    void Pack(const std::string& rel, const std::vector<std::string>& names)
    {
        WriteFile(packed.path() / rel, Package(names));
    }
    // Steps frames until the loader leaves the loading states (worker
    // threads finish between frames).
    void StepUntilSettled(BundleLoader::Loader* l)
    {
        // Failed also counts as settled, so a test that needs the package must still check for
        // Loaded.
        StepUntil([&] { return !l->loading(); });
    }
    // Steps frames until done() holds, at most 10 s of wall time (workers
    // finish between frames, later on a busy machine).
    template <class F>
    void StepUntil(F done)
    {
        // Running out of time is not reported here: the loop just ends. Tests therefore assert the
        // condition again afterwards. The steady clock keeps the limit independent of changes to
        // the system time.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            host.Step();
            // The short sleep gives the worker threads time to run; without it the loop would burn
            // through frames while a file is still being read.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
};

// Covers both ways a callback can run: later, when a pending package arrives, and inside Load
// itself when the package is already there.
TEST_F(LoaderTest, LoadedPackageRunsActionsAtOnceAndCountsEachCallerOnce)
{
    Pack("Fonts/font_a.bundle", {"glyphs"});
    int calls = 0;
    service->Load("Fonts/font_a.bundle", BSource::StreamingAssets, "a", [&] { ++calls; });
    BundleLoader::Loader* l = service->GetLoader("Fonts/font_a.bundle");
    ASSERT_NE(l, nullptr);
    // Load only queues the package. No frame has been stepped yet, so the state is still
    // DownloadPending.
    EXPECT_EQ(l->status, Status::DownloadPending);
    StepUntilSettled(l);
    ASSERT_EQ(l->status, Status::Loaded);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(l->assets.size(), 1u);
    EXPECT_EQ(l->assets[0].name, "glyphs");
    int second = 0;
    service->Load("Fonts/font_a.bundle", BSource::StreamingAssets, "a", [&] { ++second; });
    // No frame is stepped between Load and this check, so the callback must have run inside Load.
    // The caller "a" is the same as before, which is why the list of callers stays at one.
    EXPECT_EQ(second, 1);
    EXPECT_EQ(l->callers.size(), 1u);
    // A caller that never loaded the package cannot release it: "a" still holds it, so it stays
    // Loaded.
    l->Unload("nobody");
    EXPECT_EQ(l->status, Status::Loaded);
}

TEST_F(LoaderTest, TexturesGoToTheDeviceInBandsAndThePackageLoadsOnceEveryOneIsComplete)
{
    Plat::ContentPackageWriter w;
    w.Add("dif_512_0", Plat::PackageAssetType::Texture, "dif_512_0.png", Png(512));
    // The second picture gets another colour value, 90, so that the check at the end can tell the
    // two uploads apart.
    w.Add("dif_512_1", Plat::PackageAssetType::Texture, "dif_512_1.png", Png(512, 90));
    WriteFile(packed.path() / "Bodies/linux_big_512.bundle", w.ToBytes());
    service->Load("Bodies/linux_big_512.bundle", BSource::StreamingAssets, "a", nullptr);
    BundleLoader::Loader* l = service->GetLoader("Bodies/linux_big_512.bundle");
    // StepUntil evaluates its condition before each frame, so the condition doubles as a probe
    // that looks at the loader between frames.
    StepUntil([&] {
        // While any texture is still being sent the package is not loaded.
        for (const BundleLoader::Asset& a : l->assets) {
            if (a.texture && !a.texture->complete()) {
                EXPECT_EQ(l->status, Status::Loading);
            }
        }
        return !l->loading();
    });
    ASSERT_EQ(l->status, Status::Loaded);
    ASSERT_EQ(l->assets.size(), 2u);
    for (const BundleLoader::Asset& a : l->assets) {
        ASSERT_TRUE(a.texture);
        EXPECT_TRUE(a.texture->complete());
        ASSERT_TRUE(a.texture->handle());
        // 512 rows of 2 KiB in 256 KiB bands, each with its rows of the mip
        // levels; the 1 x 1 level holds the picture's one colour.
        EXPECT_GE(host.gfx().TextureRowUpdateCount(a.texture->handle()), 4u);
        // Level 9 is the last one because 512 halved nine times is 1. The band count above follows
        // from 512 x 2 KiB = 1 MiB, which is four bands of 256 KiB.
        const auto* last = host.gfx().TextureLevel(a.texture->handle(), 9);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ((*last)[0], a.name == "dif_512_0" ? 200 : 90);
        EXPECT_EQ((*last)[1], 255);
    }
}

// The time for sending textures grows with slow frames (a software renderer,
// a busy machine), so pictures do not take as many more seconds to arrive as
// each frame takes longer; a fast frame keeps the small fixed budget.
TEST(BundleLoaderBudget, GrowsWithTheFrameTimeBetweenItsFloorAndItsCap)
{
    // The rows for 0.05 and 0.1 hold only while frame time times share lies between the floor and
    // the cap. Whoever changes one of the three constants may have to choose new frame times here.
    const struct {
        double frame, budget;
    } cases[] = {
        {0.0, BundleLoader::TextureBudgetSeconds},        // no frame yet
        {-1.0, BundleLoader::TextureBudgetSeconds},       // a clock that went back
        {1.0 / 240.0, BundleLoader::TextureBudgetSeconds}, // fast frames: the floor
        {0.05, 0.05 * BundleLoader::TextureBudgetFrameShare},
        {0.1, 0.1 * BundleLoader::TextureBudgetFrameShare},
        {5.0, BundleLoader::TextureBudgetMaxSeconds},     // a stalled frame: the cap
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(BundleLoader::TextureBudget(c.frame), c.budget) << c.frame;
    // NaN has a check of its own because every ordered comparison with it is false, so a clamp can
    // let it through. It must end at the floor, like the other unusable frame times.
    EXPECT_DOUBLE_EQ(BundleLoader::TextureBudget(std::numeric_limits<double>::quiet_NaN()),
                     BundleLoader::TextureBudgetSeconds);
}

// A device that makes texture storage on a thread of its own answers "not
// yet" for a while: the loader sends nothing into such a texture and leaves
// the frame (no waiting, no spinning), and sends its bands in later frames.
// The next texture is made ahead, so that its storage is made meanwhile.
TEST_F(LoaderTest, TexturesWaitFrameByFrameForStorageTheDeviceMakesElsewhere)
{
    // Makes the test device answer "not yet" three times before a texture's storage is ready.
    host.gfx().storageReadyAfter = 3;
    Plat::ContentPackageWriter w;
    w.Add("dif_512_0", Plat::PackageAssetType::Texture, "dif_512_0.png", Png(512));
    w.Add("dif_512_1", Plat::PackageAssetType::Texture, "dif_512_1.png", Png(512, 90));
    WriteFile(packed.path() / "Bodies/linux_wait_512.bundle", w.ToBytes());
    service->Load("Bodies/linux_wait_512.bundle", BSource::StreamingAssets, "a", nullptr);
    BundleLoader::Loader* l = service->GetLoader("Bodies/linux_wait_512.bundle");
    // Frames from each texture's creation to its first rows, and how many
    // textures were made when the first rows went.
    std::vector<int> waited(2, -1), framesSeen(2, 0);
    // Holds the number of textures that existed when the first one received rows; 2 shows that the
    // second was created before its turn.
    std::size_t madeAtFirstRows = 0;
    StepUntil([&] {
        // The list of assets grows while the package loads, so its size is read again on each
        // pass. The limit of 2 keeps the index inside waited and framesSeen.
        for (std::size_t i = 0; i < l->assets.size() && i < 2; ++i) {
            const BundleLoader::Asset& a = l->assets[i];
            // A value of 0 or more in waited means the first rows were already seen, so each
            // texture is recorded once and its count is then left alone.
            if (!a.texture || waited[i] >= 0) continue;
            if (a.texture->rowsSent() > 0 || a.texture->complete()) {
                waited[i] = framesSeen[i];
                if (i == 0) madeAtFirstRows = l->assets.size();
            } else {
                ++framesSeen[i];
            }
        }
        return !l->loading();
    });
    ASSERT_EQ(l->status, Status::Loaded);
    ASSERT_EQ(l->assets.size(), 2u);
    // Asked at most once a frame: three frames without rows at least (more
    // when a frame's budget ran out before its question), then the bands.
    EXPECT_GE(waited[0], 3);
    // Checks the order of work: had the second texture been created only after the first was sent,
    // this would be 1 and the two waits would add up.
    EXPECT_EQ(madeAtFirstRows, 2u) << "the second texture is made ahead";
    EXPECT_GE(waited[1], 3);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(l->assets[i].texture->handle());
        EXPECT_GE(host.gfx().TextureRowUpdateCount(l->assets[i].texture->handle()), 4u);
    }
}

TEST_F(LoaderTest, ReleaseWaitsMoreThanASecondAndAReloadBeforeThatKeepsThePackage)
{
    Pack("Sounds/a.bundle", {"x"});
    Pack("Sounds/b.bundle", {"y"});
    // Lets both packages load without one waiting for the other, so the test can concentrate on
    // their release.
    service->loadQueueManage = BundleLoader::LoadQueueManage::LoadImmediate;
    service->Load("Sounds/a.bundle", BSource::StreamingAssets, "c", nullptr);
    service->Load("Sounds/b.bundle", BSource::StreamingAssets, "c", nullptr);
    BundleLoader::Loader* a = service->GetLoader("Sounds/a.bundle");
    BundleLoader::Loader* b = service->GetLoader("Sounds/b.bundle");
    StepUntilSettled(a);
    StepUntilSettled(b);
    ASSERT_TRUE(a->loaded() && b->loaded());
    // Kept to compare with the package after the reload: the same one shows that the file was not
    // opened a second time.
    auto package = a->package;

    a->Unload("c");
    host.StepSeconds(0.5);
    EXPECT_EQ(a->status, Status::ClearPendingSafe);
    // Loading again during the wait cancels the release. One frame is enough for the loader to
    // count as loaded again, since its contents were never dropped.
    a->Load("c", nullptr);
    host.Step();
    EXPECT_TRUE(a->loaded());
    EXPECT_EQ(a->package, package);  // not opened again

    a->Unload("c");
    b->Unload("c");
    // The wait starts anew with this Unload. After 0.9 s the package is still there, and 0.9 + 0.2
    // = 1.1 s is past the one-second limit.
    host.StepSeconds(0.9);
    EXPECT_EQ(a->status, Status::ClearPendingSafe);
    host.StepSeconds(0.2);
    // One release per frame, in list order.
    EXPECT_EQ(a->status, Status::None);
    EXPECT_TRUE(a->assets.empty());
    // Both packages were let go together, but b needs this further frame because a used up the
    // release of the frame before.
    host.Step();
    EXPECT_EQ(b->status, Status::None);
}

TEST_F(LoaderTest, OnePackageAtATimeAfterStartAndWebOrMissingSourcesFail)
{
    Pack("Sounds/a.bundle", {"x"});
    Pack("Sounds/b.bundle", {"y"});
    service->Load("Sounds/a.bundle", BSource::StreamingAssets, "c", nullptr);
    service->Load("Sounds/b.bundle", BSource::StreamingAssets, "c", nullptr);
    BundleLoader::Loader* a = service->GetLoader("Sounds/a.bundle");
    BundleLoader::Loader* b = service->GetLoader("Sounds/b.bundle");
    host.Step();
    // Either state is right, because the worker may or may not have read the file by the end of
    // the frame. What counts is that a has started while b has not.
    EXPECT_EQ(a->status == Status::Downloading || a->status == Status::Loading, true);
    EXPECT_EQ(b->status, Status::DownloadPending);
    EXPECT_EQ(service->status, BundleLoader::Status::Loading);
    StepUntilSettled(a);
    StepUntilSettled(b);
    EXPECT_TRUE(b->loaded());

    Plat::Testing::LogCapture log;
    int ran = 0;
    // Two ways to fail: a source the loader does not load from, and a local file that does not
    // exist.
    service->Load("Sounds/web.bundle", BSource::DownloadFromCloud, "c", [&] { ++ran; });
    service->Load("Sounds/gone.bundle", BSource::StreamingAssets, "c", [&] { ++ran; });
    StepUntilSettled(service->GetLoader("Sounds/web.bundle"));
    StepUntilSettled(service->GetLoader("Sounds/gone.bundle"));
    EXPECT_EQ(service->GetLoader("Sounds/web.bundle")->status, Status::Failed);
    EXPECT_EQ(service->GetLoader("Sounds/gone.bundle")->status, Status::Failed);
    // The callbacks run for failed packages as well, so a caller waiting for its callback is not
    // left hanging. It has to look at the status to learn how the load ended.
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(
        log.Contains(Plat::LogLevel::Info, "warning bundle loader will not load data from source[DownloadFromCloud]"));
    // Only gone.bundle logs this line; the cloud package fails without being reported as a missing
    // local file.
    EXPECT_EQ(log.CountContaining("trying to load local bundle file that does not exist"), 1u);
}

TEST_F(LoaderTest, QueueFinishesWithEmptyAndFailedMembersAndReportsMeanProgress)
{
    BundleLoader::LoaderQueue empty("q", nullptr);
    // Both start at 5 to show that GetProgress overwrites what it is given: total must come back
    // as 0. With nothing to load the progress is 1, so an empty queue reads as done.
    float total = 5, loaded = 5;
    EXPECT_TRUE(empty.IsFinished());
    EXPECT_FLOAT_EQ(empty.GetProgress(total, loaded), 1.0f);
    EXPECT_FLOAT_EQ(total, 0.0f);

    Pack("Sounds/a.bundle", {"x"});
    int done = 0;
    BundleLoader::LoaderQueue q("q", [&] { ++done; });
    q.Add("Sounds/a.bundle", BSource::StreamingAssets, 1, 0);
    q.Add("Sounds/none.bundle", BSource::StreamingAssets, 1, 0);
    q.Load();
    // loaders follows the order of the Add calls: index 0 is the real package, index 1 the one
    // without a file.
    StepUntilSettled(q.loaders[0]);
    StepUntilSettled(q.loaders[1]);
    EXPECT_TRUE(q.IsFinished());
    // Asks for at least one call, not exactly one, so code behind this callback must cope with
    // being run again.
    EXPECT_GE(done, 1);
    EXPECT_EQ(q.GetFailedCount(), 1);
}

// ---------------------------------------------------------------- body packages

TEST(BodyTextures, NameTokensSortTexturesIntoFacesAndSingles)
{
    Plat::Testing::TestHost host;
    std::vector<BundleLoader::Asset> assets;
    // The names vary on purpose: with and without a resolution, with a prefix before the type,
    // without a face number, and with face 3 ahead of face 0. "earth_nrm_2048_0" is face 0 of the
    // normal set, and "ring_1024" is a single texture found as "ring".
    for (const char* n : {"dif_1024_3", "earth_nrm_2048_0", "ring_1024", "difn_5", "cld", "dif_1024_0", "spc_64_1"}) {
        Plat::PackageImage img;
        img.width = img.height = 1;
        img.rgba = {1, 2, 3, 4};
        assets.push_back({n, Plat::PackageAssetType::Texture, Caelix::ContentTexture::Create(n, std::move(img)), {}});
    }
    BodyBundleLoader::BodyTextures t;
    t.CreateFromAssetsList(assets);
    const auto* dif = t.GetTex6(Tex6Type::Diffuse);
    ASSERT_NE(dif, nullptr);
    EXPECT_EQ((*dif)[3]->name(), "dif_1024_3");
    EXPECT_EQ((*dif)[0]->name(), "dif_1024_0");
    // Face 5 was given only as "difn_5", which belongs to the night set. The diffuse set exists
    // but has gaps, so users must check each face for null.
    EXPECT_EQ((*dif)[5], nullptr);
    ASSERT_NE(t.GetTex6(Tex6Type::Normal), nullptr);
    EXPECT_EQ((*t.GetTex6(Tex6Type::Normal))[0]->name(), "earth_nrm_2048_0");
    EXPECT_EQ((*t.GetTex6(Tex6Type::DiffuseNight))[5]->name(), "difn_5");
    EXPECT_EQ((*t.GetTex6(Tex6Type::Specular))[1]->name(), "spc_64_1");
    EXPECT_EQ(t.GetTex1("ring")->name(), "ring_1024");
    EXPECT_EQ(t.GetTex1("cld")->name(), "cld");
    // A type that no texture named gives a null set, unlike a set with some faces absent.
    EXPECT_EQ(t.GetTex6(Tex6Type::NormalSurface), nullptr);
    EXPECT_EQ(t.tex6[0].name, "Diffuse");
}

class BodyQueueTest : public LoaderTest {
protected:
    BodyBundleLoader* registry = nullptr;
    TextureQuality* quality = nullptr;

    void SetUp() override
    {
        LoaderTest::SetUp();
        // Sets the level from which the automatic texture quality is derived; the queue tests
        // below expect it to lead to the 1024 package.
        Plat::QualitySettings::SetQualityLevel(4);
        quality = TextureQuality::Instance();
        registry = BodyBundleLoader::Instance();
        ASSERT_NE(quality, nullptr);
        ASSERT_NE(registry, nullptr);
        // Each package holds seven textures, the six diffuse faces and one "cld" texture. Their
        // names carry the resolution, so a test can read from a texture which package it came
        // from.
        for (const int res : {1024, 256, 128}) {
            const std::string r = std::to_string(res);
            const std::string path = "Bodies/linux_earth_" + r + ".bundle";
            std::vector<std::string> names;
            for (int f = 0; f < 6; ++f) names.push_back("dif_" + r + "_" + std::to_string(f));
            names.push_back("cld_" + r);
            Pack(path, names);
        }
        // Replaces whatever list the registry was made with, so just these three packages can be
        // chosen.
        registry->bundleSources = {{"Bodies/linux_earth_1024.bundle", 100, BSource::StreamingAssets},
                                   {"Bodies/linux_earth_256.bundle", 100, BSource::StreamingAssets},
                                   {"Bodies/linux_earth_128.bundle", 100, BSource::StreamingAssets}};
    }
    // Reads the resolution out of the name of face 0: in "dif_1024_0" the last underscore is at 8,
    // so four characters from position 4 give 1024. The result is 0 while the queue has no diffuse
    // faces to show.
    int FaceResolution(const BodyBundleLoader::BodyBundleQueueAuto& q)
    {
        const auto* faces = q.GetTex6("earth", Tex6Type::Diffuse);
        if (!faces || !(*faces)[0]) return 0;
        return std::stoi((*faces)[0]->name().substr(4, (*faces)[0]->name().rfind('_') - 4));
    }
};

TEST_F(BodyQueueTest, PackageChoiceTakesTheLargestNotAboveElseTheSmallest)
{
    registry->bundleSources = {{"Bodies/linux_earth_2048.bundle", 1, BSource::StreamingAssets},
                               {"Bodies/linux_earth_1024.bundle", 1, BSource::StreamingAssets},
                               {"Bodies/linux_earth_256.bundle", 1, BSource::StreamingAssets}};
    EXPECT_EQ(registry->GetBodyBundle("earth", 1024, false)->resolution, 1024);
    // Nothing at or below 128 is listed, so the choice falls back to the smallest package, 256,
    // instead of giving none.
    EXPECT_EQ(registry->GetBodyBundle("earth", 128, false)->resolution, 256);
    Plat::Testing::LogCapture log;
    EXPECT_EQ(registry->GetBodyBundle("vulcan", 128, true), nullptr);
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Error, "No Body Bundle found for baseName[vulcan]"));
    BodyBundleLoader::BodyBundleQueueAuto q("m", nullptr);
    // Add reports a base name without a package through its result and leaves no entry behind.
    EXPECT_FALSE(q.Add("vulcan"));
    EXPECT_FALSE(q.HasLoaders());
}

TEST_F(BodyQueueTest, OnLoadRunsForTheResidentPackageAndAgainWhenTheQualityPackageArrives)
{
    // Loads the 128 package under the preload caller, so it is already resident when the automatic
    // queue asks for better maps.
    BodyBundleLoader::BodyBundleQueueManual preload(BundleLoader::Loader::PreloadID, nullptr);
    preload.Add("earth", 128);
    preload.Load();
    StepUntil([&] { return registry->HasBundleLoaded("earth"); });
    ASSERT_TRUE(registry->HasBundleLoaded("earth"));

    int calls = 0;
    BodyBundleLoader::BodyBundleQueueAuto q(BundleLoader::CallerKey(this), [&] { ++calls; });
    ASSERT_TRUE(q.Add("earth"));
    q.Load();
    EXPECT_GE(calls, 1);  // the resident 128 package at once
    EXPECT_EQ(FaceResolution(q), 128);
    ASSERT_NE(q.GetTex1("earth", "cld"), nullptr);
    // Taken after the first callback, so that the check below proves another call for the 1024
    // package. Users of the queue must fetch their textures anew on each call.
    const int before = calls;
    StepUntil([&] { return FaceResolution(q) == 1024; });
    EXPECT_GT(calls, before);
    EXPECT_EQ(FaceResolution(q), 1024);
}

// A model's queue may outlive the registry that made its entries (a scene
// torn down, the service made anew): it forgets them instead of reading them.
TEST_F(BodyQueueTest, AQueueOutlivingItsRegistryForgetsItsEntries)
{
    BodyBundleLoader::BodyBundleQueueAuto q(BundleLoader::CallerKey(this), nullptr);
    ASSERT_TRUE(q.Add("earth"));
    // No frame is stepped after this, so the registry is destroyed while the package is still on
    // its way.
    q.Load();
    // Destroys the object that carries the registry at once, and the registry with it. The
    // fixture's pointer is cleared because it would dangle.
    Plat::Object::DestroyImmediate(&registry->sceneObject());
    registry = nullptr;
    // Each of these calls would reach the registry's entries if the queue still held them. Having
    // forgotten them, it answers like an empty queue: finished, nothing failed, no textures.
    q.Unload();
    q.ClearOnLoad();
    q.Load();
    EXPECT_TRUE(q.IsFinished());
    EXPECT_EQ(q.GetFailedCount(), 0);
    EXPECT_EQ(q.GetTex1("earth", "cld"), nullptr);
    EXPECT_FALSE(q.HasLoaders());
}

TEST_F(BodyQueueTest, AQualityChangeKeepsTheOldMapsUntilTheNewPackageIsLoaded)
{
    int calls = 0;
    BodyBundleLoader::BodyBundleQueueAuto q(BundleLoader::CallerKey(this), [&] { ++calls; });
    ASSERT_TRUE(q.Add("earth"));
    q.Load();
    StepUntil([&] { return FaceResolution(q) == 1024; });
    ASSERT_EQ(FaceResolution(q), 1024);
    // Remembered so that the old package's loader can be followed after the queue has moved on to
    // 256.
    BundleLoader::Loader* big = registry->GetBodyBundle("earth", 1024, false)->loader;

    // The automatic choice is switched off first, so that the type set next decides. Mid leads to
    // the 256 package here.
    quality->auto_.v(false);
    quality->type.v(TextureQuality::Type::Mid);
    EXPECT_EQ(FaceResolution(q), 1024);  // still shown while 256 loads
    EXPECT_TRUE(big->loaded());
    const int before = calls;
    StepUntil([&] { return FaceResolution(q) == 256; });
    EXPECT_EQ(FaceResolution(q), 256);
    EXPECT_GT(calls, before);
    // Either waiting state will do: the queue has let go of the 1024 package, but its release is
    // not due yet.
    EXPECT_TRUE(big->status == Status::ClearPending || big->status == Status::ClearPendingSafe);
    // 1.2 s is past the one-second wait, so the package is now gone.
    host.StepSeconds(1.2);
    EXPECT_EQ(big->status, Status::None);

    q.Unload();
    // With the queue's own hold given up, the 256 package goes the same way, and the queue no
    // longer hands out its textures.
    host.StepSeconds(1.2);
    EXPECT_EQ(registry->GetBodyBundle("earth", 256, false)->loader->status, Status::None);
    EXPECT_EQ(q.GetTex6("earth", Tex6Type::Diffuse), nullptr);
}

}  // namespace
