// The preference store on a full disk. A file system of its own would need
// a mount; instead the test puts an SQLite file layer in front of the real
// one that fails as a full disk does: every write says the disk is full and
// the shared memory of a write-ahead log cannot grow. The store must then
// read the stored values as on a read-only folder, say that the disk refused,
// never that the file "is not a preference store", and leave it unchanged.

#include "platform/core/Log.h"
#include "platform/storage/PrefStore.h"
#include "platform/storage/tests/TempFolder.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// The real layer's file methods with the writes failing.
sqlite3_io_methods fullMethods{};
const sqlite3_io_methods* realMethods = nullptr;

int FullWrite(sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_FULL; }
int FullShmMap(sqlite3_file*, int, int, int, void volatile**) { return SQLITE_IOERR_SHMSIZE; }

sqlite3_vfs* RealVfs()
{
    static sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    return real;
}

int FullOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    const int rc = RealVfs()->xOpen(RealVfs(), name, file, flags, outFlags);
    if (rc != SQLITE_OK || !file->pMethods) return rc;
    // One kind of file methods on this system; the copy replaces them.
    if (!realMethods) {
        realMethods = file->pMethods;
        fullMethods = *realMethods;
        fullMethods.xWrite = FullWrite;
        fullMethods.xShmMap = FullShmMap;
    }
    if (file->pMethods == realMethods) file->pMethods = &fullMethods;
    return rc;
}

// Installs the full-disk layer as SQLite's default while it lives.
class FullDisk {
public:
    FullDisk()
    {
        vfs_ = *RealVfs();
        vfs_.zName = "caelix-full-disk";
        vfs_.pNext = nullptr;
        vfs_.xOpen = FullOpen;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDisk()
    {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(RealVfs(), 1);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    sqlite3_vfs vfs_{};
};

std::string Bytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(PrefStoreFullDisk, TheStoredValuesAreReadAndTheLogSaysTheDiskIsFull)
{
    struct Case {
        const char* name;
        const char* journal;  // how the file was left
    };
    for (const Case& c : {Case{"write-ahead log", "WAL"}, Case{"rollback journal", "DELETE"}}) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const fs::path path = dir.path() / "prefs.sqlite";
        {
            auto store = Plat::PrefStore::OpenFile(path);
            ASSERT_TRUE(store->IsPersistent());
            ASSERT_TRUE(store->SetString("SavedOptions", "showStars=False"));
            ASSERT_TRUE(store->SetInt("language", 3));
        }
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, (std::string("PRAGMA journal_mode=") + c.journal).c_str(), nullptr, nullptr,
                                   nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
        }
        const std::string before = Bytes(path);

        Plat::Testing::LogCapture log;
        {
            FullDisk full;
            auto store = Plat::PrefStore::OpenFile(path);
            EXPECT_FALSE(store->IsPersistent());
            EXPECT_EQ(store->GetString("SavedOptions"), "showStars=False");
            EXPECT_EQ(store->GetInt("language"), 3);
            // Changes live in memory for the run.
            EXPECT_TRUE(store->SetInt("language", 4));
            EXPECT_EQ(store->GetInt("language"), 4);
        }
        EXPECT_EQ(log.CountContaining("is not a preference store"), 0u) << log.Dump();
        EXPECT_EQ(log.CountContaining("Preferences: [" + path.string() + "] cannot be written ("), 1u) << log.Dump();
        EXPECT_EQ(log.CountContaining("; the stored values are read and changes are kept in memory only"), 1u)
            << log.Dump();
        EXPECT_EQ(Bytes(path), before);
    }
}

}  // namespace
