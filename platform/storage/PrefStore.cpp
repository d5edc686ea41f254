#include "platform/storage/PrefStore.h"

#include "platform/core/Log.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace Plat {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* kSelect = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// Binds a key without copying; the statement is reset before the key goes away.
int BindKey(sqlite3_stmt* stmt, std::string_view key)
{
    return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// Resets a statement and drops its bindings when the scope ends.
struct StatementScope {
    sqlite3_stmt* stmt;
    ~StatementScope()
    {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// Keys and values longer than SQLite's int lengths are refused.
bool FitsLength(std::string_view text)
{
    return text.size() < static_cast<std::size_t>(std::numeric_limits<int>::max() / 2);
}

// Why the open database cannot serve as a preference store, or empty when
// it can. Only reads: nothing in the file changes.
std::string SchemaProblem(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type FROM sqlite_master WHERE name = 'prefs'", -1, &stmt, nullptr) !=
        SQLITE_OK) {
        std::string problem = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        return problem;
    }
    const int rc = sqlite3_step(stmt);
    std::string kind;
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        kind = text ? text : "";
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return sqlite3_errmsg(db);
    if (rc == SQLITE_DONE) return {};  // no table yet: it will be made
    if (kind != "table") return "\"prefs\" is a " + kind + ", not a table";
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1, &stmt, nullptr) !=
        SQLITE_OK) {
        std::string problem = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        return problem;
    }
    std::string columns;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        columns += (columns.empty() ? "" : ",") + std::string(text ? text : "");
    }
    sqlite3_finalize(stmt);
    if (columns != "key,type,value") return "table \"prefs\" has the columns (" + columns + ")";
    return {};
}

bool Writable(const std::filesystem::path& path) { return ::access(path.c_str(), W_OK) == 0; }

// Whether an SQLite error says the disk failed the store (full, an I/O
// error, a side file that could not be made) rather than that the file is
// not one of ours.
bool DiskFailure(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN;
}

// The file or one of its side files (journal, write-ahead log, shared
// memory) that stands there as something other than a regular file: SQLite
// would open a FIFO and wait on it for ever. Empty when none.
std::filesystem::path NotRegular(const std::filesystem::path& path)
{
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        std::filesystem::path p = path;
        p += suffix;
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return p;
    }
    return {};
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::OpenInMemory()
{
    std::unique_ptr<PrefStore> store(new PrefStore());
    if (!store->Init(":memory:", false)) {
        // An in-memory database only fails when SQLite itself is unusable;
        // the store then answers every Get with its default.
        Log::Error("Preferences: cannot open an in-memory database");
    }
    return store;
}

std::unique_ptr<PrefStore> PrefStore::OpenFile(const std::filesystem::path& path, Access access)
{
    std::unique_ptr<PrefStore> store(new PrefStore());
    std::error_code ec;
    if (const std::filesystem::path odd = NotRegular(path); !odd.empty()) {
        Log::Error("Preferences: [" + odd.string() + "] is not a regular file; values are kept in memory only");
        store->Init(":memory:", false);
        return store;
    }
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (access == Access::Auto) {
        const bool exists = std::filesystem::exists(path, ec);
        const bool folderExists = std::filesystem::is_directory(folder, ec);
        // The journal lives beside the file, so the folder must be writable too.
        const bool readOnly = (exists && !Writable(path)) || (folderExists && !Writable(folder));
        access = readOnly ? Access::ReadOnly : Access::ReadWrite;
    }
    if (access == Access::ReadOnly) {
        if (store->InitReadOnlyCopy(path)) {
            Log::Info("Preferences: [" + path.string() + "] is read-only; changes are kept in memory only");
            store->filePath = path;
            return store;
        }
        Log::Error("Preferences: cannot read [" + path.string() + "]; values are kept in memory only");
        store->Close();
        store->Init(":memory:", false);
        return store;
    }
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        Log::Error("Preferences: cannot create folder [" + path.parent_path().string() + "]: " + ec.message() +
                   "; values are kept in memory only");
    } else if (store->Init(path.c_str(), true)) {
        store->persistent = true;
        store->filePath = path;
        return store;
    } else if (!store->diskProblem.empty()) {
        // The disk cannot take a write (full, or failing): the stored values
        // are read as on a read-only folder, and the log says why.
        const std::string problem = store->diskProblem;
        store->Close();
        if (store->InitReadOnlyCopy(path)) {
            Log::Error("Preferences: [" + path.string() + "] cannot be written (" + problem +
                       "); the stored values are read and changes are kept in memory only");
            store->filePath = path;
            return store;
        }
        Log::Error("Preferences: cannot read [" + path.string() + "] (" + problem +
                   "); values are kept in memory only");
    } else {
        Log::Error("Preferences: cannot open [" + path.string() + "]; values are kept in memory only");
    }
    store->Close();
    store->Init(":memory:", false);
    return store;
}

