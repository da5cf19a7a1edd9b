#include "host/HostRuntime.h"

#include "host/fetch/OfflineFetchService.h"
#include "host/sound/SilentSoundDevice.h"
#include "platform/reflection/TypeRegistry.h"

namespace ashfront {

namespace {

// The sound card when the run has one and it opens; silence otherwise.
std::unique_ptr<SoundDevice> OpenSoundDevice(const HostRuntime::Settings& settings, AppShell& shell) {
    std::unique_ptr<SoundDevice> device = settings.openSoundDevice ? settings.openSoundDevice(shell) : nullptr;
    if (!device) return std::make_unique<SilentSoundDevice>();
    return device;
}

}  // namespace

HostRuntime::HostRuntime(Settings settings, const TypeRegistry& types, const PrefStoreFactory& makePrefs)
    : types_(types),
      shell_(settings.shell),
      prefs_(makePrefs(shell_)),
      frames_(shell_),
      packs_(settings.assets),
      files_(settings.assets),
      art_(settings.assets / "art", packs_),
      models_(settings.assets / "models"),
      sound_(settings.assets / "audio", shell_, OpenSoundDevice(settings, shell_)),
      web_(settings.openFetch ? settings.openFetch(settings.web) : std::make_unique<OfflineFetchService>()),
      dataFiles_(settings.dataDir.empty() ? std::filesystem::path() : settings.dataDir / "files"),
      world_(*this, types, shell_),
      builder_(*this, world_, types, art_, files_),
      scenes_(files_, packs_, builder_, world_, shell_),
      ui_(world_),
      ads_({settings.adMode, settings.dataDir.empty() ? std::filesystem::path() : settings.dataDir / "ads-consent.json"},
           world_, shell_),
      saveNotice_(world_) {
    world_.SetStartOrder(settings.startOrder, settings.shell.seed);
    const bool portrait = settings.shell.orientation == AppShell::Orientation::Portrait;
    ui_.SetScreenSize(portrait ? Vector2{720.0f, 1280.0f} : Vector2{1280.0f, 720.0f});
    scenes_.SetSwitchListener([this] { sound_.OnSceneLoaded(); });
    // Asked at every sound played: the clip's path is written into one kept string, which grows to
    // the longest name once and then allocates no more.
    sound_.SetWaitingCheck([this, path = std::string()](std::string_view clip) mutable {
        path.assign("audio/").append(clip);
        return packs_.Waiting(path);
    });
    for (const std::string& leftover : dataFiles_.RemoveLeftovers())
        shell_.Log(LogLevel::Info, "files: removed " + dataFiles_.PathOf(leftover) + ", left by a run that ended while writing it");
}

HostRuntime::~HostRuntime() {
    // Objects first: their destruction calls may still reach every service.
    world_.Clear();
    frames_.Clear();
    // A clean exit leaves a verified copy of the progress to restore a damaged store from.
    prefs_->Backup();
    prefs_->Commit();
}

void HostRuntime::Start(const std::string& firstScene, const std::function<void(HostRuntime&)>& startupHook) {
    scenes_.SwitchNow(firstScene);
    if (startupHook) startupHook(*this);
    CommitPrefs();
}

void HostRuntime::RunFrame(float seconds) {
    // Under an advert the game stands still, its clock, its enemies and its timed waits with it,
    // and falls silent.
    const bool advertUp = ads_.showing() != LocalAdService::Showing::Nothing;
    shell_.HoldTime(advertUp);
    sound_.SetSilenced(advertUp);
    frames_.BeginFrame(seconds);
    sound_.Advance(seconds);
    saveNotice_.Advance(seconds);
    ads_.BeginFrame(seconds);
    web_->DeliverFinished();
    decoder_.DeliverFinished();
    world_.RunStarts();
    world_.RunUpdates();
    frames_.RunProcedures();
    frames_.RunRepeatingCalls();
    world_.FlushDestroyed();
    // The frame's writes are saved as one unit before a scene load, whose creation calls are the
    // next unit: a game action never reaches the file in part.
    CommitPrefs();
    scenes_.ApplyPendingSwitch();
    CommitPrefs();
    // The first frame shows as soon as it can; by the end of the second every scene is checked,
    // however fast or slow the frames run, so a run goes the same way every time.
    if (frames_.frameCount() >= kSceneCheckFrame) CheckPreloadedScenes();
    SizeLandedPictures();
}

void HostRuntime::SizeLandedPictures() {
    try {
        art_.SizeLanded();
    } catch (const std::exception& fault) {
        // A pack that landed with a picture that is none is a build's fault, as a bad scene is.
        shell_.Error(std::string("The game cannot go on: ") + fault.what());
        shell_.QuitWith(kBadGameData);
    }
}

void HostRuntime::CommitPrefs() {
    prefs_->Commit();
    if (const std::optional<std::string> notice = prefs_->TakeNotice()) {
        shell_.Log(LogLevel::Info, "told the player: " + *notice);
        saveNotice_.Show(*notice);
    }
}

void HostRuntime::CheckPreloadedScenes() {
    try {
        // Each runs once: the preload's at the check frame, a pack's scenes in the frame it lands.
        scenes_.CheckPreloaded();
        scenes_.CheckLanded();
    } catch (const std::exception& fault) {
        // As bad as a fault found before the first frame, only found a few frames later.
        const std::string why = std::string("The game cannot go on: ") + fault.what();
        shell_.Error(why);
        shell_.QuitWith(kBadGameData, why);
    }
}

}  // namespace ashfront
