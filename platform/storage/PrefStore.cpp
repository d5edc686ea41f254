#include "platform/storage/PrefStore.h"

#include "platform/core/Log.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <system_error>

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

} // namespace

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

std::unique_ptr<PrefStore> PrefStore::OpenFile(const std::filesystem::path& path)
{
    std::unique_ptr<PrefStore> store(new PrefStore());
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        Log::Error("Preferences: cannot create folder [" + path.parent_path().string() +
                          "]: " + ec.message() + "; values are kept in memory only");
    } else if (store->Init(path.c_str(), true)) {
        store->persistent = true;
        store->filePath = path;
        return store;
    } else {
        Log::Error("Preferences: cannot open [" + path.string() +
                          "]; values are kept in memory only");
    }
    store->Close();
    store->Init(":memory:", false);
    return store;
}

PrefStore::~PrefStore()
{
    Close();
}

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
    if (sqlite3_open_v2(location, &db, flags, nullptr) != SQLITE_OK)
        return Fail("open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    // WAL with synchronous=FULL: each commit is on disk before it returns.
    if (isFile && sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail("journal mode");
    if (sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail("synchronous mode");
    if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail("schema");
    const struct {
        const char* sql;
        sqlite3_stmt** stmt;
    } statements[] = {{kSelect, &selectStmt},
                      {kUpsert, &upsertStmt},
                      {kDelete, &deleteStmt},
                      {kDeleteAll, &deleteAllStmt}};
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
    if (!selectStmt || !FitsLength(key))
        return false;
    StatementScope scope{selectStmt};
    if (BindKey(selectStmt, key) != SQLITE_OK)
        return false;
    return sqlite3_step(selectStmt) == SQLITE_ROW;
}

bool PrefStore::Find(std::string_view key, ValueType wanted) const
{
    if (!selectStmt || !FitsLength(key))
        return false;
    if (BindKey(selectStmt, key) != SQLITE_OK)
        return false;
    if (sqlite3_step(selectStmt) != SQLITE_ROW)
        return false;
    return sqlite3_column_int64(selectStmt, 0) == static_cast<sqlite3_int64>(wanted);
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const
{
    StatementScope scope{selectStmt};
    if (!Find(key, ValueType::Int) || sqlite3_column_type(selectStmt, 1) != SQLITE_INTEGER)
        return defaultValue;
    const sqlite3_int64 v = sqlite3_column_int64(selectStmt, 1);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(v);
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const
{
    StatementScope scope{selectStmt};
    if (!Find(key, ValueType::Float) || sqlite3_column_type(selectStmt, 1) != SQLITE_INTEGER)
        return defaultValue;
    const sqlite3_int64 v = sqlite3_column_int64(selectStmt, 1);
    if (v < 0 || v > static_cast<sqlite3_int64>(std::numeric_limits<std::uint32_t>::max()))
        return defaultValue;
    return std::bit_cast<float>(static_cast<std::uint32_t>(v));
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    StatementScope scope{selectStmt};
    if (!Find(key, ValueType::String) || sqlite3_column_type(selectStmt, 1) != SQLITE_TEXT)
        return std::string(defaultValue);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(selectStmt, 1));
    const int size = sqlite3_column_bytes(selectStmt, 1);
    if (!text || size <= 0)
        return std::string();
    return std::string(text, static_cast<std::size_t>(size));
}

bool PrefStore::Write(std::string_view key, ValueType type, long long intValue, std::string_view text)
{
    if (!upsertStmt)
        return false;
    if (!FitsLength(key) || !FitsLength(text)) {
        Log::Error("Preferences: key or value too long");
        return false;
    }
    StatementScope scope{upsertStmt};
    int rc = BindKey(upsertStmt, key);
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_int(upsertStmt, 2, static_cast<int>(type));
    if (rc == SQLITE_OK) {
        if (type == ValueType::String)
            rc = sqlite3_bind_text(upsertStmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        else
            rc = sqlite3_bind_int64(upsertStmt, 3, intValue);
    }
    if (rc != SQLITE_OK)
        return Fail("bind");
    // Autocommit: the statement is its own transaction.
    if (sqlite3_step(upsertStmt) != SQLITE_DONE)
        return Fail("write");
    return true;
}

bool PrefStore::SetInt(std::string_view key, int value)
{
    return Write(key, ValueType::Int, value, {});
}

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
    if (!deleteStmt || !FitsLength(key))
        return false;
    StatementScope scope{deleteStmt};
    if (BindKey(deleteStmt, key) != SQLITE_OK)
        return Fail("bind");
    if (sqlite3_step(deleteStmt) != SQLITE_DONE)
        return Fail("delete");
    return true;
}

bool PrefStore::DeleteAll()
{
    if (!deleteAllStmt)
        return false;
    StatementScope scope{deleteAllStmt};
    if (sqlite3_step(deleteAllStmt) != SQLITE_DONE)
        return Fail("delete all");
    return true;
}

} // namespace Plat
