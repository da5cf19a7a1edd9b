#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/LogLevel.h"
#include "platform/services/PrefStore.h"

namespace ashfront {

// The game's store in one tab of a browser that may have the game open in several. Only the tab
// that holds the game saves: once another tab takes it over, every later unit is refused (the
// other tab reads and writes the same storage, and this tab's values are stale from then on),
// with one error line for them all. Reads and writes go on in memory, so the game in this tab
// keeps running on what it has.
class TabPrefStore final : public PrefStore {
public:
    using LogCallback = std::function<void(LogLevel, std::string_view)>;

    TabPrefStore(std::unique_ptr<PrefStore> store, LogCallback log);

    // Another tab has taken the game over: nothing more is saved from this one.
    void GiveUp() { givenUp_ = true; }
    bool givenUp() const { return givenUp_; }

    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override {
        return store_->GetInt(key, fallback);
    }
    float GetFloat(std::string_view key, float fallback = 0.0f) const override { return store_->GetFloat(key, fallback); }
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override {
        return store_->GetString(key, fallback);
    }
    bool HasKey(std::string_view key) const override { return store_->HasKey(key); }

    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    std::optional<std::string> Commit() override;

    std::vector<Entry> Dump() const override { return store_->Dump(); }

private:
    std::unique_ptr<PrefStore> store_;
    LogCallback log_;
    bool givenUp_ = false;
    bool unsaved_ = false;  // writes since the last unit, which this tab may no longer save
    bool refusedBefore_ = false;
};

}  // namespace ashfront
