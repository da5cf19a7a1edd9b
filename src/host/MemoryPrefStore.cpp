/*
 * Typed lookups over one in-memory map of variants, with removal and a sorted listing.
 */
#include "host/MemoryPrefStore.h"

namespace ashfront {

namespace {

// T has to be exactly the stored alternative, as nothing is converted: after SetInt with 3,
// GetFloat on that key gives the fallback, not 3.0.
template <class T, class Map>
T Read(const Map& values, std::string_view key, T fallback) {
    auto found = values.find(key);
    if (found == values.end()) return fallback;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

}  // namespace

std::int32_t MemoryPrefStore::GetInt(std::string_view key, std::int32_t fallback) const { return Read(values_, key, fallback); }

float MemoryPrefStore::GetFloat(std::string_view key, float fallback) const { return Read(values_, key, fallback); }

std::string MemoryPrefStore::GetString(std::string_view key, std::string_view fallback) const {
    return Read(values_, key, std::string(fallback));
}

void MemoryPrefStore::DeleteKey(std::string_view key) {
    if (auto found = values_.find(key); found != values_.end()) values_.erase(found);
}

// Entries come out in ascending key order, because the map is sorted.
std::vector<PrefStore::Entry> MemoryPrefStore::Dump() const {
    std::vector<Entry> entries;
    for (const auto& [key, value] : values_) entries.push_back({key, value});
    return entries;
}

}  // namespace ashfront
