/*
 * Checks the content code from address mapping up to pictures on screen, with a fake web and a
 * data folder supplied by the test host. Loads finish over several frames, so tests step the host,
 * and where no loader component exists also the source, until an item stops loading or a limit is
 * reached. The cache tests use a source that is completed by hand, which lets them set each load
 * state exactly. Later tests cover textures sent in bands, Messier sheets, the quality setting and
 * the texture tools.
 */
#include "platform/storage/DataFolder.h"
#include "platform/canvas/Image.h"
#include "platform/core/SceneObject.h"
#include "startup/content/CaelixBundles.h"
#include "startup/content/CaelixTextureExternal.h"
#include "startup/content/Messier.h"
#include "startup/content/ContentLoaders.h"
#include "startup/content/TextureQuality.h"
#include "startup/content/TextureTools.h"
#include "startup/content/tests/ContentTestKit.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/QualitySettings.h"
#include "platform/storage/PackageCache.h"
#include "platform/storage/PlayerPrefs.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <thread>

namespace {

using Caelix::CaelixBundles;
using namespace ContentTestKit;

// ---------------------------------------------------------------- addresses

TEST(CaelixBundles, AddressesAndRelativePathsMapBothWays)
{
    Plat::Testing::TestHost host;
    const std::string a = CaelixBundles::GetPath("Models/iss_android.bundle", CaelixBundles::Source::PersistentData);
    // The slash in front is optional: both spellings must give one path, or the same package could
    // be looked up under two names.
    EXPECT_EQ(a, CaelixBundles::GetPath("/Models/iss_android.bundle", CaelixBundles::Source::PersistentData));
    const std::string cloud = CaelixBundles::CloudURL() + "/Models/iss_android.bundle";
    // The round trip goes from cloud address to local path and from there to the relative path,
    // which comes back with its leading slash.
    const std::string local = CaelixBundles::GetPathFromURL(cloud, CaelixBundles::Source::PersistentData);
    EXPECT_EQ(local, a);
    EXPECT_EQ(CaelixBundles::GetLocalPathFromURL(local), "/Models/iss_android.bundle");
    EXPECT_EQ(CaelixBundles::HomepageURL(), CaelixBundles::HomepageURLBase());
    EXPECT_EQ(*Caelix::CaelixTextures::GetURL(Caelix::CaelixTextures::Protoform::Messier_1_64),
              CaelixBundles::HomepageURL() + "/resources/Textures/messier_1-64.jpg");

    Plat::Testing::LogCapture log;
    // An address that can't be mapped comes back unchanged, with an error in the log. The return
    // value alone therefore doesn't show success, and callers need SafeRelativePath before they
    // use it as a file path.
    EXPECT_EQ(CaelixBundles::GetLocalPathFromURL("https://elsewhere.example/x.bundle"),
              "https://elsewhere.example/x.bundle");
    EXPECT_TRUE(
        log.Contains(Plat::LogLevel::Error,
                     "could not retrieve local path of asset bundle from url[https://elsewhere.example/x.bundle]"));
    // 42 is cast to a value the enum doesn't name; the lookup has to give an empty result for it.
    EXPECT_FALSE(CaelixBundles::GetPathLocal(static_cast<CaelixBundles::Protoform>(42)));
}

TEST(CaelixBundles, AddressesOnOtherHostsNeverMapOntoPackageFiles)
{
    Plat::Testing::TestHost host;
    const std::string cloud = CaelixBundles::CloudURL();
    // Skips the three characters of "://" to get the bare host, so that the last address below can
    // put another scheme in front of the same server.
    const std::string host_ = cloud.substr(cloud.find("://") + 3);
    // The content server's address inside another address's path, query or
    // fragment, or glued onto its host, is not that server.
    for (const std::string& address : {"https://elsewhere.example/" + cloud + "/Models/iss_android.bundle",
                                       "https://elsewhere.example/x.bundle?u=" + cloud + "/Models/iss_android.bundle",
                                       "https://elsewhere.example/x.bundle#" + cloud + "/Models/iss_android.bundle",
                                       cloud + ".elsewhere.example/Models/iss_android.bundle",
                                       cloud + "@elsewhere.example/Models/iss_android.bundle",
                                       CaelixBundles::CloudURLBase() + ".elsewhere.example" +
                                           CaelixBundles::CloudURLPath + "/Models/iss_android.bundle",
                                       "ftp://" + host_ + "/Models/iss_android.bundle"}) {
        // A capture made anew for each address keeps a message about an earlier one from
        // satisfying this round's check.
        Plat::Testing::LogCapture log;
        EXPECT_EQ(CaelixBundles::GetLocalPathFromURL(address), address);
        // The unchanged address still holds "//", which makes an empty path segment, and so it is
        // refused as a relative path.
        EXPECT_FALSE(CaelixBundles::SafeRelativePath(CaelixBundles::GetLocalPathFromURL(address))) << address;
        EXPECT_TRUE(log.Contains(Plat::LogLevel::Error,
                                 "could not retrieve local path of asset bundle from url[" + address + "]"))
            << address;
    }
    // The server's own address maps, its query and fragment stripped, the
    // scheme and host in any case.
    EXPECT_EQ(CaelixBundles::GetLocalPathFromURL(cloud + "/Models/iss_android.bundle?v=2#top"),
              "/Models/iss_android.bundle");
    // Only the scheme and host are put in capitals: the loop ends at the first slash after "://",
    // or at the end of the text if there is none. The cast to unsigned char is needed because
    // toupper is undefined for negative values.
    std::string upper = cloud;
    for (std::size_t i = 0; i < cloud.find('/', cloud.find("://") + 3) && i < upper.size(); ++i)
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
    EXPECT_EQ(CaelixBundles::GetLocalPathFromURL(upper + "/Models/iss_android.bundle"), "/Models/iss_android.bundle");
}

TEST(CaelixBundles, HostileRelativePathsNeverBecomeFilePaths)
{
    struct Case {
        const char* path;
        const char* safe;  // nullptr: refused
    } cases[] = {
        {"/Models/iss_android.bundle?x=1#frag", "Models/iss_android.bundle"},
        {"Bodies/linux_earth%5F128.bundle", "Bodies/linux_earth_128.bundle"},
        // Font package names hold a space.
        {"/Fonts/linux_simhei sdf.bundle", "Fonts/linux_simhei sdf.bundle"},
        {"/Fonts/linux_simhei%20sdf.bundle", "Fonts/linux_simhei sdf.bundle"},
        {"/a/\tb", nullptr},
        {"/a/../b", nullptr},
        {"/a/%2e%2e/b", nullptr},
        {"/a/./b", nullptr},
        {"/a//b", nullptr},
        {"", nullptr},
        {"/", nullptr},
        {"/a/b%2F..%2F..%2Fetc", nullptr},
        {"/a\\b", nullptr},
        {"/a%00b", nullptr},
        {"/a%zz", nullptr},
        {"/caf\xc3\xa9.png", nullptr},
        {"/a%252e%252e/b", nullptr},  // decoded once: the "%" left is refused
    };
    // The checks have to act on decoded text: "%5F" becomes "_" and passes, while "%2e%2e" becomes
    // ".." and is refused just like the plain form. An accepted path loses its leading slash,
    // query and fragment, so it can be joined to a folder.
    for (const Case& c : cases) {
        const auto got = CaelixBundles::SafeRelativePath(c.path);
        if (c.safe) {
            // Stops the test here if the result is empty, since the next line dereferences it.
            ASSERT_TRUE(got) << c.path;
            EXPECT_EQ(*got, c.safe) << c.path;
        } else {
            EXPECT_FALSE(got) << c.path;
        }
    }
}

TEST(CaelixBundles, LocalLookupPrefersThePackedCopy)
{
    Plat::Testing::TestHost host;
    PackedRoot packed;
    const auto p = CaelixBundles::Protoform::ISS;
    // With no copy on disk the cloud address is the answer. The steps below add a copy in the data
    // folder and then a packed one, and the answer must move each time.
    EXPECT_EQ(CaelixBundles::GetPathCloudOrLocal(p), CaelixBundles::GetPath(p, CaelixBundles::Source::Cloud));
    EXPECT_FALSE(CaelixBundles::CheckIfLocalFileExists(p));
    WriteFile(Plat::DataFolder::Path() / "Models/iss_android.bundle", Package({"a"}));
    EXPECT_TRUE(CaelixBundles::CheckIfLocalFileExists(p));
    EXPECT_EQ(CaelixBundles::GetPathCloudOrLocal(p), CaelixBundles::GetPath(p, CaelixBundles::Source::PersistentData));
    WriteFile(packed.path() / "Models/iss_android.bundle", Package({"a"}));
    // Both copies exist by now, so this shows the order of preference and not just that the packed
    // copy is found.
    EXPECT_EQ(CaelixBundles::GetPathCloudOrLocal(p), CaelixBundles::GetPath(p, CaelixBundles::Source::StreamingAssets));
}

// ---------------------------------------------------------------- cache

struct ManualSource : Brisko::ICacheSource<int> {
    // Stands in for a real source: it records the items it is asked to load and leaves them
    // loading. A test completes a load by setting the item's flags itself.
    std::vector<std::shared_ptr<Brisko::CacheItem<int>>> started;
    int unloads = 0;
    void LoadItem(const std::shared_ptr<Brisko::CacheItem<int>>& item) override
    {
        // Marking the item is the source's task. A test can thus tell an item that was handed over
        // from one the cache merely holds.
        item->loading = true;
        started.push_back(item);
    }
    void UnloadItem(Brisko::CacheItem<int>&) override { ++unloads; }
};

TEST(BriskoCache, CallersShareOneItemAndTheLastReleasePoolsIt)
{
    Brisko::Cache<int> cache;
    ManualSource src;
    cache.SetSource(&src);
    // Callers are told apart by address; the values of these ints are never used.
    int a = 0, b = 0;
    EXPECT_TRUE(cache.ready());
    // An empty cache counts as finished, with progress 1, so a progress bar doesn't wait for
    // nothing.
    EXPECT_FLOAT_EQ(cache.GetProgress(), 1.0f);
    auto i1 = cache.LoadItem("u", &a);
    auto i2 = cache.LoadItem("u", &b);
    // A repeated request by the same caller adds neither a second entry nor a second load: three
    // calls leave two callers and one start.
    cache.LoadItem("u", &a);
    EXPECT_EQ(i1, i2);
    EXPECT_EQ(i1->callersList.size(), 2u);
    EXPECT_EQ(src.started.size(), 1u);
    EXPECT_EQ(cache.GetItem("u", &b), i1);
    int c = 0;
    // GetItem with a caller finds the item only if that caller has asked for it. Without a caller,
    // as further down, it finds the item for whoever holds it.
    EXPECT_EQ(cache.GetItem("u", &c), nullptr);
    // The load must be over before the last release, because an item that is still loading is not
    // put in the pool.
    i1->loading = false;
    i1->ready = true;
    cache.UnloadItem("u", &a);
    EXPECT_NE(cache.GetItem("u"), nullptr);
    cache.UnloadItem("u", &b);
    EXPECT_EQ(cache.GetItem("u"), nullptr);
    EXPECT_EQ(cache.PoolSize(), 1u);
    EXPECT_TRUE(i1->url.empty());
    // The pooled item serves the next address.
    EXPECT_EQ(cache.LoadItem("v", &a), i1);
}

TEST(BriskoCache, GateHoldsLoadsUntilReloadAndFailedItemsRetry)
{
    Brisko::Cache<int> cache;
    ManualSource src;
    cache.SetSource(&src);
    bool allow = false;
    // The gate is asked when a load is about to start. It captures `allow` by reference, so the
    // test can open it later without adding another prompt.
    cache.onLoadPrompt.push_back([&] { return allow; });
    int a = 0;
    auto item = cache.LoadItem("u", &a);
    // The closed gate doesn't refuse the request: the item exists and holds its caller, but the
    // source hasn't been given it.
    EXPECT_FALSE(item->loading);
    EXPECT_TRUE(src.started.empty());
    cache.ReloadPending();
    // ReloadPending asks the gate again, so with the gate still closed it starts nothing.
    EXPECT_TRUE(src.started.empty());
    allow = true;
    cache.ReloadPending();
    ASSERT_EQ(src.started.size(), 1u);
    // Plays a failed download by hand. The network flag chooses the prefix of the cache's message,
    // so "down" is reported as "Network Error: down".
    item->loading = false;
    item->isError = item->isNetworkError = true;
    item->error = "down";
    EXPECT_EQ(*cache.error(), "Network Error: down");
    // Asking again for a failed item is the way to retry: the error is cleared and the source is
    // started a second time.
    cache.LoadItem("u", &a);
    EXPECT_FALSE(item->isError);
    EXPECT_EQ(src.started.size(), 2u);
}

TEST(BriskoCache, QueueReportsFailuresAsMinusOneWhileTheCacheCountsTheRest)
{
    Brisko::Cache<int> cache;
    ManualSource src;
    cache.SetSource(&src);
    Brisko::CacheQueue<int> q(&cache, {"a", "b"});
    // A queue that has not been loaded yet counts as ready, and Unload may come before Load.
    EXPECT_TRUE(q.ready());
    q.Unload();
    q.Load();
    // The second Load is for the same addresses and adds no new start, so the source has seen two
    // items and not four.
    q.Load();
    EXPECT_EQ(src.started.size(), 2u);
    src.started[0]->loading = false;
    src.started[0]->ready = true;
    src.started[1]->loading = false;
    src.started[1]->isError = true;
    // One item is ready and one has failed. The queue turns any failure into -1, while the cache
    // reports the share that is ready, 1 of 2 or 0.5.
    EXPECT_FLOAT_EQ(q.GetProgress(), -1.0f);
    EXPECT_FLOAT_EQ(cache.GetProgress(), 0.5f);
    q.Unload();
    // Unloading releases the failed item as well as the ready one; otherwise it would stay in the
    // cache without a user.
    EXPECT_TRUE(cache.GetItems().empty());
}

TEST(BriskoCache, AnItemStillDownloadingIsNeverPooledForAnotherAddress)
{
    Brisko::Cache<int> cache;
    ManualSource src;
    cache.SetSource(&src);
    int a = 0;
    auto first = cache.LoadItem("a", &a);
    // The generation is noted before the clear and must differ after it, so that a load begun for
    // the old use can be told from the item's present one.
    const auto generation = first->generation;
    cache.ClearCache();
    EXPECT_NE(first->generation, generation);
    // `first` is still marked as loading. If it were pooled and given to "b", the late result for
    // "a" would land under the wrong address.
    auto second = cache.LoadItem("b", &a);
    EXPECT_NE(second, first);
}

// ---------------------------------------------------------------- package source

class PackageSourceTest : public ::testing::Test {
protected:
    // The host is declared first, so it is built before the other members and destroyed after
    // them; they work with its web and data folder.
    Plat::Testing::TestHost host;
    PackedRoot packed;
    Brisko::CacheAssetsBundle cache;
    Brisko::AssetBundlesSource source;
    Brisko::FileSizes sizes;
    // Only the address is used, as the identity of the one caller in these tests.
    int caller = 0;

