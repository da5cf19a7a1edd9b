#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/LaunchOptions.h"
#include "host/HostRuntime.h"
#include "platform/reflection/TypeRegistry.h"
#include "promo/PromoSettings.h"

namespace ashfront {

// The game, put together the same way for every build: the component types, the host with its
// settings from the command line, the content check, the check of every scene's flow and the
// promotion's start-up. An entry point brings only what its platform has.
class GameAssembly {
public:
    static constexpr const char* kFirstScene = "Splash";

    // What only the entry point knows how to make.
    struct BackEnd {
        HostRuntime::PrefStoreFactory openPrefs;
        // Empty: the run is silent.
        std::function<std::unique_ptr<SoundDevice>(AppShell&)> openSoundDevice;
        // Empty: every download is refused.
        std::function<std::unique_ptr<FetchService>(FetchService::Settings)> openFetch;
        // Empty, or a headless run: addresses are only recorded.
        std::function<std::string(const std::string&)> openInBrowser;
    };

    GameAssembly(const LaunchOptions& options, std::filesystem::path assets, std::filesystem::path dataDir, BackEnd backEnd);

    // Reads the content catalogues; throws naming the file and the JSON pointer of the first
    // fault, before anything of the game has run.
    void Validate();
    // Loads the first scene (a bad one throws as Validate does) and runs the start-up hook; no
    // frame has run afterwards. The other scenes are parsed beside the game from here on, and
    // each is checked when it loads.
    void Start();

    HostRuntime& host() { return *host_; }
    const std::filesystem::path& assets() const { return assets_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    TypeRegistry types_;
    std::filesystem::path assets_;
    std::filesystem::path dataDir_;
    PromoSettings promo_;
    std::unique_ptr<HostRuntime> host_;
};

}  // namespace ashfront
