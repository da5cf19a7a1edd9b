#include "host/SqlitePrefStore.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace ashfront {
namespace {

// Written into the SQLite file header ("ASHF"), so that some other program's database lying at
// our path is recognised as foreign instead of being read as preferences.
constexpr std::int32_t kApplicationId = 0x41534846;
constexpr std::int32_t kSchemaVersion = 1;

// A game on the same data folder that is just closing is worth a short wait at start; a file
// held any longer is treated as unavailable rather than stalling the start.
constexpr int kBusyTimeoutMilliseconds = 100;

using Value = decltype(PrefStore::Entry::value);

// The `type` column. These numbers are part of the file format: never renumber them.
enum class StoredType : std::int64_t { Int = 1, Float = 2, String = 3 };

// Floats are kept as the 32 bits of their IEEE-754 form in an INTEGER: a REAL would come back
// equal but SQLite stores a NaN as NULL, and a saved value must read back bit for bit.
std::int64_t FloatBits(float value) { return std::bit_cast<std::uint32_t>(value); }

struct DatabaseCloser {
    void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Why a store file could not be opened. Only a damaged file is moved aside; a file the system
// will not let us open (permissions, locks, a full disk) may be perfectly good and is left alone.
class OpenFailure : public std::runtime_error {
public:
    OpenFailure(bool fileDamaged, const std::string& reason)
        : std::runtime_error(reason), fileDamaged_(fileDamaged) {}
    bool fileDamaged() const { return fileDamaged_; }

private:
    bool fileDamaged_;
};

// While opening, every statement is ours and fits a healthy file, so a plain SQL error means the
// file holds tables that are not the ones it should.
bool MeansDamage(int result) {
    const int primary = result & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
}

void Check(sqlite3* database, int result, std::string_view doing) {
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return;
    const char* message = database ? sqlite3_errmsg(database) : sqlite3_errstr(result);
    throw OpenFailure(MeansDamage(result), fmt::format("{}: {}", doing, message));
}

void Execute(sqlite3* database, const std::string& sql, std::string_view doing) {
    Check(database, sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), doing);
}

Statement Prepare(sqlite3* database, std::string_view sql, unsigned flags = 0) {
    sqlite3_stmt* raw = nullptr;
    const int result = sqlite3_prepare_v3(database, sql.data(), static_cast<int>(sql.size()), flags,
                                          &raw, nullptr);
    Statement statement(raw);
    Check(database, result, sql);
    return statement;
}

// The first column of the first row of sql, which must yield a row.
Statement QueryOne(sqlite3* database, std::string_view sql) {
    Statement statement = Prepare(database, sql);
    const int result = sqlite3_step(statement.get());
    Check(database, result, sql);
    if (result != SQLITE_ROW) throw OpenFailure(false, fmt::format("{}: no result", sql));
    return statement;
}

std::string QueryText(sqlite3* database, std::string_view sql) {
    const Statement row = QueryOne(database, sql);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row.get(), 0));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row.get(), 0)))
                : std::string();
}

std::int64_t QueryInt(sqlite3* database, std::string_view sql) {
    return sqlite3_column_int64(QueryOne(database, sql).get(), 0);
}

std::string_view ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text
               ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)))
               : std::string_view();
}

// An empty view may carry no pointer at all, which SQLite would take for NULL.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                        SQLITE_STATIC, SQLITE_UTF8);
}

// Runs a write in its own implicit transaction, committed when this returns SQLITE_DONE.
int Run(sqlite3_stmt* statement) {
    const int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);  // the bound texts belong to the caller
    return result;
}

// True for a database with nothing in it yet; throws for one that is not a preference store.
bool IsEmpty(sqlite3* database) {
    const std::int64_t applicationId = QueryInt(database, "PRAGMA application_id");
    const std::int64_t version = QueryInt(database, "PRAGMA user_version");
    const std::int64_t tables = QueryInt(database, "SELECT count(*) FROM sqlite_master");
    if (applicationId == 0 && version == 0 && tables == 0) return true;
    if (applicationId != kApplicationId) {
        throw OpenFailure(true,
                          fmt::format("not a preference store (application id {:#x}, {} tables)",
                                      applicationId, tables));
    }
    if (version != kSchemaVersion)
        throw OpenFailure(true, fmt::format("unknown schema version {}", version));
    return false;
}

// In one transaction, so that a crash cannot leave a table without the marker that makes it ours.
void CreateSchema(sqlite3* database) {
    Execute(database,
            fmt::format(
                "BEGIN; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
                " value NOT NULL) WITHOUT ROWID;"
                " PRAGMA application_id = {}; PRAGMA user_version = {}; COMMIT;",
                kApplicationId, kSchemaVersion),
            "creating the table");
}

