// The loader of the elements' optional packages: a good package becomes
// ready after its worker, gives its textures and builds its node tree; a
// missing, refused or broken package is logged and never becomes ready;
// the element's component then shows its alternatives and counts as ready.

#include "engine/CaelixBundleExternal.h"
#include "engine/Element.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/storage/ContentPackage.h"
#include "platform/storage/PackedData.h"
#include "startup/PackedBundleLoader.h"
#include "startup/base/ProjectSwitcher.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Caelix {
namespace {

// Writes small packages into the host's data folder and runs them through PackedBundleLoader,
// first directly and then through a CaelixBundleExternal component attached to an Element. Loading
// goes through a worker: one LoadItem call asks, WaitAll waits, and a later LoadItem gives the
// answer. Callers are told apart by address, and an item stays until its last caller has left. The
// root of PackedData and CaelixBundleExternal::loader are static, so they are set for a test and
// cleared after it.
class PackedBundles : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = host.dataFolder() / "packed";
        std::filesystem::create_directories(root / "Sky");
        Plat::PackedData::SetRoot(root);
    }
    void TearDown() override { Plat::PackedData::SetRoot({}); }

    // Packs one texture and, if asked, a node tree. Without the tree the package still loads; it
    // just cannot build a node. ASSERT_TRUE leaves only this helper when the write fails, so the
    // calling test goes on.
    void WritePackage(const std::string& name, bool withTree)
    {
        Plat::ContentPackageWriter w;
        if (withTree) {
            const std::string tree = R"({"name": "Sphere", "children": [{"name": "Inner"}]})";
            w.Add("object", Plat::PackageAssetType::Json, "object.json", {tree.begin(), tree.end()});
        }
        Plat::PackageImage img;
        img.width = img.height = 2;
        // Four bytes a pixel: 2 x 2 x 4 = 16.
        img.rgba.assign(16, 200);
        w.Add("sky_0", Plat::PackageAssetType::Texture, "sky_0.png", Plat::ContentPackage::EncodePng(img));
        ASSERT_TRUE(w.Write(root / "Sky" / name));
    }
    // Asks until the worker is done.
    bool Load(PackedBundleLoader& loader, const std::string& path, const void* caller)
    {
        // This first answer is dropped because the worker may still be running; the call after
        // WaitAll decides.
        loader.LoadItem(path, caller);
        loader.WaitAll();
        return loader.LoadItem(path, caller);
    }

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    std::filesystem::path root;
    // Only the addresses count: two members have two addresses, so they serve as two callers
    // although both are 0.
    const int a = 0, b = 0;
};

TEST_F(PackedBundles, GoodPackageIsReadyWithItsTexturesAndBuildsItsTree)
{
    WritePackage("good.bundle", true);
    PackedBundleLoader loader;
    // The file is already on disk, but FindAsset does not load it; a caller has to ask first.
    EXPECT_EQ(loader.FindAsset("Sky/good.bundle", "sky_0"), nullptr);
    ASSERT_TRUE(Load(loader, "Sky/good.bundle", &a));
    EXPECT_TRUE(loader.HasItem("Sky/good.bundle", &a));
    EXPECT_FALSE(loader.HasItem("Sky/good.bundle", &b));
    EXPECT_EQ(loader.GetProgress("Sky/good.bundle", &a), 1.0f);
    const Plat::PackageAsset* tex = loader.FindAsset("Sky/good.bundle", "sky_0");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->image.width, 2);
    Plat::SceneObject* parent = Plat::SceneObject::Create("Holder");
    Plat::SceneObject* made = loader.CreateFirstSceneNode("Sky/good.bundle", *parent);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "Sphere");
    EXPECT_EQ(made->transform().parent(), &parent->transform());
    // The item goes with its last caller.
    EXPECT_TRUE(Load(loader, "Sky/good.bundle", &b));
    // Both a and b hold the item here. The first release leaves the texture in place, the second
    // removes the item, and its progress goes from 1 to -1.
    loader.UnloadItem("Sky/good.bundle", &a);
    EXPECT_NE(loader.FindAsset("Sky/good.bundle", "sky_0"), nullptr);
    loader.UnloadItem("Sky/good.bundle", &b);
    EXPECT_EQ(loader.FindAsset("Sky/good.bundle", "sky_0"), nullptr);
    EXPECT_EQ(loader.GetProgress("Sky/good.bundle", &b), -1.0f);
}

