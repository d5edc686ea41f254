/*
 * Runs path joining, the data folder, the packed content roots and the JSON reader against
 * temporary folders, checking results in return values, on disk and in log lines. Relative paths
 * with a ".." part, absolute ones and the like must be refused before a file is reached, and the
 * tests place real files just outside the roots so that a path that got out would find something.
 * The data folder override, the packed roots, the stderr switch and the environment belong to the
 * whole process, so a test that changes one puts it back at its end.
 */
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/PackedData.h"
#include "platform/storage/SafePath.h"
#include "platform/storage/tests/TempFolder.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Plat::SafePath;

// One input with its joined result under "/base". The input is a std::string and not a char
// pointer, because one case holds a NUL byte in the middle that a C string would end at.
struct JoinCase {
    std::string relative;
    const char* expected;  // nullptr: refused
};

TEST(SafePath, JoinKeepsOutsidePathsInsideTheRoot)
{
    // Empty and "." parts are dropped, so "a//b/./c" gives a/b/c. A ".." part is refused even
    // where the result would stay inside: "a/b/../c" is not turned into a/c. Only a whole part
    // counts, so "..a", "b.." and "..." are plain names. A path with nothing left after dropping,
    // such as "./", is refused as well, since it would name the root itself.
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
    // The refused cases log errors, which would clutter the test output. The call returns the
    // former setting, which is put back after the loop.
    const bool stderrWas = Plat::Log::SetStderrEnabled(false);
    for (const JoinCase& c : cases) {
        const auto joined = SafePath::Join("/base", c.relative);
        // The yes-or-no check and Join must agree on each case. The failure text goes through
        // Printable, because a refused input may hold a NUL byte or be longer than MaxLength.
        EXPECT_EQ(SafePath::IsSafeRelative(c.relative), c.expected != nullptr) << SafePath::Printable(c.relative);
        if (c.expected) {
            // An assertion that stops the test, since the next line dereferences the result.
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
    // The sink holds a reference to errors, so it must be removed before that vector goes out of
    // scope.
    const auto sink = Plat::Log::AddSink([&](Plat::LogLevel level, std::string_view line) {
        // The line arrives as a view that owns no text, so emplace_back makes a string of its own
        // to check later.
        if (level == Plat::LogLevel::Error) errors.emplace_back(line);
    });
    const bool stderrWas = Plat::Log::SetStderrEnabled(false);
    EXPECT_FALSE(SafePath::Join("/base", "../x\n").has_value());
    Plat::Log::SetStderrEnabled(stderrWas);
    Plat::Log::RemoveSink(sink);
    ASSERT_EQ(errors.size(), 1u);
    // The newline at the end of "../x\n" is shown as "?", so a refused path cannot break the log
    // entry into two lines.
    EXPECT_EQ(errors[0], "Refused path [../x?]: must be relative and stay inside its folder");
}

// Points the data folder at a subfolder that does not exist yet. Keeping it one level below the
// temporary folder gives the tests a place outside the data folder that they can still inspect.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override { Plat::DataFolder::SetOverride(folder.path() / "data"); }
    // An empty path clears the override. This runs before the fixture's members are destroyed, so
    // the override does not outlast the temporary folder.
    void TearDown() override { Plat::DataFolder::SetOverride({}); }
    TempFolder folder;
};

TEST_F(DataFolderTest, CreatedOnDemandAndReadWriteStayInside)
{
    // This check has to come before the first call to Path, which creates the folder. Setting the
    // override alone must not.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "data"));
    EXPECT_EQ(Plat::DataFolder::Path(), folder.path() / "data");
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "data"));

    // The folders bundles and earth do not exist at this point, so the write has to make them.
    ASSERT_TRUE(Plat::DataFolder::WriteText("bundles/earth/manifest.json", "{\"v\":1}"));
    EXPECT_TRUE(Plat::DataFolder::Exists("bundles/earth/manifest.json"));
    EXPECT_EQ(Plat::DataFolder::ReadText("bundles/earth/manifest.json"), "{\"v\":1}");
    // Holds 0 and 255, so that handling the data as text, which could stop at the zero byte, would
    // show up.
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 255};
    ASSERT_TRUE(Plat::DataFolder::WriteBytes("b.bin", bytes));
    EXPECT_EQ(Plat::DataFolder::ReadBytes("b.bin"), bytes);
    // A second write replaces the content. Appending would leave the four bytes from above in
    // front of the eight new ones.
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
    // "../escaped.txt" seen from the data folder would land here, so the refusal is checked on
    // disk and not just by the return value.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "escaped.txt"));
}

