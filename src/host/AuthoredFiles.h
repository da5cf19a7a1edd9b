#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace ashfront {

// The game's authored JSON files (scenes and content), parsed once and kept. A file that cannot
// be read throws std::runtime_error naming the file; one that cannot be parsed throws FieldError
// naming the file and the JSON pointer of the fault.
class AuthoredFiles {
public:
    explicit AuthoredFiles(std::filesystem::path assets) : assets_(std::move(assets)) {}
    ~AuthoredFiles() { WaitForPreload(); }
    AuthoredFiles(const AuthoredFiles&) = delete;
    AuthoredFiles& operator=(const AuthoredFiles&) = delete;

    const std::filesystem::path& assets() const { return assets_; }
    // relative is below assets/, e.g. "scenes/Menu.json" or "content/stories.json".
    std::shared_ptr<const nlohmann::json> Get(const std::string& relative);
    bool Exists(const std::string& relative) const;
    // The parsed file if it was parsed already, else nullptr.
    std::shared_ptr<const nlohmann::json> Cached(const std::string& relative) const;
    // Parses assets/relative without keeping, reporting bytes read so far through `progress` (0..1).
    // Faults name the file as assets/relative, as every other fault of its values does.
    static nlohmann::json Parse(const std::filesystem::path& assets, const std::string& relative,
                                const std::function<void(float)>& progress);
    void Keep(const std::string& relative, std::shared_ptr<const nlohmann::json> document);
    // Parses the files not kept yet on several threads at once, and keeps them. A file that
    // cannot be read or parsed is left out, for Get to report when it is asked for.
    void Preload(const std::vector<std::string>& relatives);
    // The same, beside the caller: returns at once. A Get that comes first parses the file itself.
    // Where no thread can be started, the files are parsed by WaitForPreload instead.
    void PreloadInBackground(std::vector<std::string> relatives);
    // Returns once the background preload, if any, is over.
    void WaitForPreload();

private:
    std::filesystem::path assets_;
    mutable std::mutex mutex_;  // background scene loads parse on a worker thread
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> parsed_;
    std::vector<std::string> deferred_;  // the preload of a build without threads
    // Last: joined before the cache it fills goes.
    std::thread preloading_;
};

}  // namespace ashfront
