// The test library's file helpers: a temporary folder that is gone after
// its test, and whole-file writes and reads through it.

#include "testing/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Plat::Testing {
namespace {

TEST(TestFiles, WrittenBytesReadBackAsTheyWereAndTheFolderGoesWithItsContent)
{
    std::filesystem::path kept;
    {
        TempFolder folder("caelix-files");
        ASSERT_FALSE(folder.path().empty());
        kept = folder.path();
        EXPECT_TRUE(std::filesystem::is_directory(kept));
        EXPECT_TRUE(std::filesystem::is_empty(kept));
        EXPECT_EQ(kept.filename().string().rfind("caelix-files-", 0), 0u) << kept;
        // Folders on the way are made; bytes (a NUL, a CR LF) stay as they are.
        const std::vector<std::uint8_t> bytes{'a', 0, '\r', '\n', 'b'};
        ASSERT_TRUE(WriteFile(kept / "one/two/file.bin", bytes));
        EXPECT_EQ(ReadText(kept / "one/two/file.bin"), std::string("a\0\r\nb", 5));
        // An empty file reads as empty, as does one that is not there.
        ASSERT_TRUE(WriteFile(kept / "empty", {}));
        EXPECT_EQ(ReadText(kept / "empty"), "");
        EXPECT_EQ(ReadText(kept / "missing"), "");
        // A file cannot be written where a folder stands.
        EXPECT_FALSE(WriteFile(kept / "one", bytes));
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

TEST(TestFiles, EachFolderIsNew)
{
    TempFolder a;
    TempFolder b;
    ASSERT_FALSE(a.path().empty());
    EXPECT_NE(a.path(), b.path());
}

}  // namespace
}  // namespace Plat::Testing
