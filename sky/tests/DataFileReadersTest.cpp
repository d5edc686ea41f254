// Every reader of the sky's data files goes through the one data-file
// reader: a FIFO, a folder, a link to /dev/zero or an oversized file in
// place of the file is refused at once with the reason, and what was loaded
// stays as it was.

#include "platform/core/DataFile.h"
#include "sky/DSOCatalogue.h"
#include "sky/StarsCatalogueFile.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Caelix::Stars::Tests {
namespace {

namespace fs = std::filesystem;

// One row per loader: kind is the text its log messages begin with, cap the largest size in bytes
// it accepts, and read answers true when the file was accepted.
struct Reader {
    const char* kind;
    std::size_t cap;
    std::function<bool(const std::string&)> read;
};

TEST(DataFileReaders, EveryNonRegularOrOversizedFileIsRefusedPromptlyWithItsReason)
{
    // mkdtemp replaces the XXXXXX in place, so pattern has to be a writable string, and root can
    // be taken from it only after the call.
    std::string pattern = (fs::temp_directory_path() / "sky-readers-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    const std::vector<Reader> readers = {
        {"Star catalogue file", Plat::DataFile::StarCatalogueMaxBytes,
         [](const std::string& p) {
             StarsData data;
             return LoadStarsCatalogueFile(p, data);
         }},
        {"Constellation data file", Plat::DataFile::SmallJsonMaxBytes,
         [](const std::string& p) {
             ConstellationsData data;
             // A refusal that still left entries in data counts as a failure too, which is how
             // "what was loaded stays as it was" is checked.
             return LoadConstellationDataFile(p, data) || data.count() != 0;
         }},
        {"Deep-sky catalogue", Plat::DataFile::DeepSkyMaxBytes,
         [](const std::string& p) {
             std::vector<DeepSpace::DSORecord> out;
             return DeepSpace::LoadDSOCatalogueFile(p, out) || !out.empty();
         }},
    };
    for (const Reader& r : readers) {
        // The names are the same for each reader, so the end of the loop has to remove them before
        // the next pass makes them again.
        const fs::path folder = root / "folder";
        const fs::path zero = root / "zero";
        const fs::path fifo = root / "fifo";
        const fs::path huge = root / "huge";
        fs::create_directory(folder);
        // /dev/zero has no end: a reader that followed the link and read to the end of the file
        // would never return.
        fs::create_symlink("/dev/zero", zero);
        // A plain open of a FIFO for reading waits for a writer, and none comes here.
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        // Sparse: one byte past the cap costs no disk.
        const int fd = ::creat(huge.c_str(), 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
        // cap + 1 is the smallest size that must be refused.
        ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(r.cap + 1)), 0);
        const struct {
            fs::path path;
            std::string message;
        } cases[] = {
            {folder, std::string(r.kind) + " is not a regular file [" + folder.string() + "]"},
            {zero, std::string(r.kind) + " is not a regular file [" + zero.string() + "]"},
            {fifo, std::string(r.kind) + " is not a regular file [" + fifo.string() + "]"},
            {huge, std::string(r.kind) + " too large [" + huge.string() + "]"},
            {root / "missing", std::string(r.kind) + " not found [" + (root / "missing").string() + "]"},
        };
        for (const auto& c : cases) {
            // A new capture for each case, so a message logged for an earlier one cannot satisfy
            // this check.
            Plat::Testing::LogCapture log;
            const auto start = std::chrono::steady_clock::now();
            EXPECT_FALSE(r.read(c.path.string())) << r.kind << " " << c.path;
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << r.kind << " " << c.path;
            EXPECT_TRUE(log.Contains(Plat::LogLevel::Error, c.message)) << c.message << "\n" << log.Dump();
        }
        // Removing zero takes away the link, not the device it points to.
        for (const fs::path& p : {folder, zero, fifo, huge}) fs::remove(p);
    }
    // With an error code, a failed clean-up does not throw out of the test.
    std::error_code ec;
    fs::remove_all(root, ec);
}

}  // namespace
}  // namespace Caelix::Stars::Tests
