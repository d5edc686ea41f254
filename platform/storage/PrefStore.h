#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Plat {

// A key-value store of preferences: each key holds one int, float or string.
// Backed by an SQLite database with one table (key, type, value); every value
// reaches SQLite as a bound parameter, never as part of the statement text.
//
// Durability: the database runs in WAL mode with synchronous=FULL and every
// Set and Delete is its own transaction, committed before the call returns, so
// a crash or kill of the process right after a Set loses nothing. Save() is a
// no-op kept for callers that expect to flush.
//
// Types: a Get of a key that holds another type (or no value) returns the
// given default. A Set replaces the key's value and type. Floats are stored
// bit for bit, so NaN, infinities and -0 read back exactly.
//
// Failure: a database that cannot be opened or written is logged; the store
// then keeps working in memory for this run (values are not kept). Nothing is
// thrown. Main thread only.
//
// A file is checked before anything changes it: it must be an SQLite
// database whose "prefs" table, when present, has the columns key, type and
// value. A file that fails the check is left exactly as it was (no journal
// mode switch, no table added) and the store works in memory.
//
// A file (or side file: journal, write-ahead log) that is not a regular
// file (a FIFO, device, folder) is never opened: the store works in memory.
//
// Full disk: where the disk cannot take the store's first writes (full, or
// an I/O error), the file is read as on a read-only folder and the log says
// the disk refused ("cannot be written (database or disk is full)"), never
// that the file is not a preference store.
//
// Read-only: a file (or its folder) that may not be written is opened read
// only. Its values are copied into memory and read from there; changes are
// kept in memory for this run and the file is never written.
class PrefStore {
public:
    enum class ValueType { Int = 1, Float = 2, String = 3 };

    // A store in memory only (tests, or fallback when the file fails).
    static std::unique_ptr<PrefStore> OpenInMemory();
    // How OpenFile opens a file: Auto chooses ReadOnly when the file or its
    // folder may not be written, else ReadWrite.
    enum class Access { Auto, ReadWrite, ReadOnly };

    // A store in the database file at path; the file and its parent folder
    // are created when missing (not when read only). On failure logs and
    // returns an in-memory store.
    static std::unique_ptr<PrefStore> OpenFile(const std::filesystem::path& path, Access access = Access::Auto);

    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    bool HasKey(std::string_view key) const;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Each returns false (and logs) when the write failed.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Every write is already durable; kept for callers that flush.
    void Save() {}

    // True when backed by a file (false in memory, also after a failed open
    // and for a read-only file).
    bool IsPersistent() const { return persistent; }
    // True when the values came from a read-only file.
    bool IsReadOnlyCopy() const { return readOnlyCopy; }
    const std::filesystem::path& FilePath() const { return filePath; }

private:
    PrefStore() = default;
    bool Init(const char* location, bool isFile);
    // Opens the file read only and copies it into an in-memory database.
    bool InitReadOnlyCopy(const std::filesystem::path& path);
    // Prepares the statements on the open database.
    bool Prepare();
    void Close();
    // Reads the (type, value) row of key into the prepared select statement;
    // true when a row of the wanted type is there.
    bool Find(std::string_view key, ValueType wanted) const;
    bool Write(std::string_view key, ValueType type, long long intValue, std::string_view text);
    bool Fail(const char* what) const;

    sqlite3* db = nullptr;
    sqlite3_stmt* selectStmt = nullptr;
    sqlite3_stmt* upsertStmt = nullptr;
    sqlite3_stmt* deleteStmt = nullptr;
    sqlite3_stmt* deleteAllStmt = nullptr;
    bool persistent = false;
    bool readOnlyCopy = false;
    std::filesystem::path filePath;
    // Why the last Init of a file failed on the disk (full, I/O), if it did.
    std::string diskProblem;
};

}  // namespace Plat
