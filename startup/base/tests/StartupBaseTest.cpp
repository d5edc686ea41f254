/*
 * Checks three parts of the startup base: how body package names and lists are read, how web
 * sources are turned into local ones, and how the running edition is chosen. Each test that needs
 * a scene or components builds its own TestHost and registers what it uses. The packed root and
 * the edition asked for at start live outside the host, so the tests that set them put them back
 * at the end.
 */
#include "platform/storage/DataFolder.h"
#include "platform/storage/PackedData.h"
#include "startup/base/BodyBundleLoader.h"
#include "startup/base/ProjectSwitcher.h"
#include "startup/base/StartupBaseComponents.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using Source = BodyBundleLoader::Source;

// A name must split into exactly three parts at the underscores once the folder and ".bundle" are
// gone. Two or four parts leave the names unset and the resolution 0. With three parts, a last
// part that is not wholly a number, such as "big" or "12x", gives -1 and keeps the names.
TEST(BodyBundleSource, FileNameGivesPlatformBaseNameAndResolution)
{
    struct Case {
        const char* path;
        const char* platform;
        const char* baseName;
        int resolution;
    } cases[] = {
        {"Bodies/android_earth_1024.bundle", "android", "earth", 1024},
        {"android_moon_128", "android", "moon", 128},
        {"x/android_earth.bundle", "", "", 0},
        {"android_earth_big.bundle", "android", "earth", -1},
        {"a_b_c_d.bundle", "", "", 0},
        {"android_mars_12x.bundle.bundle", "android", "mars", -1},
    };
    for (const Case& c : cases) {
        BodyBundleLoader::BodyBundleSource s(c.path, 10, Source::StreamingAssets);
        EXPECT_EQ(s.platform, c.platform) << c.path;
        EXPECT_EQ(s.baseName, c.baseName) << c.path;
        EXPECT_EQ(s.resolution, c.resolution) << c.path;
    }
}

// Earth lies in the packed root and becomes StreamingAssets, Mars lies in the data folder and
// becomes PersistentData. Venus exists in neither place and stays a web source.
TEST(BodyBundleLoader, WebSourcesBecomeLocalWhenTheFileExistsAndTheRestAreDropped)
{
    Plat::Testing::TestHost host;
    const std::filesystem::path packed = host.dataFolder() / "packed";
    std::filesystem::create_directories(packed / "Bodies");
    std::ofstream(packed / "Bodies/android_earth_1024.bundle") << "x";
    Plat::PackedData::SetRoot(packed);
    ASSERT_TRUE(Plat::DataFolder::WriteText("Bodies/android_mars_512.bundle", "x"));

    Plat::SceneObject* o = host.scene().CreateObject("Loader");
    auto* loader = o->AddComponent<BodyBundleLoader>();
    loader->bundleSources = {
        {"Bodies/android_earth_1024.bundle", 1, Source::DownloadFromCloud},
        {"Bodies/android_mars_512.bundle", 1, Source::DownloadFromHomepage},
        {"Bodies/android_venus_256.bundle", 1, Source::DownloadFromCloud},
        {"Bodies/android_moon_128.bundle", 1, Source::StreamingAssets},
        {"../outside_x_1.bundle", 1, Source::DownloadFromCloud},
    };
    // The order matters: RemoveWebSources drops whatever is still marked as web, so local files
    // have to be found first.
    loader->UpdateWebSourceIfLocalFileExists();
    EXPECT_EQ(loader->bundleSources[0].source, Source::StreamingAssets);
    EXPECT_EQ(loader->bundleSources[1].source, Source::PersistentData);
    EXPECT_EQ(loader->bundleSources[2].source, Source::DownloadFromCloud);
    loader->RemoveWebSources();
    // Of five entries, Venus and the path leading outside are dropped. Moon stays although it has
    // no file, because it was never a web source.
    ASSERT_EQ(loader->bundleSources.size(), 3u);
    EXPECT_EQ(loader->bundleSources[0].baseName, "earth");
    EXPECT_EQ(loader->bundleSources[1].baseName, "mars");
    EXPECT_EQ(loader->bundleSources[2].baseName, "moon");
    // The root is shared state, and a later test must not read from this host's folder.
    Plat::PackedData::SetRoot({});
}

