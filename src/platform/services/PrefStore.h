#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ashfront {

// The persistent key-value store behind every saved value of the game. Values are 32-bit ints,
// 32-bit floats or texts; a key holds one type at a time. Every read names the default it wants
// for a missing key, and a key read as another type than it holds gives that default too.
class PrefStore {
public:
    enum class Type { Int, Float, String };

    struct Entry {
        std::string key;
        std::variant<std::int32_t, float, std::string> value;

        Type type() const { return static_cast<Type>(value.index()); }
    };

    virtual ~PrefStore() = default;

    virtual std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;

    // A write is seen by every later read at once, and reaches storage at the next Commit. The
    // host commits at the end of every frame, before a scene load and when the game ends, so a
    // game action that writes several keys within a frame is saved whole or not at all.
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;

    // Saves every write since the last saved unit as one unit: after a crash the store holds all
    // of them or none. Answers why they could not be saved, or nothing when they were (or there
    // was nothing to save). Writes that could not be saved stay pending, their values readable,
    // and go with the next unit that is saved: storage only ever holds a state the game has been
    // in. The store logs the first failure of a run of them and the save that ends it.
    virtual std::optional<std::string> Commit() = 0;

    // Why the latest writes are not in storage (the disk is full, the folder is read-only), or
    // nothing when every write up to the last commit was saved.
    virtual std::optional<std::string> SaveProblem() const = 0;

    // Asks for a verified copy of the saved values, made at the next commit that leaves nothing
    // pending. A damaged store is restored from that copy when the game next starts.
    virtual void Backup() = 0;

    // What the player should be told about their saved progress, each thing once: that it was
    // restored from the copy, or that it cannot be saved. Nothing when there is nothing new.
    virtual std::optional<std::string> TakeNotice() = 0;

    // Every key with its value, sorted by key.
    virtual std::vector<Entry> Dump() const = 0;
};

}  // namespace ashfront