TEST_F(PackedBundles, MissingRefusedAndBrokenPackagesAreLoggedAndNeverReady)
{
    WritePackage("notree.bundle", false);
    std::ofstream(root / "Sky" / "broken.bundle") << "not a zip";
    struct Case {
        const char* path;
        const char* log;
    };
    // A path that climbs out of the root is reported like a missing file, while a file that is
    // there but cannot be read gets a message of its own.
    for (const Case& c : {Case{"Sky/none.bundle", "Content package has no local copy [Sky/none.bundle]"},
                          Case{"../outside.bundle", "Content package has no local copy [../outside.bundle]"},
                          Case{"Sky/broken.bundle", "Content package not loaded [Sky/broken.bundle]"}}) {
        PackedBundleLoader loader;
        EXPECT_FALSE(Load(loader, c.path, &a)) << c.path;
        EXPECT_FALSE(loader.LoadItem(c.path, &a)) << c.path;
        EXPECT_EQ(loader.GetProgress(c.path, &a), -1.0f) << c.path;
        EXPECT_TRUE(logs.Contains(c.log)) << c.path << "\n" << logs.Dump();
    }
    PackedBundleLoader loader;
    ASSERT_TRUE(Load(loader, "Sky/notree.bundle", &a));
    Plat::SceneObject* parent = Plat::SceneObject::Create("Holder");
    // This package counts as loaded, so the lack of a tree comes out only when a node is asked
    // for: the result is null and a line is logged.
    EXPECT_EQ(loader.CreateFirstSceneNode("Sky/notree.bundle", *parent), nullptr);
    EXPECT_TRUE(logs.Contains("Content package holds no node tree [Sky/notree.bundle]"));
}

TEST_F(PackedBundles, AFailedPackageShowsItsAlternativesAndCountsAsReadyUntilTheNextAttach)
{
    std::ofstream(root / "Sky" / "broken.bundle") << "not a zip";
    WritePackage("notree.bundle", false);
    WritePackage("good.bundle", true);
    PackedBundleLoader loader;
    // The component finds its loader through this static pointer. The loader is a local of this
    // test, so the pointer is cleared at the end.
    CaelixBundleExternal::loader = &loader;
    Element* element = Plat::SceneObject::Create("Body")->AddComponent<Element>();
    struct Case {
        const char* path;
        bool shows;
    };
    // The broken package fails while loading, the one without a tree only when its node is to be
    // built. For the view both must end the same way.
    for (const Case& c : {Case{"Sky/broken.bundle", false}, Case{"Sky/notree.bundle", false},
                          Case{"Sky/good.bundle", true}}) {
        logs.Clear();
        Plat::SceneObject* stand = Plat::SceneObject::Create(std::string("Stand-in ") + c.path);
        auto* b = Plat::SceneObject::Create("Package", &element->sceneObject())->AddComponent<CaelixBundleExternal>();
        b->protoform = c.path;
        b->availableProjects = {ProjectSwitcher::CurrentProject()};
        b->asAlternativeTo = {stand};
        // The view's attach walk, frame after frame.
        auto attach = [&](bool on) {
            // One round is not enough, as the result of the worker is picked up by a later call.
            // The rounds after that show whether a failure is logged again.
            for (int frame = 0; frame < 5; ++frame) {
                b->AttachToView(*element, on);
                loader.WaitAll();
            }
        };
        attach(true);
        ASSERT_TRUE(b->IsAvailable()) << c.path;
        EXPECT_TRUE(b->IsReady()) << c.path << ": the view does not wait for it";
        EXPECT_EQ(b->IsLoadedAndAttached(), c.shows) << c.path;
        EXPECT_EQ(b->failed, !c.shows) << c.path;
        EXPECT_EQ(stand->activeSelf(), !c.shows) << c.path << ": the alternative shows instead";
        EXPECT_EQ(logs.CountContaining("Content package failed, its alternatives are shown"), c.shows ? 0u : 1u)
            << c.path << ": once, not every frame\n"
            << logs.Dump();
        attach(false);
        EXPECT_TRUE(stand->activeSelf());
        EXPECT_FALSE(b->failed);
        EXPECT_FALSE(loader.HasItem(c.path, b));
        // The next attach tries the package again.
        attach(true);
        EXPECT_EQ(b->failed, !c.shows) << c.path;
        // The log is not cleared between the two attaches, so the count runs on to 2, one line for
        // each attach.
        EXPECT_EQ(logs.CountContaining("Content package failed, its alternatives are shown"), c.shows ? 0u : 2u)
            << c.path;
        attach(false);
    }
    CaelixBundleExternal::loader = nullptr;
}

}  // namespace
}  // namespace Caelix
