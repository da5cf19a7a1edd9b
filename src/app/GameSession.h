#pragma once

#include <filesystem>
#include <memory>

#include "app/DesktopModule.h"
#include "app/LaunchOptions.h"
#include "host/HostRuntime.h"
#include "platform/TypeRegistry.h"
#include "promo/PromoSettings.h"

namespace ashfront {

// One run of the game: the component types, the host over the player's data folder and the
// game's assets, checked and started.
class GameSession {
public:
    static constexpr const char* kFirstScene = "Splash";

    explicit GameSession(const LaunchOptions& options);

    // Reads the content catalogues; throws naming the file and the JSON pointer of the first
    // fault, before anything of the game has run.
    void Validate();
    // Loads the first scene (a bad one throws as Validate does) and runs the start-up hook; no
    // frame has run afterwards. The other scenes are parsed beside the game from here on, and
    // each is checked when it loads.
    void Start();
    // Plays frames in real time until the game quits or the process is asked to stop.
    int RunHeadless();

    HostRuntime& host() { return *host_; }
    // The window, the sound card and screenshots, opened on first use.
    DesktopModule& desktop() { return desktop_; }
    const std::filesystem::path& assets() const { return assets_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    static std::filesystem::path DefaultDataDir();
    static std::filesystem::path FindAssets(const LaunchOptions& options);

private:
    // First: what the module made (the sound card, a drawing context) goes before it closes.
    DesktopModule desktop_;
    TypeRegistry types_;
    std::filesystem::path assets_;
    std::filesystem::path dataDir_;
    PromoSettings promo_;
    std::unique_ptr<HostRuntime> host_;
};

}  // namespace ashfront
