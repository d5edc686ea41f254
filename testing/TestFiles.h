#pragma once
// Files of the tests: whole-file reads and writes, and temporary folders
// that are gone again when the test ends.
//
//   Plat::Testing::TempFolder folder("caelix-content");
//   Plat::Testing::WriteFile(folder.path() / "a/b.bin", bytes);
//   EXPECT_EQ(Plat::Testing::ReadText(folder.path() / "a/b.bin"), text);

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Plat::Testing {

// The whole file as it is (bytes, no line-end changes); empty when it cannot
// be read.
std::string ReadText(const std::filesystem::path& path);

// Writes the bytes, making the folders on the way; false when the file
// cannot be written.
bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// A fresh, empty folder in the system's temporary folder, named
// "<prefix>-XXXXXX", removed with all it holds when the object ends. The
// path is empty when no folder could be made.
class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "caelix-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace Plat::Testing