TEST(DataFolder, DefaultFollowsXdgDataHomeThenHome)
{
    // A later setenv may make the pointers from getenv invalid, so the values are copied first.
    // After that the pointers only tell whether each variable was set at all.
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = oldHome ? oldHome : "";

    ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(Plat::DataFolder::DefaultPath(), std::filesystem::path("/xdg/data/caelix"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative XDG_DATA_HOME counts as not set, so the path falls back to .local/share under
    // HOME, the same as with the variable removed below.
    EXPECT_EQ(Plat::DataFolder::DefaultPath(), std::filesystem::path("/home/someone/.local/share/caelix"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Plat::DataFolder::DefaultPath(), std::filesystem::path("/home/someone/.local/share/caelix"));
    // The override wins over the environment, in DefaultPath too.
    Plat::DataFolder::SetOverride("/override");
    EXPECT_EQ(Plat::DataFolder::DefaultPath(), std::filesystem::path("/override"));
    Plat::DataFolder::SetOverride({});

    // Needs no else branch, since the variable has already been removed above. HOME still holds
    // the test's value and does need one.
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
    // Lies beside the root, so "../secret.txt" names a file that exists and only the path check
    // can make its read fail.
    ASSERT_TRUE(Plat::FileIO::WriteAtomic(folder.path() / "secret.txt", std::string_view("outside")));
    Plat::PackedData::SetRoot(folder.path() / "root");
    EXPECT_TRUE(Plat::PackedData::Prepare());
    EXPECT_TRUE(Plat::PackedData::Exists("tables/a.json"));
    EXPECT_EQ(Plat::PackedData::ReadText("tables/a.json"), "{\"x\": [1, 2]}");
    // Reads through the same packed root and parses the text in one step.
    const auto json = Plat::JsonText::ReadPacked("tables/a.json");
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ((*json)["x"][1], 2);

    const bool stderrWas = Plat::Log::SetStderrEnabled(false);
    EXPECT_FALSE(Plat::PackedData::Exists("../secret.txt"));
    EXPECT_FALSE(Plat::PackedData::ReadText("../secret.txt").has_value());
    EXPECT_FALSE(Plat::PackedData::ReadBytes("tables").has_value());  // a folder is no file
    // Text that ends too early gives an empty result and no exception.
    EXPECT_FALSE(Plat::JsonText::TryParse("{\"x\": [1, 2", "test").has_value());
    Plat::PackedData::SetRoot(folder.path() / "missing");
    EXPECT_FALSE(Plat::PackedData::Prepare());
    EXPECT_FALSE(Plat::PackedData::ReadText("tables/a.json").has_value());
    Plat::Log::SetStderrEnabled(stderrWas);
    // An empty root returns to the default roots, so later tests do not see this temporary folder.
    Plat::PackedData::SetRoot({});
}

TEST(PackedData, ReadsSeveralRootsInOrderWithPathSafety)
{
    TempFolder folder;
    const std::filesystem::path reviewed = folder.path() / "content";
    const std::filesystem::path generated = folder.path() / "build" / "generated";
    ASSERT_TRUE(Plat::FileIO::WriteAtomic(reviewed / "scenes" / "main.json", std::string_view("reviewed")));
    ASSERT_TRUE(Plat::FileIO::WriteAtomic(reviewed / "both.txt", std::string_view("first")));
    // The same relative path in both roots with different text, so that the value read tells which
    // root was used.
    ASSERT_TRUE(Plat::FileIO::WriteAtomic(generated / "both.txt", std::string_view("second")));
    ASSERT_TRUE(Plat::FileIO::WriteAtomic(generated / "Bodies" / "index.json", std::string_view("generated")));
    // Two levels above the generated root, exactly where "../../secret.txt" would lead from there.
    ASSERT_TRUE(Plat::FileIO::WriteAtomic(folder.path() / "secret.txt", std::string_view("outside")));
    Plat::PackedData::SetRoots({reviewed, generated});
    EXPECT_TRUE(Plat::PackedData::Prepare());
    // Root gives the first of the roots, Roots gives them all in the order they were set.
    EXPECT_EQ(Plat::PackedData::Root(), reviewed);
    EXPECT_EQ(Plat::PackedData::Roots(), (std::vector<std::filesystem::path>{reviewed, generated}));

    // Each path from the root that holds it; the first root wins a tie.
    EXPECT_EQ(Plat::PackedData::ReadText("scenes/main.json"), "reviewed");
    EXPECT_EQ(Plat::PackedData::ReadText("Bodies/index.json"), "generated");
    EXPECT_EQ(Plat::PackedData::ReadText("both.txt"), "first");
    EXPECT_TRUE(Plat::PackedData::Exists("Bodies/index.json"));
    EXPECT_EQ(Plat::PackedData::RootOf("Bodies/index.json"), generated);
    EXPECT_EQ(Plat::PackedData::RootOf("Bodies"), generated);  // a folder is found too
    EXPECT_EQ(Plat::PackedData::Resolve("Bodies/index.json"), generated / "Bodies" / "index.json");
    // A path in no root resolves under the first, so its read fails there.
    EXPECT_EQ(Plat::PackedData::RootOf("missing.txt"), reviewed);
    EXPECT_EQ(Plat::PackedData::Resolve("Skybox/sky.bundle"), reviewed / "Skybox" / "sky.bundle");

    const bool stderrWas = Plat::Log::SetStderrEnabled(false);
    // Climbing out of the second root reaches nothing either.
    EXPECT_FALSE(Plat::PackedData::Exists("../../secret.txt"));
    EXPECT_FALSE(Plat::PackedData::ReadText("../../secret.txt").has_value());
    // A refused path is treated like one that was not found: the answer is the first root.
    EXPECT_EQ(Plat::PackedData::RootOf("../../secret.txt"), reviewed);
    // A later root that is missing is skipped; a missing first root fails.
    Plat::PackedData::SetRoots({reviewed, folder.path() / "missing"});
    EXPECT_TRUE(Plat::PackedData::Prepare());
    EXPECT_EQ(Plat::PackedData::ReadText("scenes/main.json"), "reviewed");
    // The file exists on disk, but its root is no longer in the list, so the earlier roots leave
    // no trace in the lookup.
    EXPECT_FALSE(Plat::PackedData::ReadText("Bodies/index.json").has_value());
    Plat::PackedData::SetRoots({folder.path() / "missing", generated});
    EXPECT_FALSE(Plat::PackedData::Prepare());
    Plat::Log::SetStderrEnabled(stderrWas);
    Plat::PackedData::SetRoot({});
}

// One read gives one error line, however many roots were searched. The line lists the roots in the
// reverse of the lookup order here: they are set as content, generated and named as generated,
// content.
TEST(PackedData, AFileInNoRootIsLoggedOnceWithEveryFolderSearchedTheGeneratedContentFirst)
{
    TempFolder folder;
    const std::filesystem::path reviewed = folder.path() / "content";
    const std::filesystem::path generated = folder.path() / "build" / "generated";
    ASSERT_TRUE(Plat::FileIO::WriteAtomic(reviewed / "scenes" / "main.json", std::string_view("reviewed")));
    ASSERT_TRUE(Plat::FileIO::WriteAtomic(generated / "Bodies" / "index.json", std::string_view("generated")));
    Plat::PackedData::SetRoots({reviewed, generated});
    {
        // Each block has a capture of its own, so the lines of one check are not counted in the
        // next.
        Plat::Testing::LogCapture log;
        EXPECT_FALSE(Plat::PackedData::ReadBytes("Landscapes/moon_landscape.pgm").has_value());
        EXPECT_FALSE(Plat::PackedData::ReadText("Landscapes/moon_landscape.pgm").has_value());
        const std::string line = "Data file not found [Landscapes/moon_landscape.pgm]; searched [" +
                                 generated.string() + "], [" + reviewed.string() + "]";
        // Two reads, one of bytes and one of text, give two equal lines. The assertion stops the
        // test before the list is indexed if there are fewer.
        ASSERT_EQ(log.Lines().size(), 2u);
        EXPECT_EQ(log.Lines()[0], (Plat::Testing::LogLine{Plat::LogLevel::Error, line}));
        EXPECT_EQ(log.Lines()[1], (Plat::Testing::LogLine{Plat::LogLevel::Error, line}));
    }
    {
        // A file some root holds reads as before, with no line.
        Plat::Testing::LogCapture log;
        EXPECT_EQ(Plat::PackedData::ReadText("Bodies/index.json"), "generated");
        EXPECT_TRUE(log.Lines().empty());
    }
    // One root: the reader's own line names the full path, as before.
    Plat::PackedData::SetRoot(reviewed);
    {
        Plat::Testing::LogCapture log;
        EXPECT_FALSE(Plat::PackedData::ReadText("missing.txt").has_value());
        EXPECT_TRUE(
            log.Contains(Plat::LogLevel::Error, "Data file not found [" + (reviewed / "missing.txt").string() + "]"));
    }
    Plat::PackedData::SetRoot({});
}

TEST(PackedData, FindsTheRepositoryContentAndTheBuildsGeneratedContentByDefault)
{
    Plat::PackedData::SetRoot({});
    const std::vector<std::filesystem::path> roots = Plat::PackedData::Roots();
    const std::filesystem::path content = std::filesystem::path(CAELIX_SOURCE_DIR) / "content";
    // A source tree without the content folder is a valid state and ends the test here, with no
    // roots at all.
    if (!std::filesystem::is_directory(content)) {
        EXPECT_TRUE(roots.empty());  // nothing packed yet: reads fail, nothing crashes
        return;
    }
    ASSERT_EQ(roots.size(), 2u);
    // Both sides are resolved first, so a link or a ".." in one spelling of the path does not make
    // equal folders differ.
    EXPECT_EQ(std::filesystem::weakly_canonical(roots[0]), std::filesystem::weakly_canonical(content));
    EXPECT_EQ(Plat::PackedData::BuildRoots(), roots);
    // The generated content lives in the build tree, never in the sources.
    const std::filesystem::path source = std::filesystem::weakly_canonical(CAELIX_SOURCE_DIR);
    const std::filesystem::path generated = std::filesystem::weakly_canonical(roots[1]);
    // The path must end in generated/content. The folder above those two is then compared with the
    // source root, which it must not be.
    EXPECT_EQ(generated.filename(), "content");
    EXPECT_EQ(generated.parent_path().filename(), "generated");
    EXPECT_NE(generated.parent_path().parent_path(), source);
}

TEST(JsonText, DumpReplacesInvalidUtf8InsteadOfFailing)
{
    // The byte 0xff occurs nowhere in valid UTF-8, and nlohmann's dump throws on it by default.
    // Dump has to write the replacement character U+FFFD instead, which is the three bytes ef bf
    // bd.
    const nlohmann::json value = {{"name", std::string("bad \xff byte")}};
    EXPECT_EQ(Plat::JsonText::Dump(value), "{\"name\":\"bad \xef\xbf\xbd byte\"}");
}

}  // namespace
