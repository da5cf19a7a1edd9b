#include "native/SqlitePrefStore.h"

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

// Runs a prepared statement once and readies it for the next run.
int Run(sqlite3_stmt* statement) {
    const int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);  // the bound texts belong to the caller
    return result;
}

// Throws unless the database is a preference store this build can read. A store is only ever
// created whole under another name, so an empty file at its place is a store that lost its
// contents, not a new one.
void CheckIsStore(sqlite3* database, const std::filesystem::path& file) {
    const std::int64_t applicationId = QueryInt(database, "PRAGMA application_id");
    const std::int64_t version = QueryInt(database, "PRAGMA user_version");
    const std::int64_t tables = QueryInt(database, "SELECT count(*) FROM sqlite_master");
    if (applicationId == 0 && version == 0 && tables == 0)
        throw OpenFailure(true, "the file holds no preference store");
    if (applicationId != kApplicationId) {
        throw OpenFailure(true,
                          fmt::format("not a preference store (application id {:#x}, {} tables)",
                                      applicationId, tables));
    }
    if (version > kSchemaVersion) {
        throw SqlitePrefStore::NewerStoreError(fmt::format(
            "{} was saved by a newer version of the game (store version {}; this version reads "
            "version {}). It is left as it is, for the newer version to play on with",
            file.string(), version, kSchemaVersion));
    }
    if (version != kSchemaVersion)
        throw OpenFailure(true, fmt::format("unknown schema version {}", version));
}

// SQLite reads the missing end of a file cut short as zeros, and takes a value ending in zero
// bytes for good data, so the length is checked against the pages the file says it has. Only
// a file whose log holds nothing can be judged so: pages still in the log are not in the file.
void CheckLength(sqlite3* database, std::uintmax_t fileBytes) {
    const std::int64_t pages = QueryInt(database, "PRAGMA page_count");
    const std::int64_t pageBytes = QueryInt(database, "PRAGMA page_size");
    if (std::cmp_not_equal(pages * pageBytes, fileBytes)) {
        throw OpenFailure(true, fmt::format("the file is {} bytes long, but its {} pages of {} "
                                            "bytes make {}",
                                            fileBytes, pages, pageBytes, pages * pageBytes));
    }
}

// Whether the write-ahead log beside the store holds anything: a game that was killed leaves
// its last commits there.
bool LogHoldsWrites(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(file.string() + "-wal", error);
    return !error && bytes > 0;
}

void RemoveWithCompanions(const std::filesystem::path& file) {
    for (const std::string_view companion : {"", "-wal", "-shm"}) {
        std::error_code ignored;
        std::filesystem::remove(file.string().append(companion), ignored);
    }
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
    Statement begin;
    Statement commit;
    Statement rollback;
};

SqlitePrefStore::SqlitePrefStore(std::filesystem::path file, LogCallback log)
    : file_(std::move(file)), log_(std::move(log)) {
    CreateFolder();
    try {
        try {
            std::error_code error;
            const bool exists = std::filesystem::exists(file_, error);
            if (error) throw OpenFailure(false, "cannot look at the file: " + error.message());
            if (!exists) CreateStore();
            connection_ = Connect();
        } catch (const OpenFailure& failure) {
            if (!failure.fileDamaged()) throw;
            MoveDamagedFileAside(failure.what());
            CreateStore();
            connection_ = Connect();
        }
    } catch (const OpenFailure& failure) {
        unusable_ = failure.what();
        Log(LogLevel::Error,
            fmt::format("prefs: cannot use {} ({}); values set in this session will not be saved",
                        file_.string(), failure.what()));
    }
}

// The game's last writes, made as it shuts down, are saved like any other.
SqlitePrefStore::~SqlitePrefStore() { Commit(); }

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

