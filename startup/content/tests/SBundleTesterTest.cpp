// The package tester: the first asset of a package file built below the
// tester when it is an object description; anything else logged.

#include "platform/core/SceneObject.h"
#include "platform/storage/ContentPackage.h"
#include "startup/content/SBundleTester.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Writes small packages to temporary files and hands each to a tester component on an object of
// its own. One frame later the test looks at what was built below that object and, after all
// cases, at what was logged. Only a package whose first asset is a JSON object builds anything.
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Writes the package to the temporary folder and returns its path; the caller removes the file.
// The process id in the name keeps test runs at the same time from overwriting each other's files.
std::string Package(const std::string& name, Plat::ContentPackageWriter& w)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("caelix_sbundle_" + std::to_string(::getpid()) + "_" + name);
    EXPECT_TRUE(w.Write(path));
    return path.string();
}

TEST(SBundleTester, BuildsTheFirstAssetWhenItDescribesAnObjectAndLogsEverythingElse)
{
    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture log;
    Plat::ContentPackageWriter object;
    object.Add("probe", Plat::PackageAssetType::Json, "probe.json",
               Bytes(R"({"name": "Probe", "children": [{"name": "Antenna"}]})"));
    // A second valid description, there to show that only the first asset is built.
    object.Add("other", Plat::PackageAssetType::Json, "other.json", Bytes(R"({"name": "Other"})"));
    Plat::ContentPackageWriter sound;
    sound.Add("click", Plat::PackageAssetType::Sound, "click.ogg", Bytes("OggS"));
    Plat::ContentPackageWriter notObject;
    // Valid JSON, but an array, so it passes as a JSON asset and fails only as an object
    // description.
    notObject.Add("list", Plat::PackageAssetType::Json, "list.json", Bytes("[1, 2]"));

    struct Case {
        std::string source;
        bool builds;
    };
    const Case cases[] = {{Package("object.bundle", object), true},
                          {Package("sound.bundle", sound), false},
                          {Package("list.bundle", notObject), false},
                          {"/nonexistent/package.bundle", false}};
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // A numbered object for each case, so nothing built by an earlier case can be found below
        // it.
        Plat::SceneObject* o = host.CreatePath("Tester" + std::to_string(i++));
        auto* tester = o->AddComponent<Caelix::SBundleTester>();
        // Set before the first frame, by whose end the package has been read and built.
        tester->source = c.source;
        host.Step(1);
        EXPECT_EQ(tester->built.get() != nullptr, c.builds);
        EXPECT_EQ(o->Find("Probe") != nullptr, c.builds);
        if (c.builds) {
            EXPECT_NE(o->Find("Probe/Antenna"), nullptr);
            EXPECT_EQ(o->Find("Other"), nullptr);
        }
    }
    // Each of the three failing cases leaves its own message once, and the one that builds adds
    // none of them.
    EXPECT_EQ(log.CountContaining("not an object description"), 1u) << log.Dump();
    EXPECT_EQ(log.CountContaining("[list] is no object description"), 1u);
    EXPECT_EQ(log.CountContaining("could not open the package"), 1u) << log.Dump();
    // The path that never existed is in the list too; remove merely returns false for it.
    for (const Case& c : cases) std::filesystem::remove(c.source);
}

}  // namespace
