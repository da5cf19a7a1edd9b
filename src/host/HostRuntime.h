#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "host/ads/LocalAdService.h"
#include "host/ArtLibrary.h"
#include "host/AssetPacks.h"
#include "host/AuthoredFiles.h"
#include "host/BackgroundPictureDecoder.h"
#include "host/fetch/FetchService.h"
#include "host/files/FolderFileStore.h"
#include "host/FrameLoop.h"
#include "host/InputState.h"
#include "host/NlohmannJsonParser.h"
#include "host/SceneBuilder.h"
#include "host/SaveNotice.h"
#include "host/SceneManager.h"
#include "host/ShellService.h"
#include "host/sound/SoundSystem.h"
#include "host/UiSystem.h"
#include "host/World.h"
#include "model/ModelCache.h"
#include "platform/services/Host.h"
#include "platform/services/PrefStore.h"

namespace ashfront {

class TypeRegistry;

// The whole host: every service the game reaches, and the frame that runs them in order.
class HostRuntime final : public Host {
public:
    struct Settings {
        std::filesystem::path assets;
        ShellService::Settings shell;
        World::StartOrder startOrder = World::StartOrder::Declared;
        // Everything a run keeps; empty keeps nothing beyond the store (the advert consent
        // then holds for this run only).
        std::filesystem::path dataDir;
        // Opens the sound card, or answers none; without one the run is silent.
        std::function<std::unique_ptr<SoundDevice>(AppShell&)> openSoundDevice;
        LocalAdService::Mode adMode = LocalAdService::Mode::Manual;
        FetchService::Settings web;
        // The build's fetcher; a run given none refuses every download (OfflineFetchService).
        std::function<std::unique_ptr<FetchService>(FetchService::Settings)> openFetch;
    };

    // The store is made once the shell exists, so that its own troubles reach the log.
    using PrefStoreFactory = std::function<std::unique_ptr<PrefStore>(AppShell&)>;

    HostRuntime(Settings settings, const TypeRegistry& types, const PrefStoreFactory& makePrefs);
    ~HostRuntime() override;

    // Loads the first scene and runs the start-up hook; no frame has run afterwards.
    void Start(const std::string& firstScene, const std::function<void(HostRuntime&)>& startupHook = {});
    // One frame of `seconds` real time, held still while an advert is on screen: object first
    // frames and frames, timed procedures and repeating calls, deferred destruction, then a
    // pending scene switch; at the end of the second frame, the check of the scenes parsed
    // beside the game since the start.
    void RunFrame(float seconds);

    // The exit status of a run that stops on bad game data.
    static constexpr int kBadGameData = 2;

    PrefStore& prefs() override { return *prefs_; }
    AppShell& shell() override { return shell_; }
    FrameDriver& frames() override { return frames_; }
    SceneLoader& scenes() override { return scenes_; }
    ObjectRuntime& objects() override { return world_; }
    UiEvents& ui() override { return ui_; }
    PictureLibrary& pictures() override { return art_; }
    ModelLibrary& models() override { return models_; }
    InputAxes& input() override { return input_; }
    SoundService& sound() override { return sound_; }
    AdService& ads() override { return ads_; }
    WebFetch& web() override { return *web_; }
    FileStore& files() override { return dataFiles_; }
    PictureDecoder& pictureDecoder() override { return decoder_; }
    JsonParser& json() override { return json_; }

    ShellService& shellService() { return shell_; }
    FrameLoop& frameLoop() { return frames_; }
    SceneManager& sceneManager() { return scenes_; }
    // The packs the browser's page downloads the assets in; told as each arrives.
    AssetPacks& assetPacks() { return packs_; }
    World& world() { return world_; }
    UiSystem& uiSystem() { return ui_; }
    InputState& inputState() { return input_; }
    SoundSystem& soundSystem() { return sound_; }
    LocalAdService& adService() { return ads_; }
    FetchService& webFetch() { return *web_; }
    FolderFileStore& dataFiles() { return dataFiles_; }
    BackgroundPictureDecoder& backgroundDecoder() { return decoder_; }
    const TypeRegistry& types() const { return types_; }

private:
    static constexpr std::int64_t kSceneCheckFrame = 2;

    // The scenes parsed beside the game since the start, and those of each pack that lands
    // later: a bad one stops the run with kBadGameData and an error line.
    void CheckPreloadedScenes();
    // Saves the pending writes and shows the player what the store has to tell about them.
    void CommitPrefs();
    // Pictures named before their pack landed get their size in the frame it lands.
    void SizeLandedPictures();

    const TypeRegistry& types_;
    ShellService shell_;
    std::unique_ptr<PrefStore> prefs_;
    FrameLoop frames_;
    AssetPacks packs_;
    AuthoredFiles files_;
    ArtLibrary art_;
    ModelCache models_;
    InputState input_;
    SoundSystem sound_;
    // The worker thread stops before anything it could still hand a result to.
    std::unique_ptr<FetchService> web_;
    FolderFileStore dataFiles_;
    BackgroundPictureDecoder decoder_;
    NlohmannJsonParser json_;
    // Declared after the services they call, so they go first.
    World world_;
    SceneBuilder builder_;
    SceneManager scenes_;
    UiSystem ui_;
    LocalAdService ads_;
    SaveNotice saveNotice_;
};

}  // namespace ashfront
