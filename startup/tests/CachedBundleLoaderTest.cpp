// The loader of the elements' optional packages through the content cache:
// a good package becomes ready after its workers, gives its textures and
// builds its node tree; a package neither packed nor kept is fetched from
// the content server and kept in the data folder, where the next start
// reads it; a damaged, outdated or old-format copy there is refused,
// logged and fetched again; a refused path never leaves the cache folder;
// a package that cannot be had is logged and never becomes ready, and the
// element's component then shows its alternatives and counts as ready.

#include "engine/CaelixBundleExternal.h"
#include "engine/Element.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/net/CurlBackend.h"
#include "platform/net/WebClient.h"
#include "platform/storage/ContentPackage.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/PackedData.h"
#include "startup/CachedBundleLoader.h"
#include "startup/base/ProjectSwitcher.h"
#include "startup/content/CaelixBundles.h"
#include "startup/content/ContentLoaders.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace Caelix {
namespace {

// Runs the bundle loader against three places a package can come from: the packed folder, the data
// folder and the content server. Tests call the loader through Load, or let an element's component
// drive it through AttachToView; either way loading advances only by asking again, waiting for the
// workers and stepping a frame. The packed root, the URL bases, the web backend and the
// component's static loader pointer are shared state, so whoever sets one puts it back. Callers
// are told apart by address, and a package is held until its last caller unloads it.
class PackedBundles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The packed folder lies inside the data folder but under a name of its own, so packed/Sky
        // and the Sky folder for kept downloads stay apart.
        root = host.dataFolder() / "packed";
        std::filesystem::create_directories(root / "Sky");
        Plat::PackedData::SetRoot(root);
        // The loaders in the tests are made without naming a cache, yet what they load is held in
        // this one, as the first test shows through GetItem.
        cache = host.CreatePath("Loaders")->AddComponent<Brisko::AssetBundlesLoader>();
    }
    void TearDown() override { Plat::PackedData::SetRoot({}); }

    // Builds a package with one small texture and, if asked, a node tree. Another level changes
    // the pixels and so the bytes, which gives an equally valid package that differs from the
    // first: 90 instead of 200 stands for another version.
    static std::vector<std::uint8_t> PackageBytes(bool withTree, std::uint8_t level = 200)
    {
        Plat::ContentPackageWriter w;
        if (withTree) {
            const std::string tree = R"({"name": "Sphere", "children": [{"name": "Inner"}]})";
            w.Add("object", Plat::PackageAssetType::Json, "object.json", {tree.begin(), tree.end()});
        }
        Plat::PackageImage img;
        img.width = img.height = 2;
        // Four bytes for each of the 2 x 2 pixels makes 16.
        img.rgba.assign(16, level);
        w.Add("sky_0", Plat::PackageAssetType::Texture, "sky_0.png", Plat::ContentPackage::EncodePng(img));
        return w.ToBytes();
    }
    void WritePackage(const std::string& name, bool withTree)
    {
        ASSERT_TRUE(Plat::FileIO::WriteAtomic(root / "Sky" / name, PackageBytes(withTree)));
    }
    static std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
    // The address under which the content server is asked for a path; scripted replies are added
    // under it.
    std::string Url(const std::string& path) const
    {
        return CaelixBundles::GetPath(path, CaelixBundles::Source::Cloud);
    }
    // Asks frame after frame until the package is ready or has failed.
    bool Load(CachedBundleLoader& loader, const std::string& path, const void* caller)
    {
        // Each round asks first, so a package that is already there costs no frame. Negative
        // progress means failure and ends the loop early. WaitAll lets the workers finish before
        // the step, so the outcome does not depend on their speed, and 120 rounds bound a package
        // that never settles.
        for (int frame = 0; frame < 120; ++frame) {
            if (loader.LoadItem(path, caller)) return true;
            if (loader.GetProgress(path, caller) < 0.0f) return false;
            loader.WaitAll();
            host.Step();
        }
        // The last step may have completed the package, so it is asked for once more.
        return loader.LoadItem(path, caller);
    }

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    std::filesystem::path root;
    Brisko::AssetBundlesLoader* cache = nullptr;
    // Two callers; only their addresses are used, never their values.
    const int a = 0, b = 0;
};

// The same world, for what the cache keeps in the data folder.
class CachedBundles : public PackedBundles {};

