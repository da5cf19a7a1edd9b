#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/services/LogLevel.h"
#include "platform/services/PrefStore.h"

namespace ashfront {

// The preference store kept in one SQLite file. Reads are answered from a copy of the table held
// in memory; the writes pending since the last saved unit go to the file in one transaction at
// each commit, so a killed game finds either all of them or none, and a unit the disk refuses
// waits to go with the next one. Each row carries a checksum of its key, type and value. A
// damaged file is moved aside and the store restored from its verified copy, or started empty
// when the copy is damaged too: the game's own saved values must never keep it from starting.
// One game process uses the data folder at a time (DataFolderLock). Main thread only.
class SqlitePrefStore final : public PrefStore {
public:
    using LogCallback = std::function<void(LogLevel, std::string_view)>;

    // The file was written by a newer build of the game. It is left untouched, so that the
    // player's progress is still there for that build.
    class NewerStoreError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Opens the store at file, or creates it (and its folder) when missing; a store of the
    // previous version is brought to this one in place. Throws NewerStoreError for a store of a
    // newer build, and nothing for a bad file or disk: such failures go to log, and the store
    // then keeps values for this session only (those of a read-only folder are still read).
    SqlitePrefStore(std::filesystem::path file, LogCallback log);
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    bool HasKey(std::string_view key) const override;

    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    std::optional<std::string> Commit() override;
    std::optional<std::string> SaveProblem() const override { return saveProblem_; }
    void Backup() override { backupWanted_ = true; }
    std::optional<std::string> TakeNotice() override;

    std::vector<Entry> Dump() const override;

private:
    struct Connection;
    using Value = decltype(Entry::value);
    // Lets the mirror be searched with a std::string_view, so that a read builds no std::string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Mirror = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    void CreateFolder() const;
    void CreateStore() const;
    std::unique_ptr<Connection> Connect();
    // Puts the verified copy in the damaged store's place; false when there is no sound copy.
    bool RestoreFromBackup();
    void MoveAside(const std::filesystem::path& file, std::string_view reason) const;
    std::filesystem::path UnusedAsideName(const std::filesystem::path& file) const;
    std::filesystem::path BackupFile() const;
    void Write(std::string_view key, std::optional<Value> value);
    // Writes the pending changes in one transaction; the reason when the file refused them.
    std::optional<std::string> SavePending();
    void NoteSaveFailure(const std::string& reason, const std::string& forThePlayer);
    // Copies the file to its backup and checks the copy; the reason when no sound copy was made.
    std::optional<std::string> MakeBackup();
    void Log(LogLevel level, std::string_view line) const;

    template <class T>
    const T* Find(std::string_view key) const {
        const auto found = mirror_.find(key);
        return found == mirror_.end() ? nullptr : std::get_if<T>(&found->second);
    }

    std::filesystem::path file_;
    LogCallback log_;
    std::unique_ptr<Connection> connection_;  // empty when the file cannot be written
    std::string unusable_;                    // why, when it is empty
    // Every key changed since the last saved unit, with its new value (none: deleted), and how
    // many writes made those changes.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    int pendingWrites_ = 0;
    std::optional<std::string> saveProblem_;
    bool backupWanted_ = false;
    bool toldUnsaved_ = false;
    std::optional<std::string> notice_;
    Mirror mirror_;
};

}  // namespace ashfront
