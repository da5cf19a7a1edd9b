/*
 * Turns the launch options and the entry point's back end into a configured host. The component
 * types are registered before the host is built over them, and the scene check is set before Start
 * loads the first scene. Validate reads the catalogues without touching the host, so it can run
 * ahead of Start.
 */
#include "app/GameAssembly.h"

#include <utility>

#include "app/ContentCheck.h"
#include "app/GameTypes.h"
#include "app/SceneFlowCheck.h"
#include "promo/AutoRunScript.h"

namespace ashfront {

namespace {

// Moves the callables it uses out of backEnd, so it can serve one host. It leaves openPrefs alone,
// which the constructor passes on itself.
HostRuntime::Settings SettingsFrom(const LaunchOptions& options, const std::filesystem::path& assets,
                                   const std::filesystem::path& dataDir, GameAssembly::BackEnd& backEnd) {
    HostRuntime::Settings settings;
    settings.assets = assets;
    settings.startOrder = options.startOrder;
    settings.shell.verbose = options.verbose;
    settings.shell.seed = options.seed;
    settings.shell.orientation = options.orientation;
    if (!options.headless) settings.shell.openInBrowser = std::move(backEnd.openInBrowser);
    settings.dataDir = dataDir;
    settings.adMode = options.effectiveAdMode();
    if (options.caFile) settings.web.caFile = std::filesystem::absolute(*options.caFile);
    settings.openSoundDevice = std::move(backEnd.openSoundDevice);
    settings.openFetch = std::move(backEnd.openFetch);
    return settings;
}

}  // namespace

GameAssembly::GameAssembly(const LaunchOptions& options, std::filesystem::path assets, std::filesystem::path dataDir,
                           BackEnd backEnd)
    : assets_(std::move(assets)), dataDir_(std::move(dataDir)) {
    RegisterGameTypes(types_);
    if (options.promoUrl) promo_.serverUrl = *options.promoUrl;
    host_ = std::make_unique<HostRuntime>(SettingsFrom(options, assets_, dataDir_, backEnd), types_, backEnd.openPrefs);
    if (options.safeArea) host_->uiSystem().SetSafeArea(*options.safeArea);
    host_->sceneManager().SetSceneCheck(CheckSceneFlow);
}

void GameAssembly::Validate() {
    CheckContent(assets_);
}

void GameAssembly::Start() {
    host_->Start(kFirstScene, [this](HostRuntime& host) { AutoRunScript::OnRuntimeMethodLoad(host, promo_); });
    // Comes after the first scene, so one that throws there leaves no preloading begun here.
    host_->sceneManager().PreloadAllInBackground();
}

}  // namespace ashfront
