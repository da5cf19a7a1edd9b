// The game in a browser page. The page turns its address's options into the command line
// (?orientation=portrait, ?seed=N, ?promo-url=..., ?ads=manual, ?automation=1, ?autoplay=1),
// writes the first asset packs into the page's file system and mounts the player's saved files
// before main runs; the other packs land while the game runs, and the page says so.

#include <emscripten.h>
#include <malloc.h>

#include <cstdio>
#include <ctime>
#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AutoplayRun.h"
#include "app/GameAssembly.h"
#include "app/LaunchOptions.h"
#include "app/LevelOutcome.h"
#include "host/automation/JsonWriter.h"
#include "web/BrowserPrefStore.h"
#include "web/BrowserRun.h"
#include "web/BrowserWebFetch.h"
#include "web/LocalStorage.h"
#include "web/PageSystemBrowser.h"
#include "web/TabPrefStore.h"
#include "web/WebAudioDevice.h"

namespace {

using namespace ashfront;

constexpr const char* kAssets = "/assets";
constexpr const char* kDataDir = "/data";
constexpr const char* kTypeface = "/fonts/DejaVuSans.ttf";

EM_JS(void, ReportStartFailure, (const char* why), {
    if (Module.onGameFailed) Module.onGameFailed(UTF8ToString(why));
});

EM_JS(void, ReportStarted, (), {
    if (Module.onGameStarted) Module.onGameStarted();
});

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", std::gmtime(&now));
    return text;
}

// Everything one page's game is made of, in the order it is built.
class BrowserGame {
public:
    explicit BrowserGame(const LaunchOptions& options) : game_(options, kAssets, kDataDir, PageBackEnd()) {
        game_.Validate();
        game_.Start();
        run_ = std::make_unique<BrowserRun>(game_.host(), std::string(kAssets) + "/art", kTypeface, options.automation);
        run_->TellWinsBy([this] { return LevelWonOnScreen(game_.host()); });
        if (options.autoplay) {
            // In the page the bot goes on from each results screen for as long as the tab is open.
            autoplay_ = std::make_unique<AutoplayRun>(game_.host(), std::cout, AutoplayRun::AtResults::PlayOn);
            run_->HandFramesTo([this](float seconds) { return autoplay_->Frame(seconds); });
        }
    }

    void Start() { run_->Start(); }
    AssetPacks& packs() { return game_.host().assetPacks(); }
    // Another tab has taken the game over: this one saves nothing more and stands still.
    void TabLost() {
        if (tabStore_) tabStore_->GiveUp();
        run_->Stop();
        game_.host().shellService().Log(LogLevel::Warning, "another tab has taken the game over");
    }
    void Back() { run_->Back(); }
    const std::string& Automation(std::string_view line) { return run_->Automation(line); }

    // What a soak watches: the allocator's bytes in use, frames drawn and levels the bot played;
    // and the level's render scale, which the frame rate benchmark reports.
    const std::string& Figures() {
        JsonWriter figures;
        figures.BeginObject()
            .Field("heapInUse", static_cast<std::int64_t>(mallinfo().uordblks))
            .Field("framesDrawn", run_->framesDrawn())
            .Field("levelScale", run_->levelScale())
            .Field("levelsPlayed", autoplay_ ? autoplay_->levelsPlayed() : 0)
            .EndObject();
        figures_ = figures.text();
        return figures_;
    }

private:
    // The page's storage, Web Audio, the browser's fetch and new tabs.
    GameAssembly::BackEnd PageBackEnd() {
        GameAssembly::BackEnd backEnd;
        backEnd.openPrefs = [this](AppShell& shell) {
            const auto log = [&shell](LogLevel level, std::string_view line) { shell.Log(level, line); };
            auto store = std::make_unique<TabPrefStore>(std::make_unique<BrowserPrefStore>(storage_, log, UtcStamp), log);
            tabStore_ = store.get();
            return store;
        };
        backEnd.openSoundDevice = [](AppShell&) -> std::unique_ptr<SoundDevice> { return std::make_unique<WebAudioDevice>(); };
        backEnd.openFetch = [](FetchService::Settings settings) { return std::make_unique<BrowserWebFetch>(std::move(settings)); };
        backEnd.openInBrowser = PageSystemBrowser::Open;
        return backEnd;
    }

    // First: the store the game opens reads and writes it to the end.
    LocalStorage storage_;
    // Set while game_ is built, so declared before it: the store the host owns as long as it lives.
    TabPrefStore* tabStore_ = nullptr;
    GameAssembly game_;
    std::unique_ptr<BrowserRun> run_;
    std::unique_ptr<AutoplayRun> autoplay_;
    std::string figures_;
};

// The page's one game: it lives as long as the page, and the automation entry reaches it here.
BrowserGame* pageGame = nullptr;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* ashfront_automation(const char* line) {
    static const char* const kNotStarted = R"({"ok": false, "error": "the game has not started"})";
    if (!pageGame) return kNotStarted;
    try {
        return pageGame->Automation(line).c_str();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "[error] automation: %s\n", error.what());
        return R"({"ok": false, "error": "the command failed"})";
    }
}

// The page lost the game's lock to another tab.
extern "C" EMSCRIPTEN_KEEPALIVE void ashfront_tab_lost() {
    if (pageGame) pageGame->TabLost();
}

// The browser's back button or gesture inside a level.
extern "C" EMSCRIPTEN_KEEPALIVE void ashfront_back() {
    if (pageGame) pageGame->Back();
}

// The page's news of the asset packs it downloads (assets/packs.json names their files): the
// bytes of a pack so far, for the loading bar, and a pack whose files are all written.
extern "C" EMSCRIPTEN_KEEPALIVE void ashfront_pack_downloading(const char* pack, double loaded, double total) {
    if (pageGame) pageGame->packs().Downloading(pack, loaded, total);
}

extern "C" EMSCRIPTEN_KEEPALIVE void ashfront_pack_landed(const char* pack) {
    if (pageGame) pageGame->packs().Landed(pack);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* ashfront_figures() {
    return pageGame ? pageGame->Figures().c_str() : "null";
}

int main(int argc, char** argv) {
    try {
        const LaunchOptions options = LaunchOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
        // Owned by the page from here on: the browser's frame loop runs it until the tab closes.
        pageGame = new BrowserGame(options);
        pageGame->Start();
        ReportStarted();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ashfront: cannot start: %s\n", error.what());
        ReportStartFailure(error.what());
        return 2;
    }
    return 0;
}