PrefStore::~PrefStore() { Close(); }

void PrefStore::Close()
{
    for (sqlite3_stmt** stmt : {&selectStmt, &upsertStmt, &deleteStmt, &deleteAllStmt}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db) {
        sqlite3_close(db);
        db = nullptr;
    }
}

bool PrefStore::Init(const char* location, bool isFile)
{
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(location, &db, flags, nullptr) != SQLITE_OK) return Fail("open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    // Before anything writes: a file that is not ours stays untouched.
    if (const std::string problem = SchemaProblem(db); !problem.empty()) {
        // A full disk (or a failing one) can make even the first read fail:
        // that says nothing about the file, which is then read as it stands.
        if (isFile && DiskFailure(sqlite3_extended_errcode(db))) {
            diskProblem = problem;
            return false;
        }
        Log::Error(std::string("Preferences: [") + location + "] is not a preference store: " + problem);
        return false;
    }
    // WAL with synchronous=FULL: each commit is on disk before it returns.
    const auto failed = [&](const char* what) {
        if (isFile && DiskFailure(sqlite3_extended_errcode(db))) {
            diskProblem = sqlite3_errmsg(db);
            return false;
        }
        return Fail(what);
    };
    if (isFile && sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed("journal mode");
    if (sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed("synchronous mode");
    if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return failed("schema");
    return Prepare();
}

bool PrefStore::InitReadOnlyCopy(const std::filesystem::path& path)
{
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return Fail("open");
    sqlite3_extended_result_codes(db, 1);
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        // Without a write-ahead log beside it the file holds everything and
        // is read as it stands (immutable: SQLite then makes no side files).
        // With one, an ordinary read-only open reads the log too; where that
        // fails (a folder that may not be written has no shared-memory
        // file) the file is read as it stands.
        const bool hasLog = std::filesystem::exists(path.string() + "-wal", ec);
        std::string uri = "file:";
        for (char c : path.string()) {
            if (c == '%' || c == '?' || c == '#')
                uri += c == '%' ? "%25" : c == '?' ? "%3f" : "%23";
            else
                uri += c;
        }
        uri += "?immutable=1";
        std::string problem;
        for (int attempt = 0; attempt < 2; ++attempt) {
            sqlite3* file = nullptr;
            const int rc = (attempt == 0) == hasLog
                               ? sqlite3_open_v2(path.c_str(), &file, SQLITE_OPEN_READONLY, nullptr)
                               : sqlite3_open_v2(uri.c_str(), &file, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            problem =
                rc == SQLITE_OK ? SchemaProblem(file) : std::string(file ? sqlite3_errmsg(file) : "out of memory");
            if (problem.empty()) {
                sqlite3_backup* backup = sqlite3_backup_init(db, "main", file, "main");
                if (!backup || sqlite3_backup_step(backup, -1) != SQLITE_DONE) problem = sqlite3_errmsg(db);
                sqlite3_backup_finish(backup);
            }
            sqlite3_close(file);
            if (problem.empty()) break;
        }
        if (!problem.empty()) {
            Log::Error("Preferences: [" + path.string() + "] is not a preference store: " + problem);
            return false;
        }
    }
    if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return Fail("schema");
    readOnlyCopy = true;
    return Prepare();
}

bool PrefStore::Prepare()
{
    const struct {
        const char* sql;
        sqlite3_stmt** stmt;
    } statements[] = {
        {kSelect, &selectStmt}, {kUpsert, &upsertStmt}, {kDelete, &deleteStmt}, {kDeleteAll, &deleteAllStmt}};
    for (const auto& s : statements) {
        if (sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK)
            return Fail("prepare");
    }
    return true;
}

bool PrefStore::Fail(const char* what) const
{
    const char* message = db ? sqlite3_errmsg(db) : "out of memory";
    Log::Error(std::string("Preferences: ") + what + " failed: " + message);
    return false;
}

bool PrefStore::HasKey(std::string_view key) const
{
    if (!selectStmt || !FitsLength(key)) return false;
    StatementScope scope{selectStmt};
    if (BindKey(selectStmt, key) != SQLITE_OK) return false;
    return sqlite3_step(selectStmt) == SQLITE_ROW;
}

bool PrefStore::Find(std::string_view key, ValueType wanted) const
{
    if (!selectStmt || !FitsLength(key)) return false;
    if (BindKey(selectStmt, key) != SQLITE_OK) return false;
    if (sqlite3_step(selectStmt) != SQLITE_ROW) return false;
    return sqlite3_column_int64(selectStmt, 0) == static_cast<sqlite3_int64>(wanted);
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const
{
    StatementScope scope{selectStmt};
    if (!Find(key, ValueType::Int) || sqlite3_column_type(selectStmt, 1) != SQLITE_INTEGER) return defaultValue;
    const sqlite3_int64 v = sqlite3_column_int64(selectStmt, 1);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(v);
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const
{
    StatementScope scope{selectStmt};
    if (!Find(key, ValueType::Float) || sqlite3_column_type(selectStmt, 1) != SQLITE_INTEGER) return defaultValue;
    const sqlite3_int64 v = sqlite3_column_int64(selectStmt, 1);
    if (v < 0 || v > static_cast<sqlite3_int64>(std::numeric_limits<std::uint32_t>::max())) return defaultValue;
    return std::bit_cast<float>(static_cast<std::uint32_t>(v));
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    StatementScope scope{selectStmt};
    if (!Find(key, ValueType::String) || sqlite3_column_type(selectStmt, 1) != SQLITE_TEXT)
        return std::string(defaultValue);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(selectStmt, 1));
    const int size = sqlite3_column_bytes(selectStmt, 1);
    if (!text || size <= 0) return std::string();
    return std::string(text, static_cast<std::size_t>(size));
}

bool PrefStore::Write(std::string_view key, ValueType type, long long intValue, std::string_view text)
{
    if (!upsertStmt) return false;
    if (!FitsLength(key) || !FitsLength(text)) {
        Log::Error("Preferences: key or value too long");
        return false;
    }
    StatementScope scope{upsertStmt};
    int rc = BindKey(upsertStmt, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsertStmt, 2, static_cast<int>(type));
    if (rc == SQLITE_OK) {
        if (type == ValueType::String)
            rc = sqlite3_bind_text(upsertStmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        else
            rc = sqlite3_bind_int64(upsertStmt, 3, intValue);
    }
    if (rc != SQLITE_OK) return Fail("bind");
    // Autocommit: the statement is its own transaction.
    if (sqlite3_step(upsertStmt) != SQLITE_DONE) return Fail("write");
    return true;
}

bool PrefStore::SetInt(std::string_view key, int value) { return Write(key, ValueType::Int, value, {}); }

bool PrefStore::SetFloat(std::string_view key, float value)
{
    return Write(key, ValueType::Float, static_cast<long long>(std::bit_cast<std::uint32_t>(value)), {});
}

bool PrefStore::SetString(std::string_view key, std::string_view value)
{
    // An empty view may carry a null pointer; SQLite would then store NULL.
    static constexpr char kEmpty[] = "";
    return Write(key, ValueType::String, 0, value.data() ? value : std::string_view(kEmpty, 0));
}

bool PrefStore::DeleteKey(std::string_view key)
{
    if (!deleteStmt || !FitsLength(key)) return false;
    StatementScope scope{deleteStmt};
    if (BindKey(deleteStmt, key) != SQLITE_OK) return Fail("bind");
    if (sqlite3_step(deleteStmt) != SQLITE_DONE) return Fail("delete");
    return true;
}

bool PrefStore::DeleteAll()
{
    if (!deleteAllStmt) return false;
    StatementScope scope{deleteAllStmt};
    if (sqlite3_step(deleteAllStmt) != SQLITE_DONE) return Fail("delete all");
    return true;
}

}  // namespace Plat
