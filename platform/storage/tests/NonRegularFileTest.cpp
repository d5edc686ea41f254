// The storage services facing something other than a regular file where a
// file belongs (a FIFO, a folder, a device): the writers of the data folder
// (appends, atomic replaces, the preference store) and the package reader
// refuse it at once, say what it is and change nothing. A FIFO here would
// block a plain open for ever, so every case runs with an alarm as a guard.

#include "platform/core/Log.h"
#include "platform/storage/ContentPackage.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/PrefStore.h"
#include "platform/storage/tests/TempFolder.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

enum class Kind { Fifo, Folder, Device };

const char* Name(Kind k) { return k == Kind::Fifo ? "FIFO" : k == Kind::Folder ? "folder" : "device"; }

// Puts a thing of that kind at path (a device as a link to /dev/null).
void Make(Kind k, const fs::path& path)
{
    switch (k) {
    case Kind::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
    case Kind::Folder: fs::create_directory(path); break;
    case Kind::Device: fs::create_symlink("/dev/null", path); break;
    }
}

// A blocked open ends the test process instead of hanging the run.
struct Alarm {
    Alarm() { ::alarm(60); }
    ~Alarm() { ::alarm(0); }
};

// Whether the thing at path is still what Make put there.
bool Unchanged(Kind k, const fs::path& path)
{
    std::error_code ec;
    const fs::file_status s = fs::symlink_status(path, ec);
    switch (k) {
    case Kind::Fifo: return s.type() == fs::file_type::fifo;
    case Kind::Folder: return s.type() == fs::file_type::directory && fs::is_empty(path, ec);
    case Kind::Device: return s.type() == fs::file_type::symlink;
    }
    return false;
}

TEST(NonRegularFile, EachWriterAndReaderRefusesItSaysWhatItIsAndLeavesItAlone)
{
    struct Case {
        const char* name;
        const char* file;
        // Runs the writer or reader; true when it reported success.
        std::function<bool(const fs::path& file)> run;
        // The log line expected, "@" standing for the file's path; empty: none.
        std::string line;
    };
    const Case cases[] = {
        {"append (the analytics log)", "events.log",
         [](const fs::path& f) {
             std::string why;
             const bool ok = Plat::FileIO::Append(f, "line\n", &why);
             if (!ok) {
                 EXPECT_EQ(why, "not a regular file");
             }
             return ok;
         },
         ""},
        {"atomic replace (saved settings)", "settings.txt",
         [](const fs::path& f) { return Plat::FileIO::WriteAtomic(f, std::string_view("showStars=False\n")); },
         "Cannot write [@]: not a regular file"},
        {"preference store", "prefs.sqlite",
         [](const fs::path& f) {
             auto store = Plat::PrefStore::OpenFile(f);
             store->SetString("SavedOptions", "showStars=False");
             return store->IsPersistent();
         },
         "Preferences: [@] is not a regular file; values are kept in memory only"},
        {"preference store's write-ahead log", "prefs.sqlite-wal",
         [](const fs::path& f) {
             auto store = Plat::PrefStore::OpenFile(f.parent_path() / "prefs.sqlite");
             return store->IsPersistent();
         },
         "Preferences: [@] is not a regular file; values are kept in memory only"},
        {"preference store read only", "prefs.sqlite",
         [](const fs::path& f) {
             auto store = Plat::PrefStore::OpenFile(f, Plat::PrefStore::Access::ReadOnly);
             return store->IsReadOnlyCopy();
         },
         "Preferences: [@] is not a regular file; values are kept in memory only"},
        {"content package", "Bodies.bundle",
         [](const fs::path& f) { return Plat::ContentPackage::OpenFile(f) != nullptr; },
         "Content package is not a regular file [@]"},
    };
    for (Kind kind : {Kind::Fifo, Kind::Folder, Kind::Device}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " / " + Name(kind));
            TempFolder dir;
            const fs::path file = dir.path() / c.file;
            Make(kind, file);
            Plat::Testing::LogCapture log;
            Alarm alarm;
            EXPECT_FALSE(c.run(file));
            if (!c.line.empty()) {
                std::string line = c.line;
                line.replace(line.find('@'), 1, file.string());
                EXPECT_EQ(log.CountContaining(line), 1u) << log.Dump();
            }
            EXPECT_TRUE(Unchanged(kind, file));
            // Nothing else was made beside it (no temporary file, no database).
            std::size_t entries = 0;
            for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
            EXPECT_EQ(entries, 1u);
        }
    }
}

TEST(NonRegularFile, AppendAddsToARegularFileAndMakesAMissingOne)
{
    TempFolder dir;
    const fs::path file = dir.path() / "analytics" / "events.log";
    ASSERT_TRUE(Plat::FileIO::Append(file, "one\n"));
    ASSERT_TRUE(Plat::FileIO::Append(file, "two\n"));
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "one\ntwo\n");
}

TEST(NonRegularFile, AnOversizedPackageIsRefusedOnItsSizeBeforeItIsRead)
{
    TempFolder dir;
    const fs::path file = dir.path() / "Huge.bundle";
    std::fclose(std::fopen(file.c_str(), "wb"));
    // Sparse: past the cap, at no cost on disk.
    fs::resize_file(file, Plat::ContentPackage::MaxFileBytes + 1);
    Plat::Testing::LogCapture log;
    EXPECT_EQ(Plat::ContentPackage::OpenFile(file), nullptr);
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Error, "Content package too large [" + file.string() + "]")) << log.Dump();
    // A smaller cap for a kind of package holds too.
    fs::resize_file(file, 4096);
    log.Clear();
    EXPECT_EQ(Plat::ContentPackage::OpenFile(file, 1024), nullptr);
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Error, "Content package too large [" + file.string() + "]")) << log.Dump();
}

}  // namespace
