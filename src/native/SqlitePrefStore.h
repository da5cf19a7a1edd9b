#pragma once

#include <filesystem>
#include <functional>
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
// in memory; the writes between two commits go to the file in one transaction, so a killed game
// finds either all of them or none. A damaged file is moved aside and the store starts empty: the
// game's own saved values must never keep it from starting. One game process holds the file at a
// time; a second one on the same data folder runs without saving. Used from the main thread only.
class SqlitePrefStore final : public PrefStore {
public:
    using LogCallback = std::function<void(LogLevel, std::string_view)>;

    // The file was written by a newer build of the game. It is left untouched, so that the
    // player's progress is still there for that build.
    class NewerStoreError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Opens the store at file, or creates it (and its folder) when missing. Throws
    // NewerStoreError for a store of a newer build, and nothing for a bad file or disk: such
    // failures go to log, and the store then keeps values for this session only.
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

    void CreateFolder() const;
    void CreateStore() const;
    std::unique_ptr<Connection> Connect();
    void MoveDamagedFileAside(std::string_view reason) const;
    std::filesystem::path UnusedAsideName() const;
    void Write(std::string_view key, Value value);
    void NoteUnsaved(std::string_view key);
    // Whether the file takes the unit's next write; starts its transaction when none is open.
    bool OpenUnit();
    // A write of the unit failed: none of the unit reaches the file, and its commit says why.
    void DropUnit(std::string_view doing, std::string_view key);
    void Log(LogLevel level, std::string_view line) const;

    template <class T>
    const T* Find(std::string_view key) const {
        const auto found = mirror_.find(key);
        return found == mirror_.end() ? nullptr : std::get_if<T>(&found->second);
    }

    std::filesystem::path file_;
    LogCallback log_;
    std::unique_ptr<Connection> connection_;  // empty when the file could not be used
    std::string unusable_;                    // why, when it is empty
    // The writes since the last commit: how many, the first key (for the log line), and why
    // the file will not get them.
    int unsaved_ = 0;
    std::string firstUnsavedKey_;
    std::optional<std::string> unitFailure_;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> mirror_;
};

}  // namespace ashfront