// Built under another name and renamed into place, so that the store's own name never holds a
// half-made file: a game killed while making it leaves nothing at that name.
void SqlitePrefStore::CreateStore() const {
    const std::filesystem::path building = file_.string() + ".new";
    RemoveWithCompanions(building);
    try {
        sqlite3* raw = nullptr;
        const int opened = sqlite3_open_v2(building.c_str(), &raw,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        const Database database(raw);
        Check(raw, opened, "creating the file");
        // Each commit appends its changed pages to the log, and a checkpoint flushes the whole
        // log to disk. The rows are small, so pages of a quarter of SQLite's default cut both
        // by four.
        Execute(raw, "PRAGMA page_size = 1024", "setting the page size");
        Execute(raw, "PRAGMA journal_mode = WAL", "setting write-ahead logging");
        CreateSchema(raw);
    } catch (const OpenFailure& failure) {
        // Whatever went wrong, it went wrong in a file of our own making, not in the player's.
        throw OpenFailure(false, failure.what());
    }  // closing folds the log into the file and removes it
    std::error_code error;
    std::filesystem::rename(building, file_, error);
    if (error) throw OpenFailure(false, "cannot put the new file in place: " + error.message());
}

std::unique_ptr<SqlitePrefStore::Connection> SqlitePrefStore::Connect() {
    // Measured before SQLite opens the file, which may add an empty log of its own.
    const bool logHoldsWrites = LogHoldsWrites(file_);
    std::error_code sizeError;
    const std::uintmax_t fileBytes = std::filesystem::file_size(file_, sizeError);
    if (sizeError) throw OpenFailure(false, "cannot read the file's size: " + sizeError.message());

    auto connection = std::make_unique<Connection>();
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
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
    const std::string health = QueryText(database, "PRAGMA integrity_check(1)");
    if (health != "ok") throw OpenFailure(true, "integrity check: " + health);
    CheckIsStore(database, file_);
    if (!logHoldsWrites) CheckLength(database, fileBytes);
    decltype(mirror_) loaded;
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
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    if (QueryText(database, "PRAGMA journal_mode = WAL") != "wal") {
        Log(LogLevel::Warning,
            fmt::format("prefs: {} cannot use write-ahead logging; writes will be slower",
                        file_.string()));
    }
    // With write-ahead logging, NORMAL makes a commit survive the process being killed; only a
    // power loss may drop the last commits, and it never leaves the file damaged.
    Execute(database, "PRAGMA synchronous = NORMAL", "setting the sync mode");

    connection->upsert = Prepare(database,
                                 "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"
                                 " ON CONFLICT(key) DO UPDATE SET type = excluded.type,"
                                 " value = excluded.value",
                                 SQLITE_PREPARE_PERSISTENT);
    connection->remove =
        Prepare(database, "DELETE FROM prefs WHERE key = ?1", SQLITE_PREPARE_PERSISTENT);
    connection->begin = Prepare(database, "BEGIN", SQLITE_PREPARE_PERSISTENT);
    connection->commit = Prepare(database, "COMMIT", SQLITE_PREPARE_PERSISTENT);
    connection->rollback = Prepare(database, "ROLLBACK", SQLITE_PREPARE_PERSISTENT);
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
    NoteUnsaved(key);
    if (OpenUnit()) {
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
        if (Run(upsert) != SQLITE_DONE) DropUnit("save", key);
    }
    // The session goes on with the value even when the disk refused it, so that the game does
    // not contradict what the player just did.
    if (const auto found = mirror_.find(key); found != mirror_.end())
        found->second = std::move(value);
    else
        mirror_.emplace(std::string(key), std::move(value));
}

void SqlitePrefStore::DeleteKey(std::string_view key) {
    NoteUnsaved(key);
    if (OpenUnit()) {
        sqlite3_stmt* remove = connection_->remove.get();
        BindText(remove, 1, key);
        if (Run(remove) != SQLITE_DONE) DropUnit("delete", key);
    }
    if (const auto found = mirror_.find(key); found != mirror_.end()) mirror_.erase(found);
}

void SqlitePrefStore::NoteUnsaved(std::string_view key) {
    if (unsaved_++ == 0) firstUnsavedKey_.assign(key);
}

bool SqlitePrefStore::OpenUnit() {
    // Once a write of the unit is lost, the rest of it must not reach the file on its own.
    if (!connection_ || unitFailure_) return false;
    if (!sqlite3_get_autocommit(connection_->database.get())) return true;
    if (Run(connection_->begin.get()) == SQLITE_DONE) return true;
    DropUnit("start saving", firstUnsavedKey_);
    return false;
}

void SqlitePrefStore::DropUnit(std::string_view doing, std::string_view key) {
    sqlite3* database = connection_->database.get();
    std::string reason = fmt::format("could not {} '{}' in {}: {}", doing, key, file_.string(),
                                     sqlite3_errmsg(database));
    // SQLite ends the transaction itself after some failures (a full disk among them).
    if (!sqlite3_get_autocommit(database)) Run(connection_->rollback.get());
    Log(LogLevel::Error, "prefs: " + reason);
    unitFailure_ = std::move(reason);
}

std::optional<std::string> SqlitePrefStore::Commit() {
    if (unsaved_ == 0) return std::nullopt;
    const int unsaved = std::exchange(unsaved_, 0);
    if (!connection_) return fmt::format("{} cannot be used ({})", file_.string(), unusable_);
    if (unitFailure_) return std::exchange(unitFailure_, std::nullopt);
    if (Run(connection_->commit.get()) == SQLITE_DONE) return std::nullopt;
    sqlite3* database = connection_->database.get();
    std::string reason =
        fmt::format("could not save '{}'{} in {}: {}", firstUnsavedKey_,
                    unsaved > 1 ? fmt::format(" and {} more changes", unsaved - 1) : "",
                    file_.string(), sqlite3_errmsg(database));
    if (!sqlite3_get_autocommit(database)) Run(connection_->rollback.get());
    Log(LogLevel::Error, "prefs: " + reason);
    return reason;
}

std::vector<PrefStore::Entry> SqlitePrefStore::Dump() const {
    std::vector<Entry> entries;
    entries.reserve(mirror_.size());
    for (const auto& [key, value] : mirror_) entries.push_back(Entry{key, value});
    std::sort(entries.begin(), entries.end(),
              [](const Entry& left, const Entry& right) { return left.key < right.key; });
    return entries;
}

void SqlitePrefStore::Log(LogLevel level, std::string_view line) const {
    if (log_) log_(level, line);
}

}  // namespace ashfront