    void SetUp() override
    {
        // The source and the cache share one size table, so an expected size set by a test is seen
        // by both.
        cache.SetSource(&source);
        source.sizes = &sizes;
        cache.sizes = &sizes;
    }
    std::string Url(const char* rel) { return CaelixBundles::CloudURL() + rel; }
    void Run(const std::shared_ptr<Brisko::CacheItem<Brisko::PackagePtr>>& item)
    {
        // Worker threads open packages between frames; bounded by wall time.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // No loader component drives the source in this fixture, so the loop updates it after each
        // host step. When the time runs out the item is simply still loading, and the caller's own
        // check fails instead of the test hanging.
        while (item->loading && std::chrono::steady_clock::now() < end) {
            host.Step();
            source.Update();
            // Leaves the worker threads some time, as the loop would otherwise spin through frames
            // while a package is being opened.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    std::filesystem::path Saved(const char* rel) { return Plat::DataFolder::Path() / rel; }
};

TEST_F(PackageSourceTest, ADownloadIsSavedAndThenFoundLocally)
{
    const std::string url = Url("/Bodies/linux_earth_128.bundle");
    host.web().Add(url, Plat::FakeReply::Body(200, AsText(Package({"dif_128_0"}))));
    auto item = cache.LoadItem(url, &caller);
    // The item is marked as loading as soon as LoadItem returns, before any frame has run; Run
    // depends on this, as its loop would otherwise end at once.
    EXPECT_TRUE(item->loading);
    Run(item);
    ASSERT_TRUE(item->ready) << item->error;
    ASSERT_NE(item->item, nullptr);
    EXPECT_EQ(item->item->assets()[0].name, "dif_128_0");
    // The saved file keeps the address's path below the server, here
    // Bodies/linux_earth_128.bundle, and that is how a later load finds it.
    EXPECT_TRUE(std::filesystem::exists(Saved("Bodies/linux_earth_128.bundle")));
    EXPECT_TRUE(Brisko::AssetBundlesSource::IsCached(url));

    // A new cache finds the copy without the web.
    host.web().Remove(url);
    // A separate cache has no item in memory, and the reply is gone from the web, so the second
    // load can succeed only from the saved file.
    Brisko::CacheAssetsBundle again;
    again.SetSource(&source);
    auto second = again.LoadItem(url, &caller);
    Run(second);
    EXPECT_TRUE(second->ready) << second->error;
}

TEST_F(PackageSourceTest, ACorruptDownloadIsRefusedAndRemoved)
{
    const std::string url = Url("/Bodies/linux_mars_128.bundle");
    // The reply succeeds as a request and opens with the bytes of a zip header, but no package
    // follows. The failure shows up only when the content is opened.
    host.web().Add(url, Plat::FakeReply::Body(200, "PK\x03\x04 garbage"));
    int errors = 0;
    cache.onLoadError.Add([&](Brisko::CacheItem<Brisko::PackagePtr>&) { ++errors; });
    auto item = cache.LoadItem(url, &caller);
    Run(item);
    EXPECT_TRUE(item->isError);
    EXPECT_EQ(item->error, "Local Loading Error Or No Asset Bundle Found In Request");
    EXPECT_EQ(errors, 1);
    // The file must not stay: a later load looks for a local copy first and would meet the same
    // bad data again.
    EXPECT_FALSE(std::filesystem::exists(Saved("Bodies/linux_mars_128.bundle")));
}

TEST_F(PackageSourceTest, FailedOrMismatchedDownloadsLeaveNothingBehind)
{
    Plat::Testing::LogCapture log;
    const std::string cut = Url("/Bodies/linux_moon_128.bundle");
    // Four failures follow one after another: a broken connection, an HTTP status, a wrong size
    // and a refused path. They share the cache but use different addresses, so no result hides
    // another.
    host.web().Add(cut, Plat::FakeReply::Failure("Connection reset", 2));
    auto a = cache.LoadItem(cut, &caller);
    Run(a);
    EXPECT_TRUE(a->isError);
    EXPECT_TRUE(a->isNetworkError);
    // The whole log line is compared, with both flags written as True or False and the address
    // included, so a change of its wording shows up here.
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Error,
                             "AssetBundlesSource - Loading Error : isNetworkError[True] isHttpError[False] "
                             "error[Connection reset] url[" +
                                 cut + "] funct[ByteDownload]"));

