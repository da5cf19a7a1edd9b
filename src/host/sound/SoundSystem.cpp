/*
 * Holds the list of running tracks as the one truth about what is heard and passes the device only
 * the differences. A play call builds an entry and goes through Start, which adds the track and
 * starts its voice. Stops, fades and volume changes only alter or mark tracks; Settle then stops
 * the marked voices, sends changed levels and drops what ended. Advance must be called with frame
 * time, or fades and clip ends never come.
 */
#include "host/sound/SoundSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/services/AppShell.h"

namespace ashfront {

SoundSystem::SoundSystem(std::filesystem::path audioFolder, AppShell& shell, std::unique_ptr<SoundDevice> device)
    : clips_(std::move(audioFolder)), shell_(shell), device_(std::move(device)) {}

void SoundSystem::SetGlobalVolume(SoundKind kind, float volume) {
    globalVolumes_[Index(kind)] = std::clamp(volume, 0.0f, 1.0f);
    Settle();
}

int SoundSystem::PlayUISound(const AudioClip& clip, float volume) {
    SoundEntry entry;
    entry.kind = SoundKind::UISound;
    entry.volume = volume;
    const int id = Start(clip, std::move(entry));
    if (id != kNoSound) ++clicks_;
    return id;
}

int SoundSystem::PlayMusic(const AudioClip& clip, const MusicOptions& options) {
    // The old music must be told to fade before Start, or the new track would match this test and
    // fade itself. It goes even when the new clip then cannot start.
    for (Track& track : tracks_)
        if (track.entry.kind == SoundKind::Music && !track.entry.stopping)
            FadeOut(track, options.currentMusicFadeOutSeconds);
    SoundEntry entry;
    entry.kind = SoundKind::Music;
    entry.volume = options.volume;
    entry.loop = options.loop;
    entry.persist = options.persist;
    entry.fadeInSeconds = std::max(options.fadeInSeconds, 0.0f);
    entry.fadeOutSeconds = std::max(options.fadeOutSeconds, 0.0f);
    entry.sourcePosition = options.sourcePosition;
    const int id = Start(clip, std::move(entry));
    Settle();
    return id;
}

int SoundSystem::PlaySound(const AudioClip& clip, const SoundOptions& options) {
    SoundEntry entry;
    entry.kind = SoundKind::Sound;
    entry.volume = options.volume;
    entry.loop = options.loop;
    entry.sourcePosition = options.sourcePosition;
    entry.pan = std::clamp(options.pan, -1.0f, 1.0f);
    return Start(clip, std::move(entry));
}

int SoundSystem::Start(const AudioClip& clip, SoundEntry entry) {
    if (clip.empty()) {
        shell_.Error("A sound cannot be played: no clip was given");
        return kNoSound;
    }
    // Asked before the library, which answers empty from then on for a clip it once refused; a
    // file still on its way must not end up so.
    if (waiting_ && waiting_(clip.name())) return kNoSound;
    try {
        entry.clip = clips_.Get(clip.name());
    } catch (const std::exception& error) {
        shell_.Error(std::string("A sound cannot be played: ") + error.what());
        return kNoSound;
    }
    if (entry.clip.empty()) return kNoSound;  // refused before, and said so then
    entry.id = nextId_++;
    entry.volume = std::clamp(entry.volume, 0.0f, 1.0f);
    // Advance divides by fadeInSeconds while the level is below 1, so a track without a fade-in
    // has to begin at 1.
    entry.fadeLevel = entry.fadeInSeconds > 0.0f ? 0.0f : 1.0f;
    Track& track = tracks_.emplace_back(Track{std::move(entry)});
    track.sentVolume = Audible(track);
    device_->Start(track.entry.id, clips_.FileOf(track.entry.clip), track.entry.loop, track.sentVolume, track.entry.pan);
    return track.entry.id;
}

// Only marks the track; the caller has to run Settle afterwards for the voice to stop.
void SoundSystem::FadeOut(Track& track, float seconds) {
    track.entry.stopping = true;
    if (seconds <= 0.0f || track.entry.fadeLevel <= 0.0f) {
        track.ended = true;
        return;
    }
    // Measured from the present level: a track faded in to 0.5 and given 2 seconds loses 0.25 a
    // second and still takes the whole 2 seconds.
    track.fadeOutRate = track.entry.fadeLevel / seconds;
}

void SoundSystem::StopAllMusic() {
    for (Track& track : tracks_)
        if (track.entry.kind == SoundKind::Music && !track.entry.stopping) FadeOut(track, track.entry.fadeOutSeconds);
    Settle();
}

template <class Predicate>
void SoundSystem::EndAll(Predicate&& which) {
    for (Track& track : tracks_)
        if (which(track.entry)) track.ended = true;
    Settle();
}

void SoundSystem::StopAllUISounds() {
    EndAll([](const SoundEntry& entry) { return entry.kind == SoundKind::UISound; });
}

void SoundSystem::SetMuffle(float amount) {
    muffle_ = std::clamp(amount, 0.0f, 1.0f);
    Settle();
}

void SoundSystem::OnSceneLoaded() {
    // Only sounds are muffled and all of them end below, so this changes no level and just lets
    // the new scene start undulled.
    muffle_ = 0.0f;
    EndAll([](const SoundEntry& entry) {
        return entry.kind == SoundKind::Sound || (entry.kind == SoundKind::Music && !entry.persist);
    });
}

void SoundSystem::Advance(float seconds) {
    if (seconds <= 0.0f) return;
    for (Track& track : tracks_) {
        SoundEntry& entry = track.entry;
        const double length = entry.clip.duration();
        track.position += seconds;
        // fmod also copes with a step longer than the clip: 2.7 seconds into a looping 2.5 second
        // clip becomes 0.2. A clip of no length ends even when looping, as there is nothing to
        // wrap by.
        if (track.position >= length) {
            if (!entry.loop || length <= 0.0) track.ended = true;
            else track.position = std::fmod(track.position, length);
        }
        if (entry.stopping) {
            entry.fadeLevel -= track.fadeOutRate * seconds;
            if (entry.fadeLevel <= 0.0f) {
                entry.fadeLevel = 0.0f;
                track.ended = true;
            }
        } else if (entry.fadeLevel < 1.0f) {
            entry.fadeLevel = std::min(1.0f, entry.fadeLevel + seconds / entry.fadeInSeconds);
        }
    }
    Settle();
}

void SoundSystem::SetSilenced(bool silenced) {
    if (silenced == silenced_) return;
    silenced_ = silenced;
    Settle();
}

float SoundSystem::Audible(const Track& track) const {
    if (silenced_) return 0.0f;
    // With muffle 0.5 a sound keeps 1 - 0.6 * 0.5 = 0.7 of its level; at volume 0.8 and global
    // volume 0.5, fully faded in, it is heard at 0.28.
    const float muffled = track.entry.kind == SoundKind::Sound ? 1.0f - kMuffleDip * muffle_ : 1.0f;
    return track.entry.volume * track.entry.fadeLevel * globalVolumes_[Index(track.entry.kind)] * muffled;
}

void SoundSystem::Settle() {
    for (Track& track : tracks_) {
        if (track.ended) {
            device_->Stop(track.entry.id);
            continue;
        }
        const float audible = Audible(track);
        if (audible == track.sentVolume) continue;
        track.sentVolume = audible;
        device_->SetVolume(track.entry.id, audible);
    }
    std::erase_if(tracks_, [](const Track& track) { return track.ended; });
}

// Methods that mark a track ended run Settle before they return, so no ended track shows up here.
std::vector<SoundEntry> SoundSystem::Playing() const {
    std::vector<SoundEntry> playing;
    playing.reserve(tracks_.size());
    for (const Track& track : tracks_) playing.push_back(track.entry);
    return playing;
}

std::optional<SoundEntry> SoundSystem::Entry(int id) const {
    for (const Track& track : tracks_)
        if (track.entry.id == id) return track.entry;
    return std::nullopt;
}

float SoundSystem::AudibleVolume(int id) const {
    for (const Track& track : tracks_)
        if (track.entry.id == id) return Audible(track);
    return 0.0f;
}

}  // namespace ashfront
