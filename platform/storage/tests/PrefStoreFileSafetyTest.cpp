// The preference store never changes a file it then refuses, and opens a
// file it may not write read only, without writing it.

#include "platform/storage/PrefStore.h"
#include "platform/storage/tests/TempFolder.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Plat::PrefStore;
namespace fs = std::filesystem;

// Reads the whole file in binary mode, so that two snapshots can be compared byte for byte. A file
// that cannot be opened gives an empty string.
std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A database in the default rollback-journal mode made with `sql`.
void MakeDatabase(const fs::path& path, const char* sql)
{
    sqlite3* db = nullptr;
    // sqlite3_open creates the file if it is not there. The ASSERT macros need a function
    // returning void, and a failure leaves this helper only, not the test that called it.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // The connection is closed before the caller goes on, so the file is complete and unlocked
    // when its bytes are taken or a store opens it.
    sqlite3_close(db);
}

TEST(PrefStoreFileSafety, RefusedFilesAreLeftByteForByte)
{
    // Each problem is the tail of the expected log line, so a file must be refused for its own
    // reason and not just for any. The columns are listed in table order, as in (name,data).
    const struct {
        const char* what;
        const char* sql;  // null: a text file
        const char* problem;
    } cases[] = {
        {"other columns", "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', x'01');",
         "table \"prefs\" has the columns (name,data)"},
        {"a view of that name", "CREATE TABLE t(x); CREATE VIEW prefs AS SELECT x FROM t;",
         "\"prefs\" is a view, not a table"},
        {"extra column", "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value, extra);",
         "table \"prefs\" has the columns (key,type,value,extra)"},
        {"not a database", nullptr, "file is not a database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path path = folder.path() / "prefs.sqlite";
        if (c.sql) {
            MakeDatabase(path, c.sql);
        } else {
            std::ofstream(path) << "this is not an SQLite database, but it is long enough to have a header......";
        }
        const std::string before = Bytes(path);
        Plat::Testing::LogCapture log;
        {
            // The store lives in a block of its own, so it is closed before the file is compared
            // and a write made on closing would be noticed too.
            auto store = PrefStore::OpenFile(path, PrefStore::Access::ReadWrite);
            EXPECT_FALSE(store->IsPersistent());
            // A refused file still leaves a working store: values go to memory and read back,
            // though write access was asked for.
            EXPECT_TRUE(store->SetInt("k", 3));
            EXPECT_EQ(store->GetInt("k"), 3);
        }
        EXPECT_EQ(Bytes(path), before);
        // A switch to write-ahead logging would leave its traces in these side files, even with
        // the main file unchanged.
        EXPECT_FALSE(fs::exists(folder.path() / "prefs.sqlite-wal"));
        EXPECT_FALSE(fs::exists(folder.path() / "prefs.sqlite-shm"));
        EXPECT_TRUE(log.Contains(Plat::LogLevel::Error,
                                 "Preferences: [" + path.string() + "] is not a preference store: " + c.problem))
            << log.Dump();
    }
}

TEST(PrefStoreFileSafety, OwnFileInRollbackModeStillOpensAndIsKept)
{
    TempFolder folder;
    const fs::path path = folder.path() / "prefs.sqlite";
    // Has the columns the store expects, but was not made by it. The row has type 1 and is read
    // back below with GetInt, giving 42.
    MakeDatabase(path,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                 "INSERT INTO prefs VALUES('i', 1, 42);");
    auto store = PrefStore::OpenFile(path);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("i"), 42);
}

TEST(PrefStoreFileSafety, ReadOnlyAccessReadsTheValuesAndNeverWritesTheFile)
{
    TempFolder folder;
    const fs::path path = folder.path() / "prefs.sqlite";
    {
        // Fills the file through the store itself. The end of the block closes it, so the snapshot
        // below holds both values.
        auto store = PrefStore::OpenFile(path, PrefStore::Access::ReadWrite);
        ASSERT_TRUE(store->IsPersistent());
        store->SetInt("i", 42);
        store->SetString("s", "kept");
    }
    const std::string before = Bytes(path);
    {
        Plat::Testing::LogCapture log;
        auto store = PrefStore::OpenFile(path, PrefStore::Access::ReadOnly);
        // Not persistent, since changes do not reach the file, yet different from a plain memory
        // store: IsReadOnlyCopy tells that values came from a file.
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_TRUE(store->IsReadOnlyCopy());
        EXPECT_EQ(store->GetInt("i"), 42);
        EXPECT_EQ(store->GetString("s"), "kept");
        // Changes hold for this run.
        EXPECT_TRUE(store->SetInt("i", 7));
        EXPECT_EQ(store->GetInt("i"), 7);
        // Removes the key from the copy in memory. The reopened store at the end must still find
        // it.
        EXPECT_TRUE(store->DeleteKey("s"));
        EXPECT_TRUE(log.Contains(Plat::LogLevel::Info,
                                 "Preferences: [" + path.string() + "] is read-only; changes are kept in memory only"));
    }
    EXPECT_EQ(Bytes(path), before);
    EXPECT_FALSE(fs::exists(folder.path() / "prefs.sqlite-wal"));
    // Opens the file again with write access to show that neither the change to 7 nor the deletion
    // reached it.
    auto again = PrefStore::OpenFile(path, PrefStore::Access::ReadWrite);
    EXPECT_EQ(again->GetInt("i"), 42);
    EXPECT_EQ(again->GetString("s"), "kept");
}

TEST(PrefStoreFileSafety, ReadOnlyAccessToAMissingFileCreatesNothing)
{
    TempFolder folder;
    // The parent folder is missing too, so the check at the end covers both the file and the
    // folder around it.
    const fs::path path = folder.path() / "sub" / "prefs.sqlite";
    auto store = PrefStore::OpenFile(path, PrefStore::Access::ReadOnly);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(store->SetInt("k", 1));
    EXPECT_EQ(store->GetInt("k"), 1);
    EXPECT_FALSE(fs::exists(folder.path() / "sub"));
}

TEST(PrefStoreFileSafety, FolderThatMayNotBeWrittenIsOpenedReadOnly)
{
    // For root the kernel does not enforce the permission bits, so the chmod below would change
    // nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    TempFolder folder;
    const fs::path path = folder.path() / "prefs.sqlite";
    {
        auto store = PrefStore::OpenFile(path);
        store->SetInt("i", 5);
    }
    const std::string before = Bytes(path);
    // 0555 lets the folder be read and entered, but no file can be created in it, and SQLite needs
    // that for its journal files. The file's own permissions stay as they are. The mode is set
    // back afterwards, because removing entries from the folder needs write permission.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
    {
        auto store = PrefStore::OpenFile(path);
        // No access mode was passed, so the store has to find out for itself that it cannot write
        // here.
        EXPECT_TRUE(store->IsReadOnlyCopy());
        EXPECT_EQ(store->GetInt("i"), 5);
        store->SetInt("i", 6);
    }
    ::chmod(folder.path().c_str(), 0755);
    EXPECT_EQ(Bytes(path), before);
}

}  // namespace