TEST_F(PackedBundles, GoodPackageIsReadyWithItsTexturesAndBuildsItsTree)
{
    WritePackage("good.bundle", true);
    CachedBundleLoader loader;
    // Looking for an asset does not start a load; before one it simply finds nothing.
    EXPECT_EQ(loader.FindAsset("Sky/good.bundle", "sky_0"), nullptr);
    ASSERT_TRUE(Load(loader, "Sky/good.bundle", &a));
    // Being held is a matter of each caller: a asked for the package, b did not, though it is
    // ready.
    EXPECT_TRUE(loader.HasItem("Sky/good.bundle", &a));
    EXPECT_FALSE(loader.HasItem("Sky/good.bundle", &b));
    EXPECT_EQ(loader.GetProgress("Sky/good.bundle", &a), 1.0f);
    // Held in the content cache at the packed copy's address, under the caller.
    const std::string address = loader.AddressOf("Sky/good.bundle");
    EXPECT_EQ(address, CaelixBundles::GetPath("Sky/good.bundle", CaelixBundles::Source::StreamingAssets));
    ASSERT_NE(cache->GetItem(address, &a), nullptr);
    // With a packed copy present the server is not asked at all.
    EXPECT_TRUE(host.web().requestedUrls().empty());
    const Plat::PackageAsset* tex = loader.FindAsset("Sky/good.bundle", "sky_0");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->image.width, 2);
    Plat::SceneObject* parent = Plat::SceneObject::Create("Holder");
    Plat::SceneObject* made = loader.CreateFirstSceneNode("Sky/good.bundle", *parent);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "Sphere");
    EXPECT_EQ(made->transform().parent(), &parent->transform());
    // The item goes with its last caller, in the loader and in the cache.
    EXPECT_TRUE(Load(loader, "Sky/good.bundle", &b));
    // The package has two callers now, so taking one away must leave the assets usable.
    loader.UnloadItem("Sky/good.bundle", &a);
    EXPECT_NE(loader.FindAsset("Sky/good.bundle", "sky_0"), nullptr);
    EXPECT_NE(cache->GetItem(address), nullptr);
    loader.UnloadItem("Sky/good.bundle", &b);
    EXPECT_EQ(loader.FindAsset("Sky/good.bundle", "sky_0"), nullptr);
    // Progress is -1 for a package that is not held, the same value as for a failed one.
    EXPECT_EQ(loader.GetProgress("Sky/good.bundle", &b), -1.0f);
    EXPECT_EQ(cache->GetItem(address), nullptr);
    // A packed package is read where it is: nothing is copied into the data folder.
    EXPECT_FALSE(std::filesystem::exists(host.dataFolder() / "Sky"));
}

TEST_F(PackedBundles, MissingRefusedAndBrokenPackagesAreLoggedAndNeverReady)
{
    WritePackage("notree.bundle", false);
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before a loader reads it.
    std::ofstream(root / "Sky" / "broken.bundle") << "not a zip";
    struct Case {
        const char* path;
        const char* log;
    };
    // The content server answers nothing here.
    for (const Case& c :
         {Case{"Sky/none.bundle", "Content package not loaded [Sky/none.bundle]"},
          Case{"../outside.bundle", "Content package not loaded [../outside.bundle]: its path is refused"},
          Case{"Sky/broken.bundle", "Content package not loaded [Sky/broken.bundle]"}}) {
        // A new loader for each path, so no failure carries over from the case before.
        CachedBundleLoader loader;
        EXPECT_FALSE(Load(loader, c.path, &a)) << c.path;
        // Asking again after a failure does not turn it into a success; the failed entry stays
        // until it is unloaded.
        EXPECT_FALSE(loader.LoadItem(c.path, &a)) << c.path;
        EXPECT_EQ(loader.GetProgress(c.path, &a), -1.0f) << c.path;
        EXPECT_GT(logs.CountContaining(c.log), 0u) << c.path << "\n" << logs.Dump();
        loader.UnloadItem(c.path, &a);
    }
    // The packed copy that does not open stays where it is.
    EXPECT_TRUE(std::filesystem::exists(root / "Sky" / "broken.bundle"));
    CachedBundleLoader loader;
    // A package without a node tree is a good package and becomes ready. Only the attempt to build
    // from it comes back null, with its own message.
    ASSERT_TRUE(Load(loader, "Sky/notree.bundle", &a));
    Plat::SceneObject* parent = Plat::SceneObject::Create("Holder");
    EXPECT_EQ(loader.CreateFirstSceneNode("Sky/notree.bundle", *parent), nullptr);
    EXPECT_TRUE(logs.Contains("Content package holds no node tree [Sky/notree.bundle]"));
    loader.UnloadItem("Sky/notree.bundle", &a);
}

