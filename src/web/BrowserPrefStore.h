#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/services/LogLevel.h"
#include "platform/services/PrefStore.h"
#include "web/PageStorage.h"

namespace ashfront {

// The preference store in the page's storage: the whole table is one JSON text under one name,
// written again at each Commit that has changes to save, so a frame's writes reach the page's
// storage together, as durable as it makes them when the call returns. Reads come from a copy
// held in memory, and the text carries a checksum of the values. A stored text that is not the
// store's (damaged, another schema, a bad row, values that fail the checksum) is
// moved aside under a name with the time, with an error line, and the store restored from its
// verified copy under a second name, or started empty when that copy is no good either. A unit
// the page refuses is logged and kept for this session, and tried again at the next Commit.
class BrowserPrefStore final : public PrefStore {
public:
    using LogCallback = std::function<void(LogLevel, std::string_view)>;
    static constexpr std::string_view kStorageName = "ashfront.prefs";
    static constexpr std::string_view kBackupName = "ashfront.prefs.backup";

    BrowserPrefStore(PageStorage& storage, LogCallback log, std::function<std::string()> now);

    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }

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
    using Value = decltype(Entry::value);

    void Load();
    // Puts the verified copy's values in place; false when there is no sound copy.
    bool RestoreFromBackup();
    // Writes the whole table; false when the page refused it.
    bool Save();
    // Copies the saved table under kBackupName and reads the copy back; the reason when no sound
    // copy was made.
    std::optional<std::string> SaveBackup();

    PageStorage& storage_;
    LogCallback log_;
    std::function<std::string()> now_;
    std::map<std::string, Value, std::less<>> values_;
    bool unsaved_ = false;       // writes since the last unit that reached the storage
    std::optional<std::string> saveProblem_;
    bool backupWanted_ = false;
    bool toldUnsaved_ = false;
    std::optional<std::string> notice_;
};

}  // namespace ashfront
