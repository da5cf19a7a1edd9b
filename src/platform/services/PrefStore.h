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

    // Saves every write since the last commit as one unit: after a crash the store holds all of
    // them or none. Answers why they could not be saved, or nothing when they were (or there
    // was nothing to save). A failed unit is logged by the store; its values stay readable for
    // the rest of the session.
    virtual std::optional<std::string> Commit() = 0;

    // Every key with its value, sorted by key.
    virtual std::vector<Entry> Dump() const = 0;
};

}  // namespace ashfront
