#pragma once

#include <filesystem>

#include "app/GameAssembly.h"
#include "app/LaunchOptions.h"
#include "native/DataFolderLock.h"
#include "native/DesktopModule.h"

namespace ashfront {

// One run of the game on this machine: the game assembled over the player's data folder (the
// SQLite store, libcurl, the system's browser) and the desktop module for the window, the sound
// card and screenshots.
class GameSession {
public:
    explicit GameSession(const LaunchOptions& options);

    // See GameAssembly.
    void Validate() { game_.Validate(); }
    void Start() { game_.Start(); }
    // Plays frames in real time until the game quits or the process is asked to stop.
    int RunHeadless();

    HostRuntime& host() { return game_.host(); }
    // The window, the sound card and screenshots, opened on first use.
    DesktopModule& desktop() { return desktop_; }
    const std::filesystem::path& assets() const { return game_.assets(); }
    const std::filesystem::path& dataDir() const { return game_.dataDir(); }

    static std::filesystem::path DefaultDataDir();
    static std::filesystem::path FindAssets(const LaunchOptions& options);

private:
    static std::filesystem::path DataDirOf(const LaunchOptions& options);
    // The SQLite store in the data folder, libcurl, xdg-open and, in a window, the sound card.
    GameAssembly::BackEnd NativeBackEnd(const LaunchOptions& options, const std::filesystem::path& dataDir);

    // First: what the module made (the sound card, a drawing context) goes before it closes.
    DesktopModule desktop_;
    // Taken before the game opens anything in the data folder, let go after it has closed all.
    DataFolderLock folderLock_;
    GameAssembly game_;
};

}  // namespace ashfront
