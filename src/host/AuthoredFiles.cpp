/*
 * Loads JSON documents from below the assets folder and shares each parsed result through one map,
 * which a mutex guards. Reading and parsing happen outside the lock, so a slow file does not hold
 * up lookups of others. Preload fills the map with several workers; the background variant runs it
 * on a thread of its own or, without threads, sets the list aside until WaitForPreload.
 */
#include "host/AuthoredFiles.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "host/Threads.h"

#include "host/AuthoredJsonReader.h"

namespace ashfront {

nlohmann::json AuthoredFiles::Parse(const std::filesystem::path& assets, const std::string& relative,
                                    const std::function<void(float)>& progress) {
    const std::filesystem::path file = assets / relative;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::error_code error;
    const auto total = std::filesystem::file_size(file, error);
    std::string text;
    // The size only helps: if it cannot be had, the file is still read, just without the
    // reservation and the progress steps in between.
    if (!error) text.reserve(total);
    char chunk[64 * 1024];
    // The last, short chunk makes read fail but still leaves its bytes counted: a file of 102400
    // bytes arrives as 65536 and then 36864.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        // Reading takes the first half of the scale; the jump to 1 comes after parsing.
        if (progress && !error && total > 0) progress(static_cast<float>(text.size()) / static_cast<float>(total) * 0.5f);
    }
    nlohmann::json document = AuthoredJsonReader::Read(text, "assets/" + relative);
    if (progress) progress(1.0f);
    return document;
}

std::shared_ptr<const nlohmann::json> AuthoredFiles::Get(const std::string& relative) {
    {
        std::lock_guard lock(mutex_);
        if (auto found = parsed_.find(relative); found != parsed_.end()) return found->second;
    }
    // Two threads that both miss may each parse the file. The later Keep replaces the entry, and
    // the earlier document lives on with its holders.
    auto document = std::make_shared<const nlohmann::json>(Parse(assets_, relative, {}));
    Keep(relative, document);
    return document;
}

void AuthoredFiles::Keep(const std::string& relative, std::shared_ptr<const nlohmann::json> document) {
    std::lock_guard lock(mutex_);
    parsed_[relative] = std::move(document);
}

std::shared_ptr<const nlohmann::json> AuthoredFiles::Cached(const std::string& relative) const {
    std::lock_guard lock(mutex_);
    auto found = parsed_.find(relative);
    return found == parsed_.end() ? nullptr : found->second;
}

void AuthoredFiles::Preload(const std::vector<std::string>& relatives) {
    std::vector<std::string> missing;
    for (const std::string& relative : relatives)
        if (!Cached(relative)) missing.push_back(relative);
    std::atomic<std::size_t> next{0};
    auto parseSome = [&] {
        // The atomic counter hands each index to one worker, so faster workers simply take more
        // files.
        for (std::size_t i = next++; i < missing.size(); i = next++) {
            // An exception leaving a thread's function would end the program, so it has to stop
            // here.
            try {
                Keep(missing[i], std::make_shared<const nlohmann::json>(Parse(assets_, missing[i], {})));
            } catch (const std::exception&) {
                // Left for Get, which parses it again and reports the fault in its turn.
            }
        }
    };
    if (missing.empty()) return;
    // hardware_concurrency may answer 0, hence the minimum of 1. Eight cores and three files give
    // 3: two helpers and this thread.
    const std::size_t threads =
        kThreadsAvailable ? std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), missing.size()) : 1;
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < threads; ++i) helpers.emplace_back(parseSome);
    parseSome();  // this thread takes its share too
    // The helpers use this call's locals by reference, so they must finish before it returns.
    for (std::thread& helper : helpers) helper.join();
}

void AuthoredFiles::PreloadInBackground(std::vector<std::string> relatives) {
    // Assigning to a thread that is still joinable ends the program, so an earlier preload is
    // finished first.
    WaitForPreload();
    if constexpr (kThreadsAvailable)
        preloading_ = std::thread([this, relatives = std::move(relatives)] { Preload(relatives); });
    else
        deferred_ = std::move(relatives);
}

void AuthoredFiles::WaitForPreload() {
    if (preloading_.joinable()) preloading_.join();
    // The list is emptied as it is taken, so a second wait does not preload it again.
    if (!deferred_.empty()) Preload(std::exchange(deferred_, {}));
}

bool AuthoredFiles::Exists(const std::string& relative) const {
    std::error_code error;
    return std::filesystem::is_regular_file(assets_ / relative, error);
}

}  // namespace ashfront