    const std::string missing = Url("/Bodies/linux_io_128.bundle");
    host.web().Add(missing, Plat::FakeReply::Body(404, "nope"));
    auto b = cache.LoadItem(missing, &caller);
    Run(b);
    // A reply with status 404 arrived, so this is an HTTP error, while the broken connection above
    // was a network error.
    EXPECT_TRUE(b->isHttpError);

    const std::string sized = Url("/Bodies/linux_europa_128.bundle");
    // The table expects 5 bytes, fewer than a package takes, so the download is refused although
    // its content is valid.
    sizes.SetExpected("linux_europa_128.bundle", {5, std::nullopt});
    host.web().Add(sized, Plat::FakeReply::Body(200, AsText(Package({"x"}))));
    auto c = cache.LoadItem(sized, &caller);
    Run(c);
    EXPECT_EQ(c->error, "Download size mismatch");

    // Decoded, the path climbs two folders, from Bodies out of the data folder. The reply would
    // succeed, so the refusal must come from the path alone.
    const std::string hostile = Url("/Bodies/%2e%2e/%2e%2e/evil.bundle");
    host.web().Add(hostile, Plat::FakeReply::Body(200, AsText(Package({"x"}))));
    auto d = cache.LoadItem(hostile, &caller);
    Run(d);
    EXPECT_EQ(d->error, "Download path refused");