// The value of a row of the table, or nothing when its type tag is unknown or its value does not
// fit the tag.
std::optional<Value> ReadValue(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return std::nullopt;
    const int storage = sqlite3_column_type(row, 2);
    const std::int64_t number = sqlite3_column_int64(row, 2);
    switch (static_cast<StoredType>(sqlite3_column_int64(row, 1))) {
    case StoredType::Int:
        if (storage == SQLITE_INTEGER && std::in_range<std::int32_t>(number))
            return static_cast<std::int32_t>(number);
        break;
    case StoredType::Float:
        if (storage == SQLITE_INTEGER && std::in_range<std::uint32_t>(number))
            return std::bit_cast<float>(static_cast<std::uint32_t>(number));
        break;
    case StoredType::String:
        if (storage == SQLITE_TEXT) return std::string(ColumnText(row, 2));
        break;
    }
    return std::nullopt;
}

}  // namespace

struct SqlitePrefStore::Connection {
    Database database;  // first, so that it closes after the statements are finalized
    Statement upsert;
    Statement remove;
};

SqlitePrefStore::SqlitePrefStore(std::filesystem::path file, LogCallback log)
    : file_(std::move(file)), log_(std::move(log)) {
    CreateFolder();
    try {
        try {
            connection_ = Connect();
        } catch (const OpenFailure& failure) {
            if (!failure.fileDamaged()) throw;
            MoveDamagedFileAside(failure.what());
            connection_ = Connect();
        }
    } catch (const OpenFailure& failure) {
        Log(LogLevel::Error,
            fmt::format("prefs: cannot use {} ({}); values set in this session will not be saved",
                        file_.string(), failure.what()));
    }
}

SqlitePrefStore::~SqlitePrefStore() = default;

void SqlitePrefStore::CreateFolder() const {
    const std::filesystem::path folder = file_.parent_path();
    if (folder.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log(LogLevel::Error, fmt::format("prefs: cannot create the folder {}: {}", folder.string(),
                                         error.message()));
    }
}

std::unique_ptr<SqlitePrefStore::Connection> SqlitePrefStore::Connect() {
    auto connection = std::make_unique<Connection>();
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    connection->database.reset(raw);  // even a failed open hands back a handle to close
    sqlite3* database = raw;
    Check(database, opened, "opening");
    sqlite3_busy_timeout(database, kBusyTimeoutMilliseconds);
    // The file belongs to one game process. Holding its lock for the life of the store spares
    // every commit the file locking and shared memory of a multi-process database, and a second
    // game on the same data folder is told it cannot save instead of overwriting this one's values.
    Execute(database, "PRAGMA locking_mode = EXCLUSIVE", "taking the store for this process");

    // Nothing is written until the file is judged sound, and closing must not fold its log back
    // into it either: a damaged file is moved aside as it was found, with its log.
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const std::string health = QueryText(database, "PRAGMA quick_check(1)");
    if (health != "ok") throw OpenFailure(true, "integrity check: " + health);
    const bool empty = IsEmpty(database);
    decltype(mirror_) loaded;
    if (!empty) {
        const Statement rows = Prepare(database, "SELECT key, type, value FROM prefs");
        int stepped = SQLITE_ROW;
        while ((stepped = sqlite3_step(rows.get())) == SQLITE_ROW) {
            std::optional<Value> value = ReadValue(rows.get());
            if (!value) {
                throw OpenFailure(true,
                                  fmt::format("the row of '{}' has type tag '{}' and value '{}', "
                                              "which do not go together",
                                              ColumnText(rows.get(), 0), ColumnText(rows.get(), 1),
                                              ColumnText(rows.get(), 2)));
            }
            loaded.emplace(ColumnText(rows.get(), 0), std::move(*value));
        }
        Check(database, stepped, "reading the values");
    }
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    // Each commit appends its changed pages to the log, and a checkpoint flushes the whole log to
    // disk. The rows are small, so pages of a quarter of SQLite's default cut both by four.
    if (empty) Execute(database, "PRAGMA page_size = 1024", "setting the page size");
    if (QueryText(database, "PRAGMA journal_mode = WAL") != "wal") {
        Log(LogLevel::Warning,
            fmt::format("prefs: {} cannot use write-ahead logging; writes will be slower",
                        file_.string()));
    }
    // With write-ahead logging, NORMAL makes a commit survive the process being killed; only a
    // power loss may drop the last commits, and it never leaves the file damaged.
    Execute(database, "PRAGMA synchronous = NORMAL", "setting the sync mode");
    if (empty) CreateSchema(database);

    connection->upsert = Prepare(database,
                                 "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"
                                 " ON CONFLICT(key) DO UPDATE SET type = excluded.type,"
                                 " value = excluded.value",
                                 SQLITE_PREPARE_PERSISTENT);
    connection->remove =
        Prepare(database, "DELETE FROM prefs WHERE key = ?1", SQLITE_PREPARE_PERSISTENT);
    mirror_ = std::move(loaded);

    Log(LogLevel::Debug,
        fmt::format("prefs: opened {} with {} keys", file_.string(), mirror_.size()));
    return connection;
}