TEST_F(PackedBundles, AFailedPackageShowsItsAlternativesAndCountsAsReadyUntilTheNextAttach)
{
    std::ofstream(root / "Sky" / "broken.bundle") << "not a zip";
    WritePackage("notree.bundle", false);
    WritePackage("good.bundle", true);
    CachedBundleLoader loader;
    // A static pointer to a local object, so it has to be cleared before this loader goes out of
    // scope.
    CaelixBundleExternal::loader = &loader;
    Element* element = Plat::SceneObject::Create("Body")->AddComponent<Element>();
    struct Case {
        const char* path;
        bool shows;
    };
    // The broken file fails on loading, the one without a tree only when its nodes are to be
    // built. Both must end in the same way for the view.
    for (const Case& c :
         {Case{"Sky/broken.bundle", false}, Case{"Sky/notree.bundle", false}, Case{"Sky/good.bundle", true}}) {
        logs.Clear();
        Plat::SceneObject* stand = Plat::SceneObject::Create(std::string("Stand-in ") + c.path);
        // This b is the component and hides the fixture's caller of the same name.
        auto* b = Plat::SceneObject::Create("Package", &element->sceneObject())->AddComponent<CaelixBundleExternal>();
        b->protoform = c.path;
        b->availableProjects = {ProjectSwitcher::CurrentProject()};
        b->asAlternativeTo = {stand};
        // The view's attach walk, frame after frame.
        auto attach = [&](bool on) {
            // One attach call does not finish the work: the component gets on only when called
            // again after the workers and a frame have run. Eight rounds also give it the chance
            // to repeat its message, which the count below rules out.
            for (int frame = 0; frame < 8; ++frame) {
                b->AttachToView(*element, on);
                loader.WaitAll();
                host.Step();
            }
        };
        attach(true);
        ASSERT_TRUE(b->IsAvailable()) << c.path;
        // Ready means that the view need not wait, not that the package shows. For the failed
        // cases this is true while IsLoadedAndAttached is false.
        EXPECT_TRUE(b->IsReady()) << c.path << ": the view does not wait for it";
        EXPECT_EQ(b->IsLoadedAndAttached(), c.shows) << c.path;
        EXPECT_EQ(b->failed, !c.shows) << c.path;
        // The alternative is active exactly when the package is not shown.
        EXPECT_EQ(stand->activeSelf(), !c.shows) << c.path << ": the alternative shows instead";
        EXPECT_EQ(logs.CountContaining("Content package failed, its alternatives are shown"), c.shows ? 0u : 1u)
            << c.path << ": once, not every frame\n"
            << logs.Dump();
        attach(false);
        // Detaching brings the alternative back in each case, clears the failure and releases the
        // package, which the component holds under its own address.
        EXPECT_TRUE(stand->activeSelf());
        EXPECT_FALSE(b->failed);
        EXPECT_FALSE(loader.HasItem(c.path, b));
        // The next attach tries the package again.
        attach(true);
        EXPECT_EQ(b->failed, !c.shows) << c.path;
        // The log was not cleared between the two attaches, so one message from each gives 2.
        EXPECT_EQ(logs.CountContaining("Content package failed, its alternatives are shown"), c.shows ? 0u : 2u)
            << c.path;
        attach(false);
    }
    CaelixBundleExternal::loader = nullptr;
}