    std::size_t files = 0;
    // The iterator throws for a folder that isn't there, hence the check first. It counts every
    // entry below Bodies, so partly written files and left-over folders would show as well.
    if (std::filesystem::exists(Saved("Bodies")))
        for ([[maybe_unused]] const auto& e : std::filesystem::recursive_directory_iterator(Saved("Bodies"))) ++files;
    EXPECT_EQ(files, 0u);
}

TEST_F(PackageSourceTest, APackedCopyIsUsedWithoutContentWhenAskedOnlyForPresence)
{
    WriteFile(packed.path() / "Skybox/skyboxmilkywaynasa_android.bundle", Package({"sky"}));
    // With this switch off the source only finds out whether the package is there and doesn't open
    // it.
    source.createItemOnLoad = false;
    auto item = cache.LoadItem(
        CaelixBundles::GetPath(CaelixBundles::Protoform::SkyboxMilkyWayNASA, CaelixBundles::Source::Cloud), &caller);
    // There is no Run here: the packed copy makes the item ready within LoadItem itself. `ready`
    // doesn't promise content in this mode, so users have to check `item` for null.
    EXPECT_TRUE(item->ready);
    EXPECT_FALSE(item->loading);
    EXPECT_EQ(item->item, nullptr);
}

TEST_F(PackageSourceTest, ClearingTheCacheDuringADownloadDropsItsResult)
{
    const std::string url = Url("/Bodies/linux_titan_128.bundle");
    host.web().Add(url, Plat::FakeReply::Body(200, AsText(Package({"x"})), 3));
    auto item = cache.LoadItem(url, &caller);
    // The cache is cleared before any frame has run, so the reply is still on its way.
    cache.ClearCache();
    // The first item is still waiting for its download and can't be reused, so the new address
    // gets another object.
    auto other = cache.LoadItem(Url("/Bodies/other.bundle"), &caller);
    EXPECT_NE(other, item);
    // Gives the old reply time to arrive. It must not fill the cleared item, which has no address
    // any more.
    for (int i = 0; i < 10; ++i) {
        host.Step();
        source.Update();
    }
    EXPECT_EQ(item->item, nullptr);
    EXPECT_TRUE(item->url.empty());
}

TEST_F(PackageSourceTest, TextureDownloadsAreDecodedAndSaved)
{
    Brisko::CacheTexture tcache;
    Brisko::TexturesSource tsource;
    tcache.SetSource(&tsource);
    const std::string url = *Caelix::CaelixTextures::GetURL(Caelix::CaelixTextures::Protoform::Messier_1_64);
    host.web().Add(url, Plat::FakeReply::Body(200, AsText(Png(4))));
    auto item = tcache.LoadItem(url, &caller);
    // Bounded by frames and not by time; a load that never ends fails at the ready check below.
    for (int i = 0; i < 20 && item->loading; ++i) {
        host.Step();
        tsource.Update();
    }
    ASSERT_TRUE(item->ready) << item->error;
    ASSERT_NE(item->item, nullptr);
    // The texture takes the last part of its address as its name, while the saved file keeps the
    // whole path below the server.
    EXPECT_EQ(item->item->name(), "messier_1-64.jpg");
    EXPECT_EQ(item->item->width(), 4);
    EXPECT_TRUE(std::filesystem::exists(Saved("resources/Textures/messier_1-64.jpg")));
}

TEST_F(PackageSourceTest, ATextureLoadWaitsFrameByFrameUntilThePackageCacheIsReady)
{
    Brisko::CacheTexture tcache;
    Brisko::TexturesSource tsource;
    tcache.SetSource(&tsource);
    const std::string url = *Caelix::CaelixTextures::GetURL(Caelix::CaelixTextures::Protoform::Messier_1_64);
    host.web().Add(url, Plat::FakeReply::Body(200, AsText(Png(4))));
    // A data folder that cannot be made (below a file): the package cache
    // has no root and cannot answer.
    WriteFile(host.dataFolder() / "blocked", {1});
    Plat::Testing::LogCapture log;
    // A folder can't be created below a plain file, so this override leaves the package cache
    // without a root.
    Plat::DataFolder::SetOverride(host.dataFolder() / "blocked" / "data");
    EXPECT_FALSE(Plat::PackageCache::ready());
    auto item = tcache.LoadItem(url, &caller);
    for (int i = 0; i < 5; ++i) {
        host.Step();
        tsource.Update();
    }
    // The item counts as loading while it waits, so callers see a load under way and neither an
    // error nor a finished picture.
    EXPECT_TRUE(item->loading);
    EXPECT_FALSE(item->ready);
    EXPECT_TRUE(host.web().requestedUrls().empty()) << "nothing is asked before the cache is ready";
    // Once the folder is usable the waiting load goes on by itself; LoadItem isn't called again.
    Plat::DataFolder::SetOverride(host.dataFolder());
    EXPECT_TRUE(Plat::PackageCache::ready());
    for (int i = 0; i < 20 && item->loading; ++i) {
        host.Step();
        tsource.Update();
    }
    EXPECT_TRUE(item->ready) << item->error;
    // Exactly one request: the frames spent waiting must not have queued further ones.
    EXPECT_EQ(host.web().requestedUrls().size(), 1u);
}

TEST_F(PackageSourceTest, ThePackageCacheCountsAsCachedForPackagesButNotForTextures)
{
    host.CreatePath("Loaders")->AddComponent<Brisko::AssetBundlesLoader>();
    host.CreatePath("Loaders")->AddComponent<Brisko::TexturesLoader>();
    const std::string url = Url("/Bodies/linux_venus_128.bundle");
    EXPECT_FALSE(Brisko::AssetBundlesSource::IsCached(url));
    EXPECT_FALSE(Brisko::CacheAssetsBundle::IsCachedInMemory(url));
    const std::filesystem::path root = Plat::PackageCache::Root();
    ASSERT_FALSE(root.empty());
    // The package cache finds files by name alone, so the file lies directly in its root without
    // the address's Bodies folder.
    WriteFile(root / "linux_venus_128.bundle", Package({"dif_128_0"}));
    EXPECT_TRUE(Brisko::CacheAssetsBundle::IsCachedInMemory(url));
    EXPECT_TRUE(Brisko::AssetBundlesSource::IsCached(url));
    EXPECT_FALSE(Brisko::TexturesSource::IsCached(url)) << "textures only count local copies";
    // Any version: a folder of the file's name with something in it.
    std::filesystem::create_directories(root / "linux_mars_128.bundle");
    // An empty folder with the package's name holds no version and must not count; the file
    // written next, in a version folder below it, makes the difference.
    EXPECT_FALSE(Brisko::AssetBundlesSource::IsCached(Url("/Bodies/linux_mars_128.bundle")));
    WriteFile(root / "linux_mars_128.bundle" / "2" / "linux_mars_128.bundle", Package({"x"}));
    EXPECT_TRUE(Brisko::AssetBundlesSource::IsCached(Url("/Bodies/linux_mars_128.bundle")));
    // None of these can be a plain file name: empty text, the folder itself, its parent and a name
    // with a backslash. Looking them up could otherwise match a folder that is no package.
    for (const char* bad : {"", ".", "..", "a\\b"}) EXPECT_FALSE(Plat::PackageCache::HoldsAnyVersion(bad)) << bad;

    Brisko::AssetBundlesQueue packages({url});
    EXPECT_TRUE(packages.IsCached());
    // False means that no load was started, and the queue counts as ready although it holds no
    // loaded content.
    EXPECT_FALSE(packages.LoadIfNotCached());
    EXPECT_TRUE(packages.ready());
    Brisko::TexturesQueue textures({url});
    EXPECT_FALSE(textures.IsCached());
}

TEST_F(PackageSourceTest, TheFirstNodeTreeBuildsAndGoesWithThePackageWhenAllObjectsUnload)
{
    Plat::Testing::LogCapture log;
    Brisko::CacheItem<Brisko::PackagePtr> empty;
    // An item without a package gives null and a logged error instead of a crash, so callers have
    // to check the result.
    EXPECT_EQ(Brisko::AssetBundlesSource::CreateFirstSceneNode(empty), nullptr);
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Error,
                             "error - trying to create scenenode from assetBundle item that is empty"));

    Plat::ContentPackageWriter tree;
    const std::string json = R"({"name": "Station", "children": [{"name": "Panel"}]})";
    // The order of the two Add calls matters: only the first asset is built, so the description
    // must stand before the picture.
    tree.Add("station", Plat::PackageAssetType::Json, "station.json", {json.begin(), json.end()});
    tree.Add("dif", Plat::PackageAssetType::Texture, "dif.png", Png());
    WriteFile(packed.path() / "Models/station.bundle", tree.ToBytes());
    WriteFile(packed.path() / "Models/pictures.bundle", Package({"dif"}));
    // Loads a package to the end and returns its item, still held by `caller`; the test has to
    // release it itself.
    auto load = [&](const char* rel) {
        auto item = cache.LoadItem(Url(rel), &caller);
        Run(item);
        EXPECT_TRUE(item->ready) << item->error;
        return item;
    };

    // A package whose first asset is a picture builds nothing.
    auto pictures = load("/Models/pictures.bundle");
    // The package opens without trouble, but its first asset is a picture. The result is null and
    // the reason is logged once.
    EXPECT_EQ(Brisko::AssetBundlesSource::CreateFirstSceneNode(*pictures), nullptr);
    EXPECT_EQ(log.CountContaining("not a node tree"), 1u) << log.Dump();

    struct Case {
        bool unloadObjects;
        bool survives;
    };
    // The switch decides what becomes of objects built from a package when it is unloaded: if true
    // they go with it, if false they stay in the scene.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.unloadObjects);
        source.alwaysUnloadAllLoadedObjects = c.unloadObjects;
        auto item = load("/Models/station.bundle");
        // The Ref turns null when its object is destroyed, which lets the test ask after the
        // unload whether the object survived; a raw pointer would dangle.
        Plat::Ref<Plat::SceneObject> made = Brisko::AssetBundlesSource::CreateFirstSceneNode(*item);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->name, "Station");
        EXPECT_EQ(made->parent(), nullptr);
        EXPECT_NE(made->Find("Panel"), nullptr);
        cache.UnloadItem(item.get(), &caller);
        // The checks follow a frame after the release, so that the unload has taken effect.
        host.Step();
        EXPECT_EQ(item->item, nullptr);
        EXPECT_EQ(static_cast<bool>(made), c.survives);
        // A surviving object belongs to nobody once its package is gone, so the test destroys it
        // itself.
        if (made) Plat::Object::DestroyImmediate(made.get());
    }
}

