#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "host/sound/AudioClipLibrary.h"
#include "host/sound/SoundDevice.h"
#include "platform/services/SoundService.h"

namespace ashfront {

class AppShell;

// The whole state of what plays: the global volumes and every track and sound with its clip,
// kind, volume, loop, persist flag and fades, moved on by real frame time. The device only
// follows it, so a silent one (headless, or no sound card) keeps exactly the state a player
// would hear, for tests and automation to read. Muffling the sounds turns them down, by up to
// kMuffleDip of their level, the simplest dulling every device can follow.
class SoundSystem final : public SoundService {
public:
    // device is never null: a run without a sound card gives a SilentSoundDevice.
    SoundSystem(std::filesystem::path audioFolder, AppShell& shell, std::unique_ptr<SoundDevice> device);

    // Real time, so that fades and clips go on while the game time scale is 0.
    void Advance(float seconds);
    // A new scene is replacing the active one: music that does not persist and every sound
    // stop at once.
    void OnSceneLoaded();
    // An advert over the game silences everything it plays; what plays goes on meanwhile, and
    // is heard again, where it has got to, once the advert closes.
    void SetSilenced(bool silenced);
    // Tells of clips whose files are still downloading (in the browser's asset packs): playing
    // one starts nothing and says nothing, as the file is on its way. Unset, every clip is there.
    void SetWaitingCheck(std::function<bool(std::string_view clip)> waiting) { waiting_ = std::move(waiting); }

    // Every track and sound not yet ended, fading ones included, in the order they started.
    std::vector<SoundEntry> Playing() const;
    // UI sounds started so far.
    std::int64_t clicks() const { return clicks_; }
    // What a listener hears of the audio right now, 0..1; 0 for an id that is not playing.
    float AudibleVolume(int id) const;

    // SoundService
    using SoundService::PlayUISound;
    void SetGlobalVolume(SoundKind kind, float volume) override;
    float globalVolume(SoundKind kind) const override { return globalVolumes_[Index(kind)]; }
    void SetMuffle(float amount) override;
    float muffle() const override { return muffle_; }
    int PlayUISound(const AudioClip& clip, float volume) override;
    int PlayMusic(const AudioClip& clip, const MusicOptions& options) override;
    int PlaySound(const AudioClip& clip, const SoundOptions& options) override;
    void StopAllMusic() override;
    void StopAllUISounds() override;
    std::optional<SoundEntry> Entry(int id) const override;
    AudioClip LoadClip(std::string_view name) override { return clips_.Get(name); }

    static constexpr float kMuffleDip = 0.6f;

private:
    struct Track {
        SoundEntry entry;
        double position = 0.0;   // seconds into the clip
        float fadeOutRate = 0;   // fade level lost per second while stopping
        float sentVolume = -1;   // last level the device was given
        bool ended = false;
    };

    static std::size_t Index(SoundKind kind) { return static_cast<std::size_t>(kind); }
    int Start(const AudioClip& clip, SoundEntry entry);
    void FadeOut(Track& track, float seconds);
    float Audible(const Track& track) const;
    // Removes the ended tracks and tells the device of every change of level.
    void Settle();
    template <class Predicate>
    void EndAll(Predicate&& which);

    AudioClipLibrary clips_;
    std::function<bool(std::string_view clip)> waiting_;
    AppShell& shell_;
    std::unique_ptr<SoundDevice> device_;
    std::array<float, 3> globalVolumes_{1.0f, 1.0f, 1.0f};
    std::vector<Track> tracks_;
    float muffle_ = 0.0f;
    bool silenced_ = false;
    int nextId_ = 1;
    std::int64_t clicks_ = 0;
};

}  // namespace ashfront
