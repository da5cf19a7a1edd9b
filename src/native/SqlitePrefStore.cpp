#include "native/SqlitePrefStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "host/Crc32.h"

namespace ashfront {
namespace {

// Written into the SQLite file header ("ASHF"), so that some other program's database lying at
// our path is recognised as foreign instead of being read as preferences.
constexpr std::int32_t kApplicationId = 0x41534846;
// Version 2 added the rows' checksums; a version 1 store is brought to version 2 as it opens.
constexpr std::int32_t kSchemaVersion = 2;
constexpr std::int32_t kVersionWithoutChecksums = 1;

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
    OpenFailure(bool fileDamaged, const std::string& reason, std::string forThePlayer = {})
        : std::runtime_error(reason), fileDamaged_(fileDamaged), forThePlayer_(std::move(forThePlayer)) {}
    bool fileDamaged() const { return fileDamaged_; }
    // The reason in the player's words, when there are some ("the disk is full").
    const std::string& forThePlayer() const { return forThePlayer_; }

private:
    bool fileDamaged_;
    std::string forThePlayer_;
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

// Throws unless the database is a preference store this build can read, and answers its version.
// A store is only ever created whole under another name, so an empty file at its place is a
// store that lost its contents, not a new one.
std::int64_t CheckIsStore(sqlite3* database, const std::filesystem::path& file) {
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
    if (version != kSchemaVersion && version != kVersionWithoutChecksums)
        throw OpenFailure(true, fmt::format("unknown schema version {}", version));
    return version;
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
    for (const std::string_view companion : {"", "-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        std::filesystem::remove(file.string().append(companion), ignored);
    }
}

// In one transaction, so that a crash cannot leave a table without the marker that makes it ours.
void CreateSchema(sqlite3* database) {
    Execute(database,
            fmt::format(
                "BEGIN; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
                " value NOT NULL, checksum INTEGER NOT NULL) WITHOUT ROWID;"
                " PRAGMA application_id = {}; PRAGMA user_version = {}; COMMIT;",
                kApplicationId, kSchemaVersion),
            "creating the table");
}

StoredType TypeOf(const Value& value) {
    switch (value.index()) {
    case 0: return StoredType::Int;
    case 1: return StoredType::Float;
    default: return StoredType::String;
    }
}

// The `checksum` column: the key, the type tag and the value, each length before its bytes so
// that no two rows share a byte sequence. Part of the file format: never change it.
std::int64_t RowChecksum(std::string_view key, const Value& value) {
    Crc32 crc;
    crc.Add(static_cast<std::uint32_t>(key.size()));
    crc.Add(key);
    crc.Add(static_cast<std::uint32_t>(TypeOf(value)));
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        crc.Add(static_cast<std::uint32_t>(*number));
    } else if (const auto* real = std::get_if<float>(&value)) {
        crc.Add(std::bit_cast<std::uint32_t>(*real));
    } else {
        const std::string& text = std::get<std::string>(value);
        crc.Add(static_cast<std::uint32_t>(text.size()));
        crc.Add(text);
    }
    return crc.value();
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

// Every row of a store of that version, each checked against its checksum when it has one.
template <class Map>
Map ReadRows(sqlite3* database, std::int64_t version) {
    const bool checked = version != kVersionWithoutChecksums;
    const Statement rows = Prepare(
        database, checked ? "SELECT key, type, value, checksum FROM prefs" : "SELECT key, type, value FROM prefs");
    Map loaded;
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const std::string_view key = ColumnText(rows.get(), 0);
        std::optional<Value> value = ReadValue(rows.get());
        if (!value) {
            throw OpenFailure(true,
                              fmt::format("the row of '{}' has type tag '{}' and value '{}', "
                                          "which do not go together",
                                          key, ColumnText(rows.get(), 1), ColumnText(rows.get(), 2)));
        }
        if (checked && (sqlite3_column_type(rows.get(), 3) != SQLITE_INTEGER ||
                        sqlite3_column_int64(rows.get(), 3) != RowChecksum(key, *value))) {
            throw OpenFailure(true, fmt::format("the row of '{}' does not match its checksum", key));
        }
        loaded.emplace(key, std::move(*value));
    }
    Check(database, stepped, "reading the values");
    return loaded;
}

// Everything a store file must pass before its values are believed; answers them.
template <class Map>
Map ReadVerified(sqlite3* database, const std::filesystem::path& file, std::int64_t* version = nullptr) {
    const std::string health = QueryText(database, "PRAGMA integrity_check(1)");
    if (health != "ok") throw OpenFailure(true, "integrity check: " + health);
    const std::int64_t found = CheckIsStore(database, file);
    if (version) *version = found;
    return ReadRows<Map>(database, found);
}

// What the player is told when their progress cannot be saved, by what the system answered.
std::string ProblemForThePlayer(sqlite3* database, const std::filesystem::path& folder) {
    const int primary = sqlite3_errcode(database) & 0xff;
    const int system = sqlite3_system_errno(database);
    if (primary == SQLITE_FULL || system == ENOSPC || system == EDQUOT) return "the disk is full";
    if (primary == SQLITE_READONLY || system == EROFS || system == EACCES || system == EPERM)
        return fmt::format("the folder {} is read-only", folder.string());
    if (system == EFBIG) return "the file may grow no larger";
    return sqlite3_errmsg(database);
}

// A version 1 store gains its checksums in one transaction: a game killed on the way finds the
// store as it was, and brings it over again.
template <class Map>
void AddChecksums(sqlite3* database, const Map& rows, const std::filesystem::path& folder) {
    Execute(database, "BEGIN IMMEDIATE", "starting to add the checksums");
    try {
        Execute(database, "ALTER TABLE prefs ADD COLUMN checksum INTEGER NOT NULL DEFAULT 0",
                "adding the checksum column");
        const Statement update = Prepare(database, "UPDATE prefs SET checksum = ?2 WHERE key = ?1");
        for (const auto& [key, value] : rows) {
            BindText(update.get(), 1, key);
            sqlite3_bind_int64(update.get(), 2, RowChecksum(key, value));
            Check(database, Run(update.get()), "adding the checksum of '" + key + "'");
        }
        Execute(database, fmt::format("PRAGMA user_version = {}; COMMIT", kSchemaVersion),
                "saving the new version");
    } catch (const OpenFailure& failure) {
        if (!sqlite3_get_autocommit(database)) sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        // The file is as it was and may be perfectly good: the next start tries again.
        throw OpenFailure(false, std::string("could not give the values their checksums: ") + failure.what(),
                          ProblemForThePlayer(database, folder));
    }
}

// The file read as one nobody changes: no lock, no log, nothing written beside it, which is all a
// read-only folder allows.
std::string ImmutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char character : file.string()) {
        if (character == '%' || character == '?' || character == '#')
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(character));
        else
            uri += character;
    }
    return uri + "?immutable=1";
}