TEST_F(PackageSourceTest, LoadersForwardTheGateTheErrorEventAndTheState)
{
    // The loaders are components and are updated by the host's frames, so this test steps only the
    // host and never a source.
    auto* packages = host.CreatePath("Loaders")->AddComponent<Brisko::AssetBundlesLoader>();
    auto* textures = host.CreatePath("Loaders")->AddComponent<Brisko::TexturesLoader>();
    const std::string bundle = Url("/Bodies/linux_pluto_128.bundle");
    const std::string picture = *Caelix::CaelixTextures::GetURL(Caelix::CaelixTextures::Protoform::Messier_65_110);
    host.web().Add(bundle, Plat::FakeReply::Body(404, "nope"));
    host.web().Add(picture, Plat::FakeReply::Failure("Connection reset", 2));
    bool allow = false;
    int bundleErrors = 0, pictureErrors = 0;
    // Both gates read the same flag by reference; opening it once lets both loaders go on.
    packages->onLoadPrompt().push_back([&] { return allow; });
    textures->onLoadPrompt().push_back([&] { return allow; });
    packages->onLoadError().Add([&](Brisko::CacheItem<Brisko::PackagePtr>&) { ++bundleErrors; });
    textures->onLoadError().Add([&](Brisko::CacheItem<Caelix::ContentTexturePtr>&) { ++pictureErrors; });
    Plat::Testing::LogCapture log;
    auto b = packages->LoadItem(bundle, &caller);
    auto t = textures->LoadItem(picture, &caller);
    host.Step(3);
    // With the gate closed a loader is neither loading nor ready: the items wait, and the frames
    // in between must not start them.
    EXPECT_FALSE(packages->loading());
    EXPECT_FALSE(packages->ready());
    EXPECT_FALSE(textures->loading());
    EXPECT_FALSE(textures->ready());
    allow = true;
    packages->ReloadPending();
    textures->ReloadPending();
    EXPECT_TRUE(packages->loading());
    EXPECT_TRUE(textures->loading());
    for (int i = 0; i < 30 && (packages->loading() || textures->loading()); ++i) host.Step();
    EXPECT_TRUE(packages->isError());
    EXPECT_TRUE(packages->isHttpError());
    EXPECT_FALSE(packages->isNetworkError());
    ASSERT_TRUE(packages->error());
    // rfind with position 0 tests for a prefix, so the words after "Http Error: " may vary.
    EXPECT_EQ(packages->error()->rfind("Http Error: ", 0), 0u) << *packages->error();
    EXPECT_TRUE(textures->isError());
    EXPECT_TRUE(textures->isNetworkError());
    EXPECT_EQ(*textures->error(), "Network Error: Connection reset");
    // One event for each failed load, although the item stays in its error state over further
    // frames.
    EXPECT_EQ(bundleErrors, 1);
    EXPECT_EQ(pictureErrors, 1);
    // Released through the loader by item.
    textures->AbortLoad(*t);
    textures->UnloadItem(t.get(), &caller);
    EXPECT_EQ(textures->GetItem(picture), nullptr);
    // With the failed item released the loader is empty, and an empty loader counts as ready
    // again.
    EXPECT_TRUE(textures->ready());
    packages->UnloadItem(b.get(), &caller);
    EXPECT_TRUE(packages->ready());
}

TEST_F(PackageSourceTest, ExternalTextureStaysClearUntilItsWebImageArrivesAndAFailureLeavesItClear)
{
    host.CreatePath("Textures")->AddComponent<Brisko::TexturesLoader>();
    using P = Caelix::CaelixTextures::Protoform;
    host.web().Add(*Caelix::CaelixTextures::GetURL(P::Messier_1_64), Plat::FakeReply::Body(200, AsText(Png(4))));
    host.web().Add(*Caelix::CaelixTextures::GetURL(P::Messier_65_110), Plat::FakeReply::Body(404, "nope"));
    // The colour is set before the component is added, because the component hides the image at
    // once and must remember the alpha of 0.8 to restore. The protoform is set only afterwards, so
    // the address may not be read while the component is being added.
    auto make = [&](const char* name, P protoform) {
        Plat::SceneObject* o = host.CreatePath(name);
        auto* image = o->AddComponent<Plat::Image>();
        image->color(Plat::Color(0.5f, 0.6f, 0.7f, 0.8f));
        auto* external = o->AddComponent<Caelix::CaelixTextureExternal>();
        external->protoform = protoform;
        return std::pair{image, external};
    };
    Plat::Testing::LogCapture log;
    auto [good, goodExternal] = make("Good", P::Messier_1_64);
    auto [bad, badExternal] = make("Bad", P::Messier_65_110);
    // No frame has run yet, so the image is already hidden before it could be drawn. Only alpha
    // changes; the red of 0.5 is kept.
    EXPECT_FLOAT_EQ(good->color().a, 0.0f) << "transparent while it waits";
    EXPECT_FLOAT_EQ(good->color().r, 0.5f);
    // `loaded` means that the attempt is over, for the failed picture too; otherwise this loop
    // would run to its limit.
    for (int i = 0; i < 30 && !(goodExternal->loaded && badExternal->loaded); ++i) host.Step();
    ASSERT_TRUE(goodExternal->loaded);
    EXPECT_TRUE(good->sprite().valid());
    EXPECT_EQ(good->sprite().textureWidth, 4);
    EXPECT_FLOAT_EQ(good->color().a, 0.8f);
    ASSERT_TRUE(badExternal->loaded);
    EXPECT_FALSE(bad->sprite().valid());
    EXPECT_FLOAT_EQ(bad->color().a, 0.0f) << "a failed image stays clear";
    // Ten more frames give a retry the chance to show itself before the requests are counted.
    host.Step(10);
    const auto& asked = host.web().requestedUrls();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), *Caelix::CaelixTextures::GetURL(P::Messier_65_110)), 1)
        << "never retried";
}