TEST_F(CachedBundles, AFetchedPackageIsKeptOnceInTheDataFolderAndReadFromThereOnTheNextStart)
{
    const std::vector<std::uint8_t> good = PackageBytes(true);
    host.web().Add(Url("Sky/far.bundle"), Plat::FakeReply::Body(200, Text(good)));
    {
        CachedBundleLoader loader;
        ASSERT_TRUE(Load(loader, "Sky/far.bundle", &a)) << logs.Dump();
        // A fetched package goes by its server address in this run; once it is kept, the next
        // loader gives the data folder's address instead.
        EXPECT_EQ(loader.AddressOf("Sky/far.bundle"), Url("Sky/far.bundle"));
        ASSERT_NE(loader.FindAsset("Sky/far.bundle", "sky_0"), nullptr);
        // Without this the cache would still hold the package, and the second loader could be
        // served from memory instead of from the file.
        loader.UnloadItem("Sky/far.bundle", &a);
    }
    ASSERT_EQ(host.web().requestedUrls().size(), 1u);
    // Whole, under its own relative path, and nothing else beside it (no
    // temporary file left).
    EXPECT_EQ(Plat::FileIO::ReadBytes(host.dataFolder() / "Sky/far.bundle"), good);
    std::size_t files = 0;
    // Counts the regular files, each adding 1.
    for (const auto& e : std::filesystem::directory_iterator(host.dataFolder() / "Sky")) files += e.is_regular_file();
    EXPECT_EQ(files, 1u);

    // The next start reads the kept copy without the server.
    CachedBundleLoader next;
    ASSERT_TRUE(Load(next, "Sky/far.bundle", &b));
    EXPECT_EQ(next.AddressOf("Sky/far.bundle"),
              CaelixBundles::GetPath("Sky/far.bundle", CaelixBundles::Source::PersistentData));
    // The count from before, so the second load made no request.
    EXPECT_EQ(host.web().requestedUrls().size(), 1u);
    next.UnloadItem("Sky/far.bundle", &b);
}

TEST_F(CachedBundles, ABadOrOutdatedDataFolderCopyIsRefusedLoggedAndFetchedAgain)
{
    const std::vector<std::uint8_t> good = PackageBytes(true);
    struct Case {
        const char* name;
        // Makes the bad bytes when its case runs; the functions capture the good package by
        // reference, so it has to outlive the list.
        std::function<std::vector<std::uint8_t>()> copy;
        const char* log;
        bool expectVersion;
    };
    const std::vector<Case> cases = {
        {"cut short", [&] { return std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2); },
         "Local Loading Error", false},
        {"a picture that does not decode",
         [&] {
             Plat::ContentPackageWriter w;
             const std::string tree = R"({"name": "Sphere"})";
             w.Add("object", Plat::PackageAssetType::Json, "object.json", {tree.begin(), tree.end()});
             // The package itself opens, but these 64 equal bytes are no picture. The fault shows
             // only when the assets are decoded, so opening alone must not count as success.
             w.Add("sky_0", Plat::PackageAssetType::Texture, "sky_0.png", std::vector<std::uint8_t>(64, 7));
             return w.ToBytes();
         },
         "its assets do not decode", false},
        {"an old package format",
         [&] {
             Plat::ContentPackageWriter w;
             const std::string tree = R"({"name": "Sphere"})";
             w.Add("object", Plat::PackageAssetType::Json, "object.json", {tree.begin(), tree.end()});
             // Replaces the manifest the writer would make, leaving the asset itself intact, so
             // that the format number alone is the reason for the refusal.
             w.SetManifestText(
                 R"({"format": 0, "assets": [{"name": "object", "type": "json", "file": "object.json"}]})");
             return w.ToBytes();
         },
         "manifest format is not 1", false},
        {"another version", [&] { return PackageBytes(true, 90); }, "is not the expected version", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs.Clear();
        // Requests add up over the cases, so each one compares with its own starting count.
        const std::size_t asked = host.web().requestedUrls().size();
        host.web().Add(Url("Sky/kept.bundle"), Plat::FakeReply::Body(200, Text(good)));
        // Drops what an earlier case expected; the first three are to be refused for their
        // content, not for a size or checksum.
        cache->fileSizes() = {};
        // The expectation is entered under the file name without its folder, and consists of the
        // good package's size and checksum.
        if (c.expectVersion) cache->fileSizes().SetExpected("kept.bundle", {good.size(), Brisko::Crc32(good)});
        // Plants the bad copy where a kept download would lie, so the loader meets it before it
        // turns to the server.
        ASSERT_TRUE(Plat::FileIO::WriteAtomic(host.dataFolder() / "Sky/kept.bundle", c.copy()));
        // The start-up's queues download what is not cached: a copy of
        // another version is not.
        if (c.expectVersion) {
            EXPECT_FALSE(Brisko::AssetBundlesSource::IsCached(Url("Sky/kept.bundle")));
        }

        // Through the element's component, as the view attaches it.
        CachedBundleLoader loader;
        CaelixBundleExternal::loader = &loader;
        Element* element = Plat::SceneObject::Create("Body")->AddComponent<Element>();
        auto* p = Plat::SceneObject::Create("Package", &element->sceneObject())->AddComponent<CaelixBundleExternal>();
        p->protoform = "Sky/kept.bundle";
        p->availableProjects = {ProjectSwitcher::CurrentProject()};
        // Ends as soon as the package shows or has failed. The refused copy and the new fetch both
        // fit into one attach, with no detach between them.
        for (int frame = 0; frame < 120 && !p->IsLoadedAndAttached() && !p->failed; ++frame) {
            p->AttachToView(*element, true);
            loader.WaitAll();
            host.Step();
        }
        EXPECT_TRUE(p->IsAvailable());
        EXPECT_TRUE(p->IsLoadedAndAttached()) << logs.Dump();
        // A refused copy is not a failed package: as long as the fetch succeeds, the component
        // never ends up in its failed state.
        EXPECT_FALSE(p->failed);
        EXPECT_GT(logs.CountContaining(c.log), 0u) << logs.Dump();
        EXPECT_EQ(host.web().requestedUrls().size() - asked, 1u) << "fetched again once";
        EXPECT_EQ(Plat::FileIO::ReadBytes(host.dataFolder() / "Sky/kept.bundle"), good) << "replaced by the good copy";
        EXPECT_TRUE(Brisko::AssetBundlesSource::IsCached(Url("Sky/kept.bundle")));
        // Destroying the element takes the component with it, and that must release the package
        // without a detach first. The loader pointer is cleared only afterwards, as the release
        // goes through it.
        Plat::Object::DestroyImmediate(&element->sceneObject());
        EXPECT_FALSE(loader.HasItem("Sky/kept.bundle", p));
        CaelixBundleExternal::loader = nullptr;
    }
    // A copy of the expected version is read as it is.
    logs.Clear();
    // The last case left both the good file and its expected size and checksum in place, so this
    // load checks the copy against them, accepts it and asks for nothing.
    const std::size_t asked = host.web().requestedUrls().size();
    CachedBundleLoader loader;
    ASSERT_TRUE(Load(loader, "Sky/kept.bundle", &a));
    EXPECT_EQ(host.web().requestedUrls().size(), asked);
    EXPECT_EQ(logs.CountContaining("is not the expected version"), 0u);
    loader.UnloadItem("Sky/kept.bundle", &a);
}