// One entry of five is kept. The others fail for an absolute path, a path climbing out with "..",
// a missing path and a source value of 9.
TEST(BodyBundleLoader, SceneFileRefusesUnsafeOrMalformedEntries)
{
    Plat::Testing::TestHost host;
    Caelix::RegisterStartupBaseComponents(host.registry());
    Plat::Testing::LogCapture log;
    // Loading the scene still succeeds: a bad entry costs only itself, not the component or the
    // scene.
    ASSERT_TRUE(host.LoadSceneText(R"({"objects":[{"name":"L","components":[{"type":"BodyBundleLoader","fields":{
        "bundleSources":[{"path":"Bodies/android_earth_256.bundle","size":5,"source":"DownloadFromCloud"},
                         {"path":"/etc/passwd"},{"path":"a/../../b"},{"size":3},
                         {"path":"ok_x_1","source":9}]}}]}]})"));
    auto* loader = host.scene().Find("L")->GetComponent<BodyBundleLoader>();
    ASSERT_NE(loader, nullptr);
    ASSERT_EQ(loader->bundleSources.size(), 1u);
    EXPECT_EQ(loader->bundleSources[0].source, Source::DownloadFromCloud);
    EXPECT_EQ(loader->bundleSources[0].size, 5);
    // One message for each refused entry, 5 - 1 = 4.
    EXPECT_EQ(log.CountContaining("BodyBundleLoader Bundle Source Refused"), 4u);
}

TEST(ProjectSwitcher, RunningEditionComesFromTheTemplateAndIsNoneWithoutOne)
{
    Plat::Testing::TestHost host;
    {
        Plat::Testing::LogCapture log;
        // This host has no templates registered, so there is no switcher to ask and the answer is
        // None.
        EXPECT_EQ(Caelix::ProjectSwitcher::CurrentProject(), Caelix::ProjectSwitcher::Project::None);
    }
    Plat::Testing::TestHost second;
    Caelix::RegisterStartupBaseComponents(second.registry());
    Caelix::RegisterStartupBaseTemplates(second.templates());
    Caelix::ProjectSwitcher* s = Caelix::ProjectSwitcher::Instance();
    ASSERT_NE(s, nullptr);
    // The value is changed on the live instance, and CurrentProject must read it from there.
    s->project = Caelix::ProjectSwitcher::Project::VRRingfall;
    EXPECT_EQ(Caelix::ProjectSwitcher::CurrentProject(), Caelix::ProjectSwitcher::Project::VRRingfall);
    EXPECT_TRUE(s->gameObject().dontDestroyOnLoad());
}

TEST(ProjectSwitcher, TheEditionAskedForAtStartReplacesTheTemplatesValue)
{
    using Project = Caelix::ProjectSwitcher::Project;
    EXPECT_EQ(Caelix::ProjectSwitcher::ParseProject("VRRingfall"), Project::VRRingfall);
    EXPECT_EQ(Caelix::ProjectSwitcher::ParseProject("None"), Project::None);
    // Names must match exactly: "vr" is refused although the edition VR exists. An unknown name
    // gives no value, which differs from the valid answer None.
    EXPECT_FALSE(Caelix::ProjectSwitcher::ParseProject("vr").has_value());
    EXPECT_FALSE(Caelix::ProjectSwitcher::ParseProject("").has_value());

    Plat::Testing::TestHost host;
    Caelix::RegisterStartupBaseComponents(host.registry());
    ASSERT_TRUE(host.LoadSceneText(R"({"templates": [{"name": "ProjectSwitcher", "persistent": true,
        "object": {"name": "ProjectSwitcher",
                   "components": [{"type": "Caelix.ProjectSwitcher", "fields": {"project": "SKV3"}}]}}],
        "objects": []})"));
    // Set before CurrentProject is first called on this host. The template says SKV3, so reading
    // VR proves that the start value wins.
    Caelix::ProjectSwitcher::StartProject() = Project::VR;
    EXPECT_EQ(Caelix::ProjectSwitcher::CurrentProject(), Project::VR);
    // The start value outlives the host and would otherwise decide the edition in later tests.
    Caelix::ProjectSwitcher::StartProject().reset();
}

}  // namespace