TEST_F(PackageSourceTest, ExternalTextureMadeBeforeTheTextureLoaderLoadsOnceTheLoaderIsThere)
{
    using P = Caelix::CaelixTextures::Protoform;
    host.web().Add(*Caelix::CaelixTextures::GetURL(P::Messier_1_64), Plat::FakeReply::Body(200, AsText(Png(4))));
    Plat::SceneObject* o = host.CreatePath("Picture");
    // No texture loader exists yet. The component must keep waiting and must not set `loaded`,
    // since that would end its attempts.
    auto* image = o->AddComponent<Plat::Image>();
    auto* external = o->AddComponent<Caelix::CaelixTextureExternal>();
    host.Step(5);
    EXPECT_FALSE(external->loaded) << "waits for a loader, not given up";
    host.CreatePath("Textures")->AddComponent<Brisko::TexturesLoader>();
    // The limit is wider than in the other tests, so the component needn't look for a loader in
    // each frame.
    for (int i = 0; i < 120 && !external->loaded; ++i) host.Step();
    ASSERT_TRUE(external->loaded);
    EXPECT_TRUE(image->sprite().valid());
}

TEST(ContentTexture, ASlicedTextureIsSentInBandsAndShownOnlyOnceComplete)
{
    Plat::Testing::TestHost host;
    Plat::PackageImage image;
    image.width = 1024;
    image.height = 200;
    image.rgba.resize(std::size_t{1024} * 200 * 4);
    // The bytes differ along the picture, so a band sent to the wrong rows would show in the
    // comparison below.
    for (std::size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<std::uint8_t>(i * 7 / 5);
    // The copy is needed because the image is moved into the texture, which drops its pixels once
    // they are sent.
    const std::vector<std::uint8_t> pixels = image.rgba;
    auto t = Caelix::ContentTexture::CreateSliced("dif_1024_0", std::move(image));
    EXPECT_FALSE(t->complete());
    EXPECT_FALSE(t->handle()) << "nothing draws with a half-sent picture";
    // The device texture is made at the start, although handle() hides it until the last band is
    // in.
    EXPECT_EQ(host.gfx().liveTextures(), 1u);
    // 256 KiB bands: 64 rows of 1024 pixels; the last band holds the rest.
    int bands = 0;
    // A row takes 1024 * 4 = 4096 bytes, so 256 KiB hold 64 rows. The calls that return false end
    // at rows 64, 128 and 192; the fourth sends the last 8 and returns true. That is why `bands`
    // ends at 3 while the device counts 4 updates.
    while (!t->UploadNextSlice()) {
        ++bands;
        EXPECT_EQ(t->rowsSent(), 64 * bands);
        EXPECT_FALSE(t->handle());
    }
    EXPECT_EQ(bands, 3);
    ASSERT_TRUE(t->complete());
    const Plat::TextureHandle h = t->handle();
    ASSERT_TRUE(h);
    EXPECT_EQ(host.gfx().TextureRowUpdateCount(h), 4u);
    // 200 is not a power of two, so the smaller levels don't come with the bands and the device
    // makes them once at the end.
    EXPECT_EQ(host.gfx().TextureMipGenerationCount(h), 1u);
    ASSERT_NE(host.gfx().TextureLevel(h, 0), nullptr);
    EXPECT_EQ(*host.gfx().TextureLevel(h, 0), pixels);
    EXPECT_TRUE(host.gfx().FindTexture(h)->mipmaps);
    EXPECT_TRUE(t->pixels().rgba.empty()) << "the pixels go once sent";
    // Calling again after completion returns true and sends nothing, so a caller needn't stop at
    // the exact call.
    EXPECT_TRUE(t->UploadNextSlice());
    EXPECT_EQ(host.gfx().TextureRowUpdateCount(h), 4u);
    t.reset();
    EXPECT_EQ(host.gfx().liveTextures(), 0u);

    // Sides of powers of two: each band brings its rows of every level it
    // covers, the last band the smallest levels; the device makes none.
    Plat::PackageImage halves;
    halves.width = 1024;
    halves.height = 128;
    halves.rgba.resize(std::size_t{1024} * 128 * 4);
    for (std::size_t i = 0; i < halves.rgba.size(); i += 4) {
        // The first half of the buffer is red and the second blue. Two plain halves make the
        // expected value of the smaller levels easy to work out.
        const bool top = i >= halves.rgba.size() / 2;
        halves.rgba[i] = top ? 0 : 255;
        halves.rgba[i + 2] = top ? 255 : 0;
        halves.rgba[i + 3] = 255;
    }
    auto pot = Caelix::ContentTexture::CreateSliced("dif_1024_1", std::move(halves));
    // 128 rows make two bands of 64, so the second call completes the texture.
    EXPECT_FALSE(pot->UploadNextSlice());
    EXPECT_TRUE(pot->UploadNextSlice());
    const Plat::TextureHandle ph = pot->handle();
    ASSERT_TRUE(ph);
    EXPECT_EQ(host.gfx().TextureMipGenerationCount(ph), 0u);
    const auto* level1 = host.gfx().TextureLevel(ph, 1);  // 512 x 64
    ASSERT_NE(level1, nullptr);
    ASSERT_EQ(level1->size(), std::size_t{512} * 64 * 4);
    // Level 1 averages blocks of 2 x 2 pixels. The border between the colours lies at row 64,
    // between two blocks, so the first pixel stays pure red and the last pure blue.
    EXPECT_EQ((*level1)[0], 255);
    EXPECT_EQ((*level1)[2], 0);
    EXPECT_EQ((*level1)[level1->size() - 4], 0);
    EXPECT_EQ((*level1)[level1->size() - 2], 255);
    const auto* level10 = host.gfx().TextureLevel(ph, 10);  // 1 x 1: the mean of both halves
    ASSERT_NE(level10, nullptr);
    // Ten halvings bring 1024 down to 1. The colours meet when two rows become one: (255 + 0) / 2
    // = 127.5, rounded to 128, and later levels keep that value.
    EXPECT_EQ(*level10, (std::vector<std::uint8_t>{128, 0, 128, 255}));
    pot.reset();

    // Without a device the pixels stay and the texture is complete at once.
    Plat::GfxDevice* device = Plat::GfxDevice::SetCurrent(nullptr);
    Plat::PackageImage small;
    small.width = small.height = 2;
    small.rgba.assign(16, 9);
    auto kept = Caelix::ContentTexture::CreateSliced("small", std::move(small));
    EXPECT_TRUE(kept->complete());
    EXPECT_EQ(kept->pixels().rgba.size(), 16u);
    // The host's device is put back before the host is destroyed.
    Plat::GfxDevice::SetCurrent(device);
}

// A sheet of side x side pixels.
Caelix::ContentTexturePtr Sheet(int side)
{
    Plat::PackageImage image;
    image.width = image.height = side;
    image.rgba.assign(static_cast<std::size_t>(side) * side * 4, 255);
    return Caelix::ContentTexture::Create("sheet", std::move(image));
}

TEST(MessierSheets, CellsRunRowByRowFromTheTopAndEachNumberFindsItsSheet)
{
    Plat::Testing::TestHost host;
    using Caelix::ImageLoaders::Messier;
    std::vector<Plat::Sprite> images(Messier::Count);
    Messier::ProcessTextureToSprites(*Sheet(1024), 8, 8, images, 0, -1);
    EXPECT_FLOAT_EQ(images[0].textureRect.x, 0.0f) << "object 1: the top-left cell";
    // Sprite rectangles count y from the bottom while cells count from the top: with cells of 128
    // in a sheet of 1024, row 0 starts at 1024 - 128 = 896. Index 9 is row 1, column 1, so x is
    // 128 and y is 1024 - 256 = 768.
    EXPECT_FLOAT_EQ(images[0].textureRect.y, 896.0f);
    EXPECT_FLOAT_EQ(images[0].textureRect.width, 128.0f);
    EXPECT_FLOAT_EQ(images[9].textureRect.x, 128.0f) << "object 10: row 1, column 1";
    EXPECT_FLOAT_EQ(images[9].textureRect.y, 768.0f);
    // A sheet of 8 x 8 fills entries 0 to 63; the entries of the second sheet must stay untouched.
    EXPECT_FALSE(images[64].valid());

    // Both sheets given: 1 and 110 at once; 110 is row 5, column 5 of the second.
    Plat::SceneObject* o = host.CreatePath("Messier");
    // The object is inactive while its fields are set, so the component doesn't start before the
    // sheets are in place.
    o->SetActive(false);
    auto* messier = o->AddComponent<Messier>();
    messier->sheetPath_1_64.clear();
    messier->sheetPath_65_110.clear();
    messier->texture_1_64 = Sheet(1024);
    messier->texture_65_110 = Sheet(1024);
    o->SetActive(true);
    auto* a = host.CreatePath("A")->AddComponent<Plat::Image>();
    auto* b = host.CreatePath("B")->AddComponent<Plat::Image>();
    messier->Load(1, a);
    messier->Load(110, b);
    EXPECT_TRUE(a->sprite().valid());
    // 110 - 65 = 45, which is 5 * 8 + 5. So x is 5 * 128 = 640 and y is 1024 - 6 * 128 = 256.
    EXPECT_FLOAT_EQ(b->sprite().textureRect.x, 640.0f);
    EXPECT_FLOAT_EQ(b->sprite().textureRect.y, 256.0f);
    EXPECT_EQ(b->sprite().texture, messier->texture_65_110->handle());
    EXPECT_FALSE(o->activeSelf()) << "both sheets supplied: it stops polling";

    Plat::Testing::LogCapture log;
    const Plat::Sprite before = a->sprite();
    // Valid numbers run from 1 to 110. Those just outside are logged, and the image keeps the
    // sprite it had.
    messier->Load(0, a);
    messier->Load(111, a);
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Error, "error - trying to load image for messier id 0"));
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Error, "error - trying to load image for messier id 111"));
    EXPECT_FLOAT_EQ(a->sprite().textureRect.y, before.textureRect.y);
}

