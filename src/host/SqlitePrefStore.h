#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/LogLevel.h"
#include "platform/PrefStore.h"

namespace ashfront {

// The preference store kept in one SQLite file. Reads are answered from a copy of the table held
// in memory; every write reaches the file before the call returns, so a killed game loses nothing
// it had written. A damaged file is moved aside and the store starts empty: the game's own saved
// values must never keep it from starting. One game process holds the file at a time; a second
// one on the same data folder runs without saving. Used from the main thread only.
class SqlitePrefStore final : public PrefStore {
public:
    using LogCallback = std::function<void(LogLevel, std::string_view)>;

    // Opens or creates the store at file (its folder is created when missing). Never throws for
    // a bad file or disk: such failures go to log, and the store then keeps values for this
    // session only.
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
    std::unique_ptr<Connection> Connect();
    void MoveDamagedFileAside(std::string_view reason) const;
    std::filesystem::path UnusedAsideName() const;
    void Write(std::string_view key, Value value);
    void LogFailedWrite(std::string_view doing, std::string_view key) const;
    void Log(LogLevel level, std::string_view line) const;

    template <class T>
    const T* Find(std::string_view key) const {
        const auto found = mirror_.find(key);
        return found == mirror_.end() ? nullptr : std::get_if<T>(&found->second);
    }

    std::filesystem::path file_;
    LogCallback log_;
    std::unique_ptr<Connection> connection_;  // empty when the file could not be used
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> mirror_;
};

}  // namespace ashfront
