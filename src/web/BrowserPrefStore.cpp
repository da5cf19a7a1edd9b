/*
 * Keeps typed preferences in an in-memory map and mirrors the whole map as one JSON text in the
 * page's storage. The constructor loads that text; after that, getters and setters touch the map
 * alone, and a change only marks the table unsaved until Commit writes it out. Loading is all or
 * nothing: one bad row rejects the whole text, and the store starts again from an empty table.
 */
#include "web/BrowserPrefStore.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace ashfront {

namespace {

constexpr int kSchema = 1;
constexpr std::string_view kApplication = "com.velmarin.ashfront";

// Floats are kept as their 32 raw bits, so every value reads back bit for bit.
std::uint32_t FloatBits(float value) {
    // For example, 1.0f is stored as 1065353216 (0x3F800000). JSON has no NaN or infinity, but
    // their bits are plain integers and survive.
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
    // The parser keeps a non-negative integer as unsigned, so only the upper bound matters here:
    // 3000000000 passes as a float's bits but fails for std::int32_t, whose maximum is 2147483647.
    if (number.is_number_unsigned())
        return number.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<Integer>::max());
    if (!number.is_number_integer()) return false;
    const auto value = number.get<std::int64_t>();
    return value >= std::numeric_limits<Integer>::min() && value <= std::numeric_limits<Integer>::max();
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
        const nlohmann::json document = nlohmann::json::parse(*text);
        // The contains test must come before the lookup, since operator[] on a const document
        // requires the key to exist. A field of the wrong type makes value() throw, which ends in
        // the same catch.
        if (!document.is_object() || document.value("application", "") != kApplication ||
            document.value("schema", 0) != kSchema || !document.contains("values") || !document["values"].is_object())
            throw std::runtime_error("not the game's saved data");
        // Rows gather in a local map, so a throw halfway leaves values_ untouched.
        std::map<std::string, Value, std::less<>> values;
        for (const auto& [key, row] : document["values"].items()) {
            if (!row.is_array() || row.size() != 2 || !row[0].is_string())
                throw std::runtime_error("a bad row for \"" + key + "\"");
            const std::string type = row[0].get<std::string>();
            if (type == "int" && FitsIn<std::int32_t>(row[1]))
                values[key] = row[1].get<std::int32_t>();
            else if (type == "float" && FitsIn<std::uint32_t>(row[1]))
                values[key] = BitsFloat(row[1].get<std::uint32_t>());
            else if (type == "string" && row[1].is_string())
                values[key] = row[1].get<std::string>();
            else
                throw std::runtime_error("a bad row for \"" + key + "\"");
        }
        values_ = std::move(values);
    } catch (const std::exception& error) {
        MoveAside(*text, error.what());
    }
}

void BrowserPrefStore::MoveAside(const std::string& text, std::string_view reason) {
    const std::string aside = std::string(kStorageName) + ".corrupt-" + now_();
    // The copy has to come before Save, which writes the emptied table over kStorageName.
    const bool kept = storage_.Set(aside, text);
    log_(LogLevel::Error, "The saved data in the browser's storage is damaged (" + std::string(reason) + "): " +
                              (kept ? "moved aside as " + aside : std::string("it could not be moved aside")) +
                              "; starting afresh");
    values_.clear();
    Save();
}

bool BrowserPrefStore::Save() {
    // Starts as an object, not null, so that an empty table is written as {} and passes Load's
    // is_object test.
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const auto* number = std::get_if<std::int32_t>(&value))
            values[key] = {"int", *number};
        else if (const auto* real = std::get_if<float>(&value))
            values[key] = {"float", FloatBits(*real)};
        else
            values[key] = {"string", std::get<std::string>(value)};
    }
    // nlohmann turns a braced list into an object when every element is a pair led by a string;
    // the rows above don't match that and become arrays, as Load expects.
    const nlohmann::json document = {{"application", kApplication}, {"schema", kSchema}, {"values", std::move(values)}};
    if (storage_.Set(kStorageName, document.dump())) {
        failedBefore_ = false;
        return true;
    }
    // One line per run of failures: a success clears the flag, so the next refusal is logged
    // again.
    if (!failedBefore_)
        log_(LogLevel::Error, "The browser refused to save the game's data under " + std::string(kStorageName) +
                                  "; changes are kept for this session only");
    failedBefore_ = true;
    return false;
}

std::optional<std::string> BrowserPrefStore::Commit() {
    if (!unsaved_) return std::nullopt;
    if (!Save()) return "the browser refused to save under " + std::string(kStorageName);
    // A refusal returns before this, so the changes stay marked and the next Commit tries again.
    unsaved_ = false;
    return std::nullopt;
}

std::int32_t BrowserPrefStore::GetInt(std::string_view key, std::int32_t fallback) const {
    const auto found = values_.find(key);
    // A key held under another type gives the fallback too: nothing is converted, so an int 3 is
    // not readable through GetFloat.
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
    // Deleting an absent key changes nothing, so it causes no write at the next Commit.
    if (found == values_.end()) return;
    values_.erase(found);
    unsaved_ = true;
}

std::vector<PrefStore::Entry> BrowserPrefStore::Dump() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    // The map is ordered, so entries come out sorted by key.
    for (const auto& [key, value] : values_) entries.push_back({key, value});
    return entries;
}

}  // namespace ashfront