TEST(MessierSheets, AMissingSheetComesFromTheWebLoggedOnceAndTheLatestRequestWins)
{
    Plat::Testing::TestHost host;
    using Caelix::ImageLoaders::Messier;
    host.CreatePath("Textures")->AddComponent<Brisko::TexturesLoader>();
    const std::string url = *Caelix::CaelixTextures::GetURL(Caelix::CaelixTextures::Protoform::Messier_65_110);
    host.web().Add(url, Plat::FakeReply::Body(200, AsText(Png(16)), 3));
    Plat::SceneObject* o = host.CreatePath("Messier");
    o->SetActive(false);
    auto* messier = o->AddComponent<Messier>();
    // Without loading at the start, the web is asked only because of the Load calls below.
    messier->loadOnStart = false;
    // This path isn't packed, which forces the way over the web.
    messier->sheetPath_65_110 = "Textures/not-packed.png";
    o->SetActive(true);
    auto* image = host.CreatePath("Picture")->AddComponent<Plat::Image>();
    Plat::Testing::LogCapture log;
    messier->Load(70, image);
    // A second request for the same image replaces the first. If both stayed pending, 70 could be
    // shown although 80 was asked for last.
    messier->Load(80, image);
    EXPECT_FALSE(image->sprite().valid());
    ASSERT_EQ(messier->pendingIDs, std::vector<int>{80});
    for (int i = 0; i < 30 && !image->sprite().valid(); ++i) host.Step();
    ASSERT_TRUE(image->sprite().valid());
    // A 16 x 16 sheet: cells of 2 x 2 pixels; object 80 is cell 15: row 1, column 7.
    EXPECT_FLOAT_EQ(image->sprite().textureRect.x, 14.0f);
    // Row 1 from the top in a sheet 16 pixels high, with cells of 2, gives y = 16 - 2 * 2 = 12.
    EXPECT_FLOAT_EQ(image->sprite().textureRect.y, 12.0f);
    EXPECT_TRUE(messier->pendingIDs.empty());
    EXPECT_EQ(log.Count(Plat::LogLevel::Error, Messier::WebError), 1u) << "the web fallback is said once";
}

// ---------------------------------------------------------------- texture quality

TEST(TextureQuality, StoredSettingsAndTheDeviceLevelGiveTheType)
{
    struct Case {
        int level;
        int storedAuto;  // -1: no key
        int storedType;  // -1: no key
        bool expectAuto;
        TextureQuality::Type expectType;
        int expectResolution;
    } cases[] = {
        {3, -1, -1, true, TextureQuality::Type::Max, 1024}, {1, -1, -1, true, TextureQuality::Type::Mid, 256},
        {3, 0, 2, false, TextureQuality::Type::Min, 128},   {3, 0, -1, false, TextureQuality::Type::Max, 1024},
        {1, 0, 7, false, TextureQuality::Type::Mid, 256},  // out of range: ignored
        {3, 1, 2, true, TextureQuality::Type::Max, 1024},
    };
    // The stored type counts only if automatic is stored as 0. That is why the last case ignores
    // its stored 2 and gives Max, while the third takes the same 2 and gives Min.
    for (const Case& c : cases) {
        // A new host for each case starts with empty preferences: the fourth case expects no
        // stored type right after the third has written one.
        Plat::Testing::TestHost host;
        Plat::QualitySettings::SetQualityLevel(c.level);
        if (c.storedAuto >= 0) Plat::PlayerPrefs::SetInt(TextureQuality::KeepsakeKey_Auto, c.storedAuto);
        if (c.storedType >= 0) Plat::PlayerPrefs::SetInt(TextureQuality::KeepsakeKey_Type, c.storedType);
        Plat::Testing::LogCapture log;
        TextureQuality q;
        q.Init();
        EXPECT_EQ(q.auto_.v(), c.expectAuto) << c.level << " " << c.storedType;
        EXPECT_EQ(q.type.v(), c.expectType) << c.level << " " << c.storedType;
        EXPECT_EQ(q.resolution.v(), c.expectResolution) << c.level << " " << c.storedType;
        // Only the stored 7 is out of range, so an error in another case would be wrong too.
        EXPECT_EQ(log.Count(Plat::LogLevel::Error) > 0, c.storedType == 7);
    }
}

