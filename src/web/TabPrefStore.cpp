/*
 * Every write goes to the wrapped store at once and sets unsaved_, so reads in this tab see it
 * whether or not it is ever saved. Giving up matters only in Commit, which then stops asking the
 * wrapped store.
 */
#include "web/TabPrefStore.h"

#include <utility>

namespace ashfront {

namespace {

constexpr std::string_view kRefused = "another tab has taken the game over: this tab saves nothing more";

}  // namespace

TabPrefStore::TabPrefStore(std::unique_ptr<PrefStore> store, LogCallback log)
    : store_(std::move(store)), log_(std::move(log)) {}

void TabPrefStore::SetInt(std::string_view key, std::int32_t value) {
    store_->SetInt(key, value);
    unsaved_ = true;
}

void TabPrefStore::SetFloat(std::string_view key, float value) {
    store_->SetFloat(key, value);
    unsaved_ = true;
}

void TabPrefStore::SetString(std::string_view key, std::string_view value) {
    store_->SetString(key, value);
    unsaved_ = true;
}

void TabPrefStore::DeleteKey(std::string_view key) {
    store_->DeleteKey(key);
    unsaved_ = true;
}

std::optional<std::string> TabPrefStore::Commit() {
    if (!givenUp_) {
        std::optional<std::string> failure = store_->Commit();
        // A failed commit leaves unsaved_ set, so if the tab gives up afterwards the next Commit
        // still reports the loss.
        if (!failure) unsaved_ = false;
        return failure;
    }
    // With nothing written since the last successful commit there is nothing to lose, so this
    // counts as success.
    if (!unsaved_) return std::nullopt;
    if (!std::exchange(refusedBefore_, true))
        log_(LogLevel::Error, "Not saved: " + std::string(kRefused) + "; its changes are kept for this session only");
    return std::string(kRefused);
}

}  // namespace ashfront
