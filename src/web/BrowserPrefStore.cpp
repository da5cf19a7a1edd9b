#include "web/BrowserPrefStore.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "host/Crc32.h"

namespace ashfront {

namespace {

// Schema 2 added the checksum of the values; a schema 1 text is read and written again as 2.
constexpr int kSchema = 2;
constexpr int kSchemaWithoutChecksum = 1;
constexpr std::string_view kApplication = "com.velmarin.ashfront";

// Floats are kept as their 32 raw bits, so every value reads back bit for bit.
std::uint32_t FloatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float BitsFloat(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A stored number reads back as the value that was saved or not at all: nlohmann's get would
// wrap an integer too wide for the type, so one is damage like any other bad row.
template <typename Integer>
bool FitsIn(const nlohmann::json& number) {
    if (number.is_number_unsigned())
        return number.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<Integer>::max());
    if (!number.is_number_integer()) return false;
    const auto value = number.get<std::int64_t>();
    return value >= std::numeric_limits<Integer>::min() && value <= std::numeric_limits<Integer>::max();
}

// The checksum of a document's values, over their JSON text as the store writes it (keys in order).
std::uint32_t ValuesChecksum(const nlohmann::json& values) {
    Crc32 crc;
    crc.Add(values.dump());
    return crc.value();
}

struct ParsedDocument {
    std::map<std::string, std::variant<std::int32_t, float, std::string>, std::less<>> values;
    bool withoutChecksum = false;  // of schema 1, to be written again as the current one
};

// The values of a stored document; throws std::runtime_error, saying why, for any text that is
// not one the store wrote, or whose values are not those it wrote.
ParsedDocument ParseDocument(const std::string& text) {
    const nlohmann::json document = nlohmann::json::parse(text);
    if (!document.is_object() || document.value("application", "") != kApplication || !document.contains("values") ||
        !document["values"].is_object())
        throw std::runtime_error("not the game's saved data");
    const int schema = document.value("schema", 0);
    if (schema != kSchema && schema != kSchemaWithoutChecksum)
        throw std::runtime_error("schema " + std::to_string(schema) + " is not one this game reads");
    ParsedDocument parsed;
    parsed.withoutChecksum = schema == kSchemaWithoutChecksum;
    if (!parsed.withoutChecksum) {
        const auto checksum = document.find("checksum");
        if (checksum == document.end() || !checksum->is_number_unsigned() ||
            checksum->get<std::uint64_t>() != ValuesChecksum(document["values"]))
            throw std::runtime_error("the values do not match their checksum");
    }
    for (const auto& [key, row] : document["values"].items()) {
        if (!row.is_array() || row.size() != 2 || !row[0].is_string())
            throw std::runtime_error("a bad row for \"" + key + "\"");
        const std::string type = row[0].get<std::string>();
        if (type == "int" && FitsIn<std::int32_t>(row[1]))
            parsed.values[key] = row[1].get<std::int32_t>();
        else if (type == "float" && FitsIn<std::uint32_t>(row[1]))
            parsed.values[key] = BitsFloat(row[1].get<std::uint32_t>());
        else if (type == "string" && row[1].is_string())
            parsed.values[key] = row[1].get<std::string>();
        else
            throw std::runtime_error("a bad row for \"" + key + "\"");
    }
    return parsed;
}

// "20270102T143000Z" as the player reads it: "2027-01-02 14:30 UTC"; any other text as it is.
std::string ReadableStamp(const std::string& stamp) {
    if (stamp.size() != 16 || stamp[8] != 'T') return stamp;
    return stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + " " + stamp.substr(9, 2) + ":" +
           stamp.substr(11, 2) + " UTC";
}

}  // namespace

BrowserPrefStore::BrowserPrefStore(PageStorage& storage, LogCallback log, std::function<std::string()> now)
    : storage_(storage), log_(std::move(log)), now_(std::move(now)) {
    Load();
}

void BrowserPrefStore::Load() {
    const std::optional<std::string> text = storage_.Get(kStorageName);
    if (!text) return;
    try {
        ParsedDocument parsed = ParseDocument(*text);
        values_ = std::move(parsed.values);
        if (parsed.withoutChecksum && Save())
            log_(LogLevel::Info, "Gave the saved data under " + std::string(kStorageName) + " its checksum");
        return;
    } catch (const std::exception& error) {
        const std::string aside = std::string(kStorageName) + ".corrupt-" + now_();
        const bool kept = storage_.Set(aside, *text);
        const bool restored = RestoreFromBackup();
        log_(LogLevel::Error, "The saved data in the browser's storage is damaged (" + std::string(error.what()) +
                                  "): " + (kept ? "moved aside as " + aside : std::string("it could not be moved aside")) +
                                  (restored ? "; restored from its copy" : "; starting afresh"));
    }
    Save();
}

bool BrowserPrefStore::RestoreFromBackup() {
    values_.clear();
    const std::optional<std::string> copy = storage_.Get(kBackupName);
    if (!copy) return false;
    try {
        values_ = ParseDocument(*copy).values;
        const nlohmann::json document = nlohmann::json::parse(*copy);
        notice_ = "Progress restored from " + ReadableStamp(document.value("copied", std::string("an earlier copy")));
        return true;
    } catch (const std::exception& error) {
        log_(LogLevel::Error, "The copy of the saved data is damaged too (" + std::string(error.what()) + ")");
        values_.clear();
        return false;
    }
}

bool BrowserPrefStore::Save() {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const auto* number = std::get_if<std::int32_t>(&value))
            values[key] = {"int", *number};
        else if (const auto* real = std::get_if<float>(&value))
            values[key] = {"float", FloatBits(*real)};
        else
            values[key] = {"string", std::get<std::string>(value)};
    }
    const std::uint32_t checksum = ValuesChecksum(values);
    const nlohmann::json document = {
        {"application", kApplication}, {"schema", kSchema}, {"values", std::move(values)}, {"checksum", checksum}};
    if (storage_.Set(kStorageName, document.dump())) {
        saveProblem_.reset();
        return true;
    }
    if (!saveProblem_)
        log_(LogLevel::Error, "The browser refused to save the game's data under " + std::string(kStorageName) +
                                  "; changes are kept to be saved with the next ones");
    saveProblem_ = "the browser's storage is full or turned off";
    if (!toldUnsaved_) {
        toldUnsaved_ = true;
        notice_ = "Progress cannot be saved: " + *saveProblem_;
    }
    return false;
}