TEST_F(CachedBundles, PathsThatWouldLeaveTheCacheFolderAreRefusedWithoutARequest)
{
    // Seen from the packed folder, which lies one level below, ../outside.bundle would reach
    // precisely this file.
    std::ofstream(host.dataFolder() / "outside.bundle") << "keep";
    // The ways out that are tried: parent steps at the start and after a folder, percent-encoded
    // dots, an encoded slash and backslashes. An empty path and an empty segment are refused as
    // well, though they climb nowhere.
    for (const char* path : {"../outside.bundle", "Sky/../../outside.bundle", "%2e%2e/outside.bundle",
                             "Sky/%2F../outside.bundle", "Sky\\..\\outside.bundle", "", "Sky//a.bundle"}) {
        SCOPED_TRACE(path);
        CachedBundleLoader loader;
        EXPECT_FALSE(Load(loader, path, &a));
        // A refused path gets no address, so there is nothing that could be read, requested or
        // written for it.
        EXPECT_TRUE(loader.AddressOf(path).empty());
        EXPECT_GT(logs.CountContaining("its path is refused"), 0u) << logs.Dump();
        loader.UnloadItem(path, &a);
    }
    EXPECT_TRUE(host.web().requestedUrls().empty());
    std::ifstream in(host.dataFolder() / "outside.bundle");
    std::string kept;
    in >> kept;
    // The file is still there with its content unchanged.
    EXPECT_EQ(kept, "keep");
}