TEST(TextureQuality, ChangesAreSavedAndAutoFollowsTheDevice)
{
    Plat::Testing::TestHost host;
    Plat::QualitySettings::SetQualityLevel(4);
    TextureQuality q;
    q.Init();
    // Init must not store the values it has just worked out, or a default would later look like
    // the user's choice.
    EXPECT_FALSE(Plat::PlayerPrefs::HasKey(TextureQuality::KeepsakeKey_Auto));
    // Automatic has to go off first, because while it is on a chosen type is replaced by the
    // device's at once.
    q.auto_.v(false);
    q.SetTypeInt(2);
    EXPECT_EQ(q.resolution.v(), 128);
    EXPECT_EQ(Plat::PlayerPrefs::GetInt(TextureQuality::KeepsakeKey_Type), 2);
    // 3 lies outside 0..2 and is ignored, so the type stays at Min from the call before.
    q.SetTypeInt(3);
    EXPECT_EQ(q.type.v(), TextureQuality::Type::Min);
    q.auto_.v(true);
    // Level 4 gives Max, so turning automatic on replaces the chosen Min. The type it sets is
    // stored as well, as 0 below.
    EXPECT_EQ(q.type.v(), TextureQuality::Type::Max);
    EXPECT_EQ(q.resolution.v(), 1024);
    EXPECT_EQ(Plat::PlayerPrefs::GetInt(TextureQuality::KeepsakeKey_Auto), 1);
    EXPECT_EQ(Plat::PlayerPrefs::GetInt(TextureQuality::KeepsakeKey_Type), 0);
    q.type.v(TextureQuality::Type::Mid);  // overridden while automatic
    EXPECT_EQ(q.type.v(), TextureQuality::Type::Max);
}

// ---------------------------------------------------------------- texture tools

TEST(TextureTools, PathInfoReadsAndRebuildsTheTokens)
{
    TextureSource::TexPathInfo info("Textures/Earth/earth_2048_3.png");
    EXPECT_EQ(info.folder, "Earth");
    EXPECT_EQ(info.fileNameBase, "earth_2048_3");
    EXPECT_EQ(info.fileNameExt, "png");
    EXPECT_EQ(info.fileNameSplitFirst, "earth");
    EXPECT_EQ(info.fileNameSplitResolution, 2048);
    EXPECT_EQ(info.fileNameSplitQueue, 3);
    // Changing one token rebuilds the file name and the full path; the first token and the queue 3
    // are carried over.
    info.SetFileNameSplitResolution(1024);
    EXPECT_EQ(info.fileName, "earth_1024_3.png");
    EXPECT_EQ(info.pathFull, "Textures/Earth/earth_1024_3.png");
    EXPECT_EQ(TextureSource::TexPathInfo("Textures/Earth/earth_3000_3.png").fileNameSplitResolution, -1);
    TextureSource::TexPathInfo res(TextureSource::ResourcesFolder() + "/Bodies/moon_512.png");
    EXPECT_TRUE(res.inResources);
    // A resource path leaves out both the resource folder and the extension.
    EXPECT_EQ(res.resourcePath, "Bodies/moon_512");
}

TEST(TextureTools, TheSceneComponentCarriesTheFoldersAndTheLastOneMadeIsHeld)
{
    Plat::Testing::TestHost host;
    // The scene text names the type as a string, so it has to be registered before the scene is
    // loaded; Describe then lets the fields be filled.
    host.registry().Register<TextureSource>("TextureSource", &TextureSource::Describe);
    EXPECT_EQ(TextureSource::A, nullptr);
    EXPECT_EQ(TextureSource::ResourcesFolder(), TextureSource::DefaultResourceFolder);
    ASSERT_TRUE(host.LoadSceneText(R"({"objects": [{"name": "Textures", "components": [{"type": "TextureSource", "fields":
        {"ResourceFolder": "Game/Res", "ResourceFolderSource": "Game/Src", "ResourceFolderMax": "Game/Max"}}]}]})"));
    TextureSource* made = TextureSource::A;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ResourceFolderMax, "Game/Max");
    // The component's folders replace the defaults, they don't add to them: the default
    // Assets/Resources path below no longer gives a resource path.
    TextureSource::TexPathInfo res("Game/Res/Bodies/moon_512.png");
    EXPECT_TRUE(res.inResources);
    EXPECT_EQ(res.resourcePath, "Bodies/moon_512");
    TextureSource::TexPathInfo src("Game/Src/Bodies/moon_512.png");
    EXPECT_FALSE(src.inResources);
    EXPECT_EQ(src.resourcePath, "Bodies/moon_512.png");
    EXPECT_TRUE(TextureSource::TexPathInfo("Assets/Resources/Bodies/moon_512.png").resourcePath.empty());
    // A second one is the holder while it lives; once gone, nothing is.
    auto* second = host.CreatePath("More")->AddComponent<TextureSource>();
    EXPECT_EQ(TextureSource::A, second);
    // The first component still lives, but the pointer doesn't go back to it, so the default
    // folders apply again.
    Plat::Object::DestroyImmediate(&second->sceneObject());
    EXPECT_EQ(TextureSource::A, nullptr);
    EXPECT_EQ(TextureSource::ResourcesFolder(), TextureSource::DefaultResourceFolder);
}

TEST(TextureTools, ResizesSampleTheRightSourcePixelsAndMayRunAtOnce)
{
    Plat::PackageImage img;
    img.width = img.height = 4;
    // Red holds the pixel's index from 0 to 15, so a result tells which source pixel was read.
    for (int i = 0; i < 16; ++i) img.rgba.insert(img.rgba.end(), {static_cast<std::uint8_t>(i), 0, 0, 255});
    Plat::PackageImage p = img;
    ASSERT_TRUE(TextureScaleX::Point(p, 2, 2));
    // Going from 4 to 2 steps by 2 and reads columns and rows 0 and 2: pixels 0, 2, 8 and 10. The
    // offsets 0, 4, 8 and 12 are the red bytes of the four results.
    EXPECT_EQ(p.rgba[0], 0);
    EXPECT_EQ(p.rgba[4], 2);
    EXPECT_EQ(p.rgba[8], 8);
    EXPECT_EQ(p.rgba[12], 10);
    Plat::PackageImage one = img;
    ASSERT_TRUE(TextureScaleX::Bilinear(one, 3, 1));
    EXPECT_EQ(one.height, 1);
    // A width of 0 is refused with false and never reaches the division by the new width.
    EXPECT_FALSE(TextureScaleX::Point(one, 0, 5));

    // Several resizes at once give the same answers as one alone.
    std::vector<Plat::PackageImage> results(6, img);
    std::vector<std::thread> threads;
    // Each thread resizes its own copy, and each resize may start further threads for its rows.
    for (auto& r : results) threads.emplace_back([&r] { TextureScaleX::Bilinear(r, 64, 48); });
    for (auto& t : threads) t.join();
    Plat::PackageImage ref = img;
    TextureScaleX::Bilinear(ref, 64, 48);
    // Compares all bytes with a resize run alone, so a row written by the wrong call or left out
    // would show.
    for (const auto& r : results) EXPECT_EQ(r.rgba, ref.rgba);
}

}  // namespace
