#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/PackedData.h"
#include "platform/storage/SafePath.h"
#include "platform/storage/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Plat::SafePath;

struct JoinCase {
    std::string relative;
    const char* expected;  // nullptr: refused
};

TEST(SafePath, JoinKeepsOutsidePathsInsideTheRoot)
{
    const JoinCase cases[] = {
        {"cities.txt", "/base/cities.txt"},
        {"bundles/earth/tex.png", "/base/bundles/earth/tex.png"},
        {"a//b/./c", "/base/a/b/c"},
        {"./a", "/base/a"},
        {"a/", "/base/a"},
        {"..a/b..", "/base/..a/b.."},
        {"...", "/base/..."},
        {"", nullptr},
        {".", nullptr},
        {"./", nullptr},
        {"/", nullptr},
        {"..", nullptr},
        {"../etc/passwd", nullptr},
        {"a/../../b", nullptr},
        {"a/..", nullptr},
        {"a/b/../c", nullptr},
        {"/etc/passwd", nullptr},
        {"//server/share", nullptr},
        {"a\\..\\b", nullptr},
        {"..\\x", nullptr},
        {std::string("a\0/../b", 7), nullptr},
        {std::string(SafePath::MaxLength + 1, 'a'), nullptr},
    };
    const bool stderrWas = Plat::Log::SetStderrEnabled(false);
    for (const JoinCase& c : cases) {
        const auto joined = SafePath::Join("/base", c.relative);
        EXPECT_EQ(SafePath::IsSafeRelative(c.relative), c.expected != nullptr) << SafePath::Printable(c.relative);
        if (c.expected) {
            ASSERT_TRUE(joined.has_value()) << c.relative;
            EXPECT_EQ(joined->string(), c.expected);
        } else {
            EXPECT_FALSE(joined.has_value()) << SafePath::Printable(c.relative);
        }
    }
    Plat::Log::SetStderrEnabled(stderrWas);
}

TEST(SafePath, RefusalIsLoggedAsAnErrorWithPrintableText)
{
    std::vector<std::string> errors;
    const auto sink = Plat::Log::AddSink([&](Plat::LogLevel level, std::string_view line) {
        if (level == Plat::LogLevel::Error) errors.emplace_back(line);
    });
    const bool stderrWas = Plat::Log::SetStderrEnabled(false);
    EXPECT_FALSE(SafePath::Join("/base", "../x\n").has_value());
    Plat::Log::SetStderrEnabled(stderrWas);
    Plat::Log::RemoveSink(sink);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Refused path [../x?]: must be relative and stay inside its folder");
}

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override { Plat::DataFolder::SetOverride(folder.path() / "data"); }
    void TearDown() override { Plat::DataFolder::SetOverride({}); }
    TempFolder folder;
};

TEST_F(DataFolderTest, CreatedOnDemandAndReadWriteStayInside)
{
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "data"));
    EXPECT_EQ(Plat::DataFolder::Path(), folder.path() / "data");
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "data"));

    ASSERT_TRUE(Plat::DataFolder::WriteText("bundles/earth/manifest.json", "{\"v\":1}"));
    EXPECT_TRUE(Plat::DataFolder::Exists("bundles/earth/manifest.json"));
    EXPECT_EQ(Plat::DataFolder::ReadText("bundles/earth/manifest.json"), "{\"v\":1}");
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 255};
    ASSERT_TRUE(Plat::DataFolder::WriteBytes("b.bin", bytes));
    EXPECT_EQ(Plat::DataFolder::ReadBytes("b.bin"), bytes);
    ASSERT_TRUE(Plat::DataFolder::WriteText("b.bin", "replaced"));
    EXPECT_EQ(Plat::DataFolder::ReadText("b.bin"), "replaced");
    EXPECT_TRUE(Plat::DataFolder::Delete("b.bin"));
    EXPECT_FALSE(Plat::DataFolder::Exists("b.bin"));

    const bool stderrWas = Plat::Log::SetStderrEnabled(false);
    EXPECT_FALSE(Plat::DataFolder::WriteText("../escaped.txt", "x"));
    EXPECT_FALSE(Plat::DataFolder::WriteText("/tmp/escaped.txt", "x"));
    EXPECT_FALSE(Plat::DataFolder::ReadText("../data/b.bin").has_value());
    EXPECT_FALSE(Plat::DataFolder::ReadText("missing.txt").has_value());
    Plat::Log::SetStderrEnabled(stderrWas);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "escaped.txt"));
}

