/*
 * Keeps preferences in one in-memory map for the length of a run. Setters write straight into it,
 * so a value can be read back without a commit, and the calls about saving, backups and notices
 * have nothing to do or report.
 */
#pragma once

#include <map>
#include <string>

#include "platform/services/PrefStore.h"

namespace ashfront {

// A PrefStore that keeps nothing after the run: for tests and throwaway sessions.
class MemoryPrefStore final : public PrefStore {
public:
    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const override;
    float GetFloat(std::string_view key, float fallback) const override;
    std::string GetString(std::string_view key, std::string_view fallback) const override;
    bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
    void SetInt(std::string_view key, std::int32_t value) override { values_[std::string(key)] = value; }
    void SetFloat(std::string_view key, float value) override { values_[std::string(key)] = value; }
    void SetString(std::string_view key, std::string_view value) override { values_[std::string(key)] = std::string(value); }
    void DeleteKey(std::string_view key) override;
    std::optional<std::string> Commit() override { return std::nullopt; }
    std::optional<std::string> SaveProblem() const override { return std::nullopt; }
    void Backup() override {}
    std::optional<std::string> TakeNotice() override { return std::nullopt; }
    std::vector<Entry> Dump() const override;

private:
    // A key has a single entry whatever its type, so SetFloat on a key that held an int replaces
    // the int. The transparent comparison lets HasKey search by string_view without building a
    // string.
    std::map<std::string, std::variant<std::int32_t, float, std::string>, std::less<>> values_;
};

}  // namespace ashfront