// Against a content server on 127.0.0.1 through the real web backend: a
// damaged kept copy is refused and asked for again; a transfer that ends
// short leaves no file behind and the alternatives show; the next attach
// fetches the whole package, keeps it and shows it.
TEST_F(CachedBundles, AShortTransferKeepsNothingAndTheNextAttachFetchesTheWholePackage)
{
    ::setenv("NO_PROXY", "127.0.0.1", 1);
    ::setenv("no_proxy", "127.0.0.1", 1);
    const std::string body = Text(PackageBytes(true));
    // Atomic because the server's thread raises it while the test reads it with the server still
    // running.
    std::atomic<int> hits{0};
    httplib::Server server;
    server.Get("/Resources/Assets/Android/Sky/served.bundle", [&](const httplib::Request&, httplib::Response& res) {
        // Only the first request gets the short transfer; later ones get the whole package.
        if (hits++ == 0) {
            // Announces more than it sends: the transfer ends short.
            res.set_content_provider(body.size() * 2, "application/octet-stream",
                                     [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         // After the body has been sent once, the offset equals
                                         // its size and the provider gives up, half of the
                                         // announced length short.
                                         if (offset >= body.size()) return false;
                                         sink.write(body.data(), body.size());
                                         return true;
                                     });
        } else {
            res.set_content(body, "application/octet-stream");
        }
    });
    // One request per connection, so the second fetch does not depend on the connection that the
    // cut transfer used.
    server.set_keep_alive_max_count(1);
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.listen_after_bind(); });
    for (int i = 0; i < 500 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Plat::WebClient::SetBackend(std::make_shared<Plat::CurlBackend>());
    CaelixBundles::SetURLBases("http://127.0.0.1:" + std::to_string(port), {});
    const std::filesystem::path kept = host.dataFolder() / "Sky/served.bundle";
    // The first 40 bytes of the real package serve as the damaged copy that has to be refused
    // before the server is asked.
    ASSERT_TRUE(Plat::FileIO::WriteAtomic(kept, std::vector<std::uint8_t>(body.begin(), body.begin() + 40)));

    CachedBundleLoader loader;
    CaelixBundleExternal::loader = &loader;
    Element* element = Plat::SceneObject::Create("Body")->AddComponent<Element>();
    Plat::SceneObject* stand = Plat::SceneObject::Create("Stand-in");
    auto* p = Plat::SceneObject::Create("Package", &element->sceneObject())->AddComponent<CaelixBundleExternal>();
    p->protoform = "Sky/served.bundle";
    p->availableProjects = {ProjectSwitcher::CurrentProject()};
    p->asAlternativeTo = {stand};
    // Attaches frame after frame until the condition holds or 30 seconds have passed. The clock
    // and the pause are needed because the transfer runs in real time, not in frames. The
    // condition is evaluated once more at the end, so the result tells success from a time-out.
    const auto attachUntil = [&](const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < end) {
            p->AttachToView(*element, true);
            loader.WaitAll();
            host.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };
    // Waits for either outcome, so that a wrong one shows up in the next expectation instead of
    // using up the whole time limit.
    ASSERT_TRUE(attachUntil([&] { return p->failed || p->IsLoadedAndAttached(); })) << logs.Dump();
    EXPECT_TRUE(p->failed) << "the short transfer";
    EXPECT_TRUE(stand->activeSelf());
    // The component does not ask again by itself after the failure; the second request comes only
    // with the next attach.
    EXPECT_EQ(hits.load(), 1);
    EXPECT_GT(logs.CountContaining("Content package copy refused; it is fetched again [Sky/served.bundle]"), 0u);
    EXPECT_FALSE(std::filesystem::exists(kept)) << "neither the damaged copy nor a part of the transfer stays";
    for (const auto& e : std::filesystem::directory_iterator(host.dataFolder() / "Sky"))
        ADD_FAILURE() << "left behind: " << e.path();

    // The detach clears the failure. Without it the condition below would be true at once and no
    // second fetch would take place.
    p->AttachToView(*element, false);
    ASSERT_TRUE(attachUntil([&] { return p->failed || p->IsLoadedAndAttached(); })) << logs.Dump();
    EXPECT_TRUE(p->IsLoadedAndAttached()) << logs.Dump();
    EXPECT_FALSE(stand->activeSelf());
    EXPECT_EQ(hits.load(), 2);
    EXPECT_EQ(Plat::FileIO::ReadBytes(kept), std::vector<std::uint8_t>(body.begin(), body.end()));

    // The element goes first, while the loader pointer is still set, so that its component can
    // give the package back.
    Plat::Object::DestroyImmediate(&element->sceneObject());
    CaelixBundleExternal::loader = nullptr;
    // Stopping ends the listening call and lets the join return. The thread must be joined before
    // it leaves scope, since destroying a joinable thread ends the program.
    server.stop();
    thread.join();
    CaelixBundles::SetURLBases({}, {});
    Plat::WebClient::SetBackend(nullptr);
}

}  // namespace
}  // namespace Caelix
