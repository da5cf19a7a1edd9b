/*
 * Puts a run of the game together: finds its data and asset folders, locks the data folder, then
 * hands the game a set of functions that open the native services. The sound card goes through the
 * desktop module, which is why a headless run is given no function for it. RunHeadless then paces
 * frames against the clock until the game quits or a signal arrives.
 */
#include "native/GameSession.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

#include "desktop/Desktop.h"
#include "native/CurlWebFetch.h"
#include "native/SqlitePrefStore.h"
#include "native/XdgSystemBrowser.h"

namespace ashfront {

namespace {

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace

std::filesystem::path GameSession::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "ashfront";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "ashfront";
    return std::filesystem::current_path() / "ashfront-data";
}

std::filesystem::path GameSession::FindAssets(const LaunchOptions& options) {
    // An explicit folder is taken as given, without the check for scenes made on the installed
    // places below.
    if (options.assets) return std::filesystem::absolute(*options.assets);
    const std::filesystem::path folder = ExecutableFolder();
    std::error_code error;
    for (const auto& installed : {folder / "assets", folder / ".." / "share" / "ashfront" / "assets"})
        if (std::filesystem::is_directory(installed / "scenes", error)) return installed;
    return ASHFRONT_SOURCE_ASSETS;
}

// Members are built in the order they are declared, so the lock is held before the game is
// assembled, and desktop_ already exists for the sound function that captures this.
GameSession::GameSession(const LaunchOptions& options)
    : folderLock_(DataDirOf(options)),
      game_(options, FindAssets(options), DataDirOf(options), NativeBackEnd(options, DataDirOf(options))) {}

std::filesystem::path GameSession::DataDirOf(const LaunchOptions& options) {
    return options.dataDir ? std::filesystem::absolute(*options.dataDir) : DefaultDataDir();
}

GameAssembly::BackEnd GameSession::NativeBackEnd(const LaunchOptions& options, const std::filesystem::path& dataDir) {
    GameAssembly::BackEnd backEnd;
    // The path is captured by value because dataDir refers to a temporary of the constructor. The
    // shell is captured by reference and must outlive the store.
    backEnd.openPrefs = [store = dataDir / "prefs.sqlite3"](AppShell& shell) {
        return std::make_unique<SqlitePrefStore>(store, [&shell](LogLevel level, std::string_view line) { shell.Log(level, line); });
    };
    if (!options.headless) {
        backEnd.openSoundDevice = [this](AppShell& shell) -> std::unique_ptr<SoundDevice> {
            // A module that will not load ends up here too, so the game plays on without sound.
            try {
                return desktop_.Get().OpenSoundDevice(shell);
            } catch (const std::runtime_error& error) {
                shell.Warn(std::string("No sound card: ") + error.what());
                return nullptr;
            }
        };
    }
    backEnd.openFetch = [](FetchService::Settings settings) { return std::make_unique<CurlWebFetch>(std::move(settings)); };
    backEnd.openInBrowser = XdgSystemBrowser::Open;
    return backEnd;
}

int GameSession::RunHeadless() {
    // Ctrl-C and a polite kill end the run between two frames, never inside one.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked signals stay pending until sigtimedwait collects them; unblocked, their default
    // action would kill the process mid-frame.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    const timespec noWait{0, 0};

    constexpr auto kFrame = std::chrono::microseconds(16667);
    auto next = std::chrono::steady_clock::now();
    while (!host().shellService().quitRequested()) {
        if (sigtimedwait(&stopSignals, nullptr, &noWait) > 0) break;
        host().RunFrame(1.0f / 60.0f);
        // Counted from the schedule, not from now, so lateness does not add up: after a 20 ms
        // first frame the second is still followed by a sleep until about 33.3 ms. The game's own
        // step stays 1/60 s however late a frame runs.
        next += kFrame;
        std::this_thread::sleep_until(next);
    }
    return host().shellService().exitCode();
}

}  // namespace ashfront