TEST(DataFolder, DefaultFollowsXdgDataHomeThenHome)
{
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = oldHome ? oldHome : "";

    ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(Plat::DataFolder::DefaultPath(), std::filesystem::path("/xdg/data/caelix"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(Plat::DataFolder::DefaultPath(), std::filesystem::path("/home/someone/.local/share/caelix"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Plat::DataFolder::DefaultPath(), std::filesystem::path("/home/someone/.local/share/caelix"));
    Plat::DataFolder::SetOverride("/override");
    EXPECT_EQ(Plat::DataFolder::DefaultPath(), std::filesystem::path("/override"));
    Plat::DataFolder::SetOverride({});

    if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldHome)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}

TEST(PackedData, ReadsTheConfiguredRootWithPathSafety)
{
    TempFolder folder;
    ASSERT_TRUE(
        Plat::FileIO::WriteAtomic(folder.path() / "root" / "tables" / "a.json", std::string_view("{\"x\": [1, 2]}")));
    ASSERT_TRUE(Plat::FileIO::WriteAtomic(folder.path() / "secret.txt", std::string_view("outside")));
    Plat::PackedData::SetRoot(folder.path() / "root");
    EXPECT_TRUE(Plat::PackedData::Prepare());
    EXPECT_TRUE(Plat::PackedData::Exists("tables/a.json"));
    EXPECT_EQ(Plat::PackedData::ReadText("tables/a.json"), "{\"x\": [1, 2]}");
    const auto json = Plat::JsonText::ReadPacked("tables/a.json");
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ((*json)["x"][1], 2);

    const bool stderrWas = Plat::Log::SetStderrEnabled(false);
    EXPECT_FALSE(Plat::PackedData::Exists("../secret.txt"));
    EXPECT_FALSE(Plat::PackedData::ReadText("../secret.txt").has_value());
    EXPECT_FALSE(Plat::PackedData::ReadBytes("tables").has_value());  // a folder is no file
    EXPECT_FALSE(Plat::JsonText::TryParse("{\"x\": [1, 2", "test").has_value());
    Plat::PackedData::SetRoot(folder.path() / "missing");
    EXPECT_FALSE(Plat::PackedData::Prepare());
    EXPECT_FALSE(Plat::PackedData::ReadText("tables/a.json").has_value());
    Plat::Log::SetStderrEnabled(stderrWas);
    Plat::PackedData::SetRoot({});
}

TEST(PackedData, FilesTheRootLacksAreFoundInTheGeneratedData)
{
    TempFolder folder;
    ASSERT_TRUE(Plat::FileIO::WriteAtomic(folder.path() / "root" / "a.json", std::string_view("root")));
    ASSERT_TRUE(Plat::FileIO::WriteAtomic(folder.path() / "gen" / "a.json", std::string_view("generated")));
    ASSERT_TRUE(Plat::FileIO::WriteAtomic(folder.path() / "gen" / "Fonts" / "b c.bundle", std::string_view("font")));
    ASSERT_TRUE(Plat::FileIO::WriteAtomic(folder.path() / "secret.txt", std::string_view("outside")));
    Plat::PackedData::SetRoot(folder.path() / "root");
    Plat::PackedData::SetGeneratedRoot(folder.path() / "gen");
    EXPECT_EQ(Plat::PackedData::ReadText("a.json"), "root");  // the root comes first
    EXPECT_TRUE(Plat::PackedData::Exists("Fonts/b c.bundle"));
    EXPECT_EQ(Plat::PackedData::ReadText("Fonts/b c.bundle"), "font");
    const bool stderrWas = Plat::Log::SetStderrEnabled(false);
    EXPECT_FALSE(Plat::PackedData::Exists("../secret.txt"));
    EXPECT_FALSE(Plat::PackedData::Exists("Fonts/missing.bundle"));
    Plat::Log::SetStderrEnabled(stderrWas);
    Plat::PackedData::SetGeneratedRoot({});
}

TEST(PackedData, LooksUpGeneratedRootsAfterTheRootAndKeepsThemSafe)
{
    TempFolder folder;
    const auto write = [&](const char* rel, const char* text) {
        ASSERT_TRUE(Plat::FileIO::WriteAtomic(folder.path() / rel, std::string_view(text)));
    };
    write("root/a.txt", "root");
    write("gen1/a.txt", "gen1");
    write("gen1/SFX/b.bundle", "gen1 b");
    write("gen2/SFX/b.bundle", "gen2 b");
    write("gen2/c.txt", "gen2 c");
    write("secret.txt", "outside");
    Plat::PackedData::SetRoot(folder.path() / "root");
    Plat::PackedData::AddGeneratedRoot(folder.path() / "gen1");
    Plat::PackedData::AddGeneratedRoot(folder.path() / "gen2");
    EXPECT_EQ(Plat::PackedData::ReadText("a.txt"), "root");           // the root first
    EXPECT_EQ(Plat::PackedData::ReadText("SFX/b.bundle"), "gen1 b");  // then the roots in order
    EXPECT_EQ(Plat::PackedData::ReadText("c.txt"), "gen2 c");
    EXPECT_FALSE(Plat::PackedData::Exists("missing.txt"));
    const bool stderrWas = Plat::Log::SetStderrEnabled(false);
    EXPECT_FALSE(Plat::PackedData::Exists("../secret.txt"));
    EXPECT_FALSE(Plat::PackedData::ReadText("../../secret.txt").has_value());
    Plat::Log::SetStderrEnabled(stderrWas);
    Plat::PackedData::ClearGeneratedRoots();
    EXPECT_FALSE(Plat::PackedData::Exists("c.txt"));
    Plat::PackedData::SetRoot({});
}

TEST(PackedData, FindsTheRepositoryContentByDefault)
{
    Plat::PackedData::SetRoot({});
    const std::filesystem::path root = Plat::PackedData::Root();
    const std::filesystem::path content = std::filesystem::path(CAELIX_SOURCE_DIR) / "content";
    if (!std::filesystem::is_directory(content)) {
        EXPECT_TRUE(root.empty());  // nothing packed yet: reads fail, nothing crashes
        return;
    }
    EXPECT_EQ(std::filesystem::weakly_canonical(root), std::filesystem::weakly_canonical(content));
}

TEST(JsonText, DumpReplacesInvalidUtf8InsteadOfFailing)
{
    const nlohmann::json value = {{"name", std::string("bad \xff byte")}};
    EXPECT_EQ(Plat::JsonText::Dump(value), "{\"name\":\"bad \xef\xbf\xbd byte\"}");
}

}  // namespace
