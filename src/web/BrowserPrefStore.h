#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/LogLevel.h"
#include "platform/PrefStore.h"
#include "web/PageStorage.h"

namespace ashfront {

// The preference store in the page's storage: the whole table is one JSON text under one name,
// written again on every change, so each write is as durable as the page's storage makes it
// when the call returns. Reads come from a copy held in memory. A stored text that is not the
// store's (damaged, another schema, a bad row) is moved aside under a name with the time, with
// an error line, and the store starts empty. A write the page refuses is logged and kept for
// this session.
class BrowserPrefStore final : public PrefStore {
public:
    using LogCallback = std::function<void(LogLevel, std::string_view)>;
    static constexpr std::string_view kStorageName = "ashfront.prefs";

    BrowserPrefStore(PageStorage& storage, LogCallback log, std::function<std::string()> now);

    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }

    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;

    std::vector<Entry> Dump() const override;

private:
    using Value = decltype(Entry::value);

    void Load();
    void MoveAside(const std::string& text, std::string_view reason);
    void Save();

    PageStorage& storage_;
    LogCallback log_;
    std::function<std::string()> now_;
    std::map<std::string, Value, std::less<>> values_;
    bool failedBefore_ = false;  // one error line for a run of refused writes
};

}  // namespace ashfront