std::optional<std::string> BrowserPrefStore::SaveBackup() {
    const std::optional<std::string> saved = storage_.Get(kStorageName);
    if (!saved) return "nothing saved to copy";
    nlohmann::json document = nlohmann::json::parse(*saved, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return "the saved data does not read back";
    document["copied"] = now_();
    const std::string text = document.dump();
    if (!storage_.Set(kBackupName, text)) return "the browser refused the copy";
    // The copy must read back as written, and as the store's, before it is trusted to restore.
    const std::optional<std::string> copy = storage_.Get(kBackupName);
    try {
        if (copy && *copy == text) {
            ParseDocument(*copy);
            return std::nullopt;
        }
    } catch (const std::exception&) {
    }
    return "the copy does not read back as saved";
}

std::optional<std::string> BrowserPrefStore::Commit() {
    if (unsaved_) {
        if (!Save()) return "the browser refused to save under " + std::string(kStorageName);
        unsaved_ = false;
    }
    if (backupWanted_) {
        backupWanted_ = false;
        if (const std::optional<std::string> failure = SaveBackup())
            log_(LogLevel::Error, "No copy of the saved data made under " + std::string(kBackupName) + ": " + *failure);
    }
    return std::nullopt;
}

std::optional<std::string> BrowserPrefStore::TakeNotice() { return std::exchange(notice_, std::nullopt); }

std::int32_t BrowserPrefStore::GetInt(std::string_view key, std::int32_t fallback) const {
    const auto found = values_.find(key);
    const auto* value = found == values_.end() ? nullptr : std::get_if<std::int32_t>(&found->second);
    return value ? *value : fallback;
}

float BrowserPrefStore::GetFloat(std::string_view key, float fallback) const {
    const auto found = values_.find(key);
    const auto* value = found == values_.end() ? nullptr : std::get_if<float>(&found->second);
    return value ? *value : fallback;
}

std::string BrowserPrefStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto found = values_.find(key);
    const auto* value = found == values_.end() ? nullptr : std::get_if<std::string>(&found->second);
    return value ? *value : std::string(fallback);
}

void BrowserPrefStore::SetInt(std::string_view key, std::int32_t value) {
    values_[std::string(key)] = value;
    unsaved_ = true;
}

void BrowserPrefStore::SetFloat(std::string_view key, float value) {
    values_[std::string(key)] = value;
    unsaved_ = true;
}

void BrowserPrefStore::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
    unsaved_ = true;
}

void BrowserPrefStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return;
    values_.erase(found);
    unsaved_ = true;
}

std::vector<PrefStore::Entry> BrowserPrefStore::Dump() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) entries.push_back({key, value});
    return entries;
}

}  // namespace ashfront