bool FolderIsWritable(const std::filesystem::path& folder) {
    return access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

std::string LocalTime(std::filesystem::file_time_type time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(time)));
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local));
}

// Opens a file of ours that is not the store itself (a copy being made or checked).
Database OpenOther(const std::filesystem::path& file, int flags) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    Database database(raw);
    Check(raw, opened, "opening " + file.filename().string());
    return database;
}

// Whether the file is a sound store of this version; the reason when it is not.
std::optional<std::string> DamageOfCopy(const std::filesystem::path& file) {
    using Rows = std::map<std::string, Value, std::less<>>;
    try {
        const Database copy = OpenOther(file, SQLITE_OPEN_READONLY);
        std::int64_t version = 0;
        ReadVerified<Rows>(copy.get(), file, &version);
        if (version != kSchemaVersion) return fmt::format("it is of store version {}", version);
        return std::nullopt;
    } catch (const std::exception& failure) {
        return failure.what();
    }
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
            if (!FolderIsWritable(file_.parent_path())) {
                // Nothing can be saved, but the player's progress can still be played with.
                unusable_ = fmt::format("the folder {} is read-only", file_.parent_path().string());
                if (exists) {
                    const Database database =
                        OpenOther(ImmutableUri(file_), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
                    mirror_ = ReadVerified<Mirror>(database.get(), file_);
                }
                throw OpenFailure(false, unusable_);
            }
            if (!exists) CreateStore();
            connection_ = Connect();
        } catch (const OpenFailure& failure) {
            if (!failure.fileDamaged() || !unusable_.empty()) throw;
            MoveAside(file_, failure.what());
            if (!RestoreFromBackup()) {
                Log(LogLevel::Warning, "prefs: no sound copy to restore; starting with empty preferences");
                CreateStore();
            }
            connection_ = Connect();
        }
    } catch (const OpenFailure& failure) {
        if (unusable_.empty()) unusable_ = failure.what();
        saveProblem_ = failure.forThePlayer().empty() ? unusable_ : failure.forThePlayer();
        toldUnsaved_ = true;
        notice_ = "Progress cannot be saved: " + *saveProblem_;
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
        const Database database = OpenOther(building, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // Each commit appends its changed pages to the log, and a checkpoint flushes the whole
        // log to disk. The rows are small, so pages of a quarter of SQLite's default cut both
        // by four.
        Execute(database.get(), "PRAGMA page_size = 1024", "setting the page size");
        Execute(database.get(), "PRAGMA journal_mode = WAL", "setting write-ahead logging");
        CreateSchema(database.get());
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
    // The data folder's lock keeps other games away; holding the file's own lock for the life
    // of the store spares every commit the file locking and shared memory of a multi-process
    // database.
    Execute(database, "PRAGMA locking_mode = EXCLUSIVE", "taking the store for this process");

    // Nothing is written until the file is judged sound, and closing must not fold its log back
    // into it either: a damaged file is moved aside as it was found, with its log.
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::int64_t version = 0;
    Mirror loaded = ReadVerified<Mirror>(database, file_, &version);
    if (!logHoldsWrites) CheckLength(database, fileBytes);
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    if (QueryText(database, "PRAGMA journal_mode = WAL") != "wal") {
        Log(LogLevel::Warning,
            fmt::format("prefs: {} cannot use write-ahead logging; writes will be slower",
                        file_.string()));
    }
    // With write-ahead logging, NORMAL makes a commit survive the process being killed; only a
    // power loss may drop the last commits, and it never leaves the file damaged.
    Execute(database, "PRAGMA synchronous = NORMAL", "setting the sync mode");
    // The values are the player's whether or not the file takes the new format.
    mirror_ = std::move(loaded);
    if (version == kVersionWithoutChecksums) {
        AddChecksums(database, mirror_, file_.parent_path());
        Log(LogLevel::Info, fmt::format("prefs: gave the {} values of {} their checksums",
                                        mirror_.size(), file_.string()));
    }

    connection->upsert = Prepare(database,
                                 "INSERT INTO prefs(key, type, value, checksum) VALUES(?1, ?2, ?3, ?4)"
                                 " ON CONFLICT(key) DO UPDATE SET type = excluded.type,"
                                 " value = excluded.value, checksum = excluded.checksum",
                                 SQLITE_PREPARE_PERSISTENT);
    connection->remove =
        Prepare(database, "DELETE FROM prefs WHERE key = ?1", SQLITE_PREPARE_PERSISTENT);
    connection->begin = Prepare(database, "BEGIN", SQLITE_PREPARE_PERSISTENT);
    connection->commit = Prepare(database, "COMMIT", SQLITE_PREPARE_PERSISTENT);
    connection->rollback = Prepare(database, "ROLLBACK", SQLITE_PREPARE_PERSISTENT);

    Log(LogLevel::Debug,
        fmt::format("prefs: opened {} with {} keys", file_.string(), mirror_.size()));
    return connection;
}

std::filesystem::path SqlitePrefStore::BackupFile() const { return file_.string() + ".backup"; }

bool SqlitePrefStore::RestoreFromBackup() {
    const std::filesystem::path backup = BackupFile();
    std::error_code error;
    if (!std::filesystem::exists(backup, error)) return false;
    if (const std::optional<std::string> damage = DamageOfCopy(backup)) {
        MoveAside(backup, *damage);
        return false;
    }
    const std::string madeAt = LocalTime(std::filesystem::last_write_time(backup, error));
    // Copied under another name and renamed, as a new store is made: the copy itself stays.
    const std::filesystem::path restoring = file_.string() + ".new";
    RemoveWithCompanions(restoring);
    std::filesystem::copy_file(backup, restoring, error);
    if (!error) std::filesystem::rename(restoring, file_, error);
    if (error) {
        Log(LogLevel::Error, fmt::format("prefs: cannot restore {} from {}: {}", file_.string(),
                                         backup.filename().string(), error.message()));
        RemoveWithCompanions(restoring);
        return false;
    }
    Log(LogLevel::Warning, fmt::format("prefs: restored {} from its copy of {}", file_.string(), madeAt));
    notice_ = "Progress restored from " + madeAt;
    return true;
}

void SqlitePrefStore::MoveAside(const std::filesystem::path& file, std::string_view reason) const {
    const std::filesystem::path aside = UnusedAsideName(file);
    // The companions go with it: a write-ahead log left beside a fresh file would be replayed
    // into it.
    for (const std::string_view companion : {"", "-wal", "-shm"}) {
        const std::filesystem::path from = file.string().append(companion);
        std::error_code error;
        if (!std::filesystem::exists(from, error)) continue;
        std::filesystem::rename(from, aside.string().append(companion), error);
        if (error) {
            throw OpenFailure(false, fmt::format("{} is damaged ({}) but could not be moved "
                                                 "aside: {}",
                                                 file.filename().string(), reason, error.message()));
        }
    }
    Log(LogLevel::Error, fmt::format("prefs: {} is damaged: {}. Moved it aside as {}", file.string(),
                                     reason, aside.filename().string()));
}

std::filesystem::path SqlitePrefStore::UnusedAsideName(const std::filesystem::path& file) const {
    const auto unixTime = std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    const std::string first = fmt::format("{}.corrupt-{}", file.string(), unixTime);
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

void SqlitePrefStore::DeleteKey(std::string_view key) { Write(key, std::nullopt); }

void SqlitePrefStore::Write(std::string_view key, std::optional<Value> value) {
    ++pendingWrites_;
    if (value) {
        if (const auto found = mirror_.find(key); found != mirror_.end())
            found->second = *value;
        else
            mirror_.emplace(std::string(key), *value);
    } else if (const auto found = mirror_.find(key); found != mirror_.end()) {
        mirror_.erase(found);
    }
    if (const auto found = pending_.find(key); found != pending_.end())
        found->second = std::move(value);
    else
        pending_.emplace(std::string(key), std::move(value));
}

std::optional<std::string> SqlitePrefStore::Commit() {
    if (!pending_.empty()) {
        if (!connection_) return fmt::format("{} cannot be used ({})", file_.string(), unusable_);
        if (std::optional<std::string> failure = SavePending()) return failure;
    }
    if (backupWanted_ && connection_) {
        backupWanted_ = false;
        if (const std::optional<std::string> failure = MakeBackup())
            Log(LogLevel::Error, "prefs: no copy made: " + *failure);
    }
    return std::nullopt;
}

std::optional<std::string> SqlitePrefStore::SavePending() {
    sqlite3* database = connection_->database.get();
    std::string_view failedKey;
    bool saved = Run(connection_->begin.get()) == SQLITE_DONE;
    for (auto entry = pending_.begin(); saved && entry != pending_.end(); ++entry) {
        const auto& [key, value] = *entry;
        sqlite3_stmt* statement = value ? connection_->upsert.get() : connection_->remove.get();
        BindText(statement, 1, key);
        if (value) {
            sqlite3_bind_int64(statement, 2, static_cast<std::int64_t>(TypeOf(*value)));
            if (const auto* number = std::get_if<std::int32_t>(&*value))
                sqlite3_bind_int64(statement, 3, *number);
            else if (const auto* real = std::get_if<float>(&*value))
                sqlite3_bind_int64(statement, 3, FloatBits(*real));
            else
                BindText(statement, 3, std::get<std::string>(*value));
            sqlite3_bind_int64(statement, 4, RowChecksum(key, *value));
        }
        saved = Run(statement) == SQLITE_DONE;
        if (!saved) failedKey = key;
    }
    if (saved) saved = Run(connection_->commit.get()) == SQLITE_DONE;
    if (saved) {
        if (saveProblem_) {
            Log(LogLevel::Info, fmt::format("prefs: saving again: the {} changes held back are in {}",
                                            pendingWrites_, file_.string()));
        }
        pending_.clear();
        pendingWrites_ = 0;
        saveProblem_.reset();
        return std::nullopt;
    }
    const std::string firstKey = failedKey.empty() ? pending_.begin()->first : std::string(failedKey);
    std::string reason =
        fmt::format("could not save '{}'{} in {}: {}", firstKey,
                    pendingWrites_ > 1 ? fmt::format(" and {} more changes", pendingWrites_ - 1) : "",
                    file_.string(), sqlite3_errmsg(database));
    const std::string forThePlayer = ProblemForThePlayer(database, file_.parent_path());
    // SQLite ends the transaction itself after some failures (a full disk among them).
    if (!sqlite3_get_autocommit(database)) Run(connection_->rollback.get());
    NoteSaveFailure(reason, forThePlayer);
    return reason;
}

void SqlitePrefStore::NoteSaveFailure(const std::string& reason, const std::string& forThePlayer) {
    // Every frame tries again; the log and the player hear of a run of failures once.
    if (!saveProblem_) {
        Log(LogLevel::Error, "prefs: " + reason + "; kept to be saved with the next changes");
    }
    saveProblem_ = forThePlayer;
    if (!toldUnsaved_) {
        toldUnsaved_ = true;
        notice_ = "Progress cannot be saved: " + forThePlayer;
    }
}

std::optional<std::string> SqlitePrefStore::MakeBackup() {
    const std::filesystem::path backup = BackupFile();
    const std::filesystem::path building = backup.string() + ".new";
    RemoveWithCompanions(building);
    try {
        {
            const Database copy = OpenOther(building, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            const std::unique_ptr<sqlite3_backup, decltype(&sqlite3_backup_finish)> copying(
                sqlite3_backup_init(copy.get(), "main", connection_->database.get(), "main"),
                sqlite3_backup_finish);
            if (!copying) throw OpenFailure(false, std::string("starting the copy: ") + sqlite3_errmsg(copy.get()));
            const int stepped = sqlite3_backup_step(copying.get(), -1);
            if (stepped != SQLITE_DONE) Check(copy.get(), stepped, "copying");
            // A copy that keeps no log beside it reads back with nothing but itself.
            Execute(copy.get(), "PRAGMA journal_mode = DELETE", "setting the copy's journal");
        }
        if (const std::optional<std::string> damage = DamageOfCopy(building))
            throw OpenFailure(false, "the copy failed its check: " + *damage);
        std::error_code error;
        std::filesystem::rename(building, backup, error);
        if (error) throw OpenFailure(false, "cannot put the copy in place: " + error.message());
    } catch (const OpenFailure& failure) {
        RemoveWithCompanions(building);
        return fmt::format("{}: {}", backup.string(), failure.what());
    }
    Log(LogLevel::Debug, "prefs: copied to " + backup.string());
    return std::nullopt;
}

std::optional<std::string> SqlitePrefStore::TakeNotice() {
    return std::exchange(notice_, std::nullopt);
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