void SqlitePrefStore::MoveDamagedFileAside(std::string_view reason) const {
    const std::filesystem::path aside = UnusedAsideName();
    // The companions go with it: a write-ahead log left beside a fresh file would be replayed
    // into it.
    for (const std::string_view companion : {"", "-wal", "-shm"}) {
        const std::filesystem::path from = file_.string().append(companion);
        std::error_code error;
        if (!std::filesystem::exists(from, error)) continue;
        std::filesystem::rename(from, aside.string().append(companion), error);
        if (error) {
            throw OpenFailure(false, fmt::format("the file is damaged ({}) but could not be moved "
                                                 "aside: {}",
                                                 reason, error.message()));
        }
    }
    Log(LogLevel::Error,
        fmt::format("prefs: {} is damaged: {}. Moved it aside as {}; starting with empty preferences",
                    file_.string(), reason, aside.filename().string()));
}

std::filesystem::path SqlitePrefStore::UnusedAsideName() const {
    const auto unixTime = std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    const std::string first = fmt::format("{}.corrupt-{}", file_.string(), unixTime);
    std::string name = first;
    std::error_code error;
    for (int attempt = 2; std::filesystem::exists(name, error); ++attempt)
        name = fmt::format("{}-{}", first, attempt);
    return name;
}

std::int32_t SqlitePrefStore::GetInt(std::string_view key, std::int32_t fallback) const {
    const auto* value = Find<std::int32_t>(key);
    return value ? *value : fallback;
}

float SqlitePrefStore::GetFloat(std::string_view key, float fallback) const {
    const auto* value = Find<float>(key);
    return value ? *value : fallback;
}

std::string SqlitePrefStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

bool SqlitePrefStore::HasKey(std::string_view key) const { return mirror_.contains(key); }

void SqlitePrefStore::SetInt(std::string_view key, std::int32_t value) { Write(key, value); }

void SqlitePrefStore::SetFloat(std::string_view key, float value) { Write(key, value); }

void SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

void SqlitePrefStore::Write(std::string_view key, Value value) {
    if (connection_) {
        sqlite3_stmt* upsert = connection_->upsert.get();
        BindText(upsert, 1, key);
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_int64(upsert, 2, static_cast<std::int64_t>(StoredType::Int));
            sqlite3_bind_int64(upsert, 3, *number);
        } else if (const auto* real = std::get_if<float>(&value)) {
            sqlite3_bind_int64(upsert, 2, static_cast<std::int64_t>(StoredType::Float));
            sqlite3_bind_int64(upsert, 3, FloatBits(*real));
        } else {
            sqlite3_bind_int64(upsert, 2, static_cast<std::int64_t>(StoredType::String));
            BindText(upsert, 3, std::get<std::string>(value));
        }
        if (Run(upsert) != SQLITE_DONE) LogFailedWrite("save", key);
    }
    // The session goes on with the value even when the disk refused it, so that the game does
    // not contradict what the player just did.
    if (const auto found = mirror_.find(key); found != mirror_.end())
        found->second = std::move(value);
    else
        mirror_.emplace(std::string(key), std::move(value));
}

void SqlitePrefStore::DeleteKey(std::string_view key) {
    if (connection_) {
        sqlite3_stmt* remove = connection_->remove.get();
        BindText(remove, 1, key);
        if (Run(remove) != SQLITE_DONE) LogFailedWrite("delete", key);
    }
    if (const auto found = mirror_.find(key); found != mirror_.end()) mirror_.erase(found);
}

std::vector<PrefStore::Entry> SqlitePrefStore::Dump() const {
    std::vector<Entry> entries;
    entries.reserve(mirror_.size());
    for (const auto& [key, value] : mirror_) entries.push_back(Entry{key, value});
    std::sort(entries.begin(), entries.end(),
              [](const Entry& left, const Entry& right) { return left.key < right.key; });
    return entries;
}

void SqlitePrefStore::LogFailedWrite(std::string_view doing, std::string_view key) const {
    Log(LogLevel::Error, fmt::format("prefs: could not {} '{}' in {}: {}", doing, key,
                                     file_.string(), sqlite3_errmsg(connection_->database.get())));
}

void SqlitePrefStore::Log(LogLevel level, std::string_view line) const {
    if (log_) log_(level, line);
}

}  // namespace ashfront
