#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/math/Vector3.h"
#include "platform/reflection/EnumNames.h"
#include "platform/services/AudioClip.h"

namespace ashfront {

// The three kinds of audio, each with one global volume.
enum class SoundKind { Music, UISound, Sound };

template <>
struct EnumNames<SoundKind> {
    static constexpr std::array names{std::pair{SoundKind::Music, std::string_view("music")},
                                      std::pair{SoundKind::UISound, std::string_view("ui")},
                                      std::pair{SoundKind::Sound, std::string_view("sounds")}};
};

// What the service knows of one playing track or sound, as it stood when it was asked.
struct SoundEntry {
    int id = 0;
    AudioClip clip;
    SoundKind kind = SoundKind::Sound;
    float volume = 1.0f;  // its own, before the global volume of its kind
    bool loop = false;
    bool persist = false;  // music only: survives scene loads
    float fadeInSeconds = 0.0f;
    float fadeOutSeconds = 0.0f;
    std::optional<Vector3> sourcePosition;  // none: not placed in the scene
    float pan = 0.0f;                       // -1 all left .. 1 all right
    float fadeLevel = 1.0f;                 // 0..1, where the fade has got to
    bool stopping = false;                  // fading out, gone once the fade ends
};

struct MusicOptions {
    float volume = 1.0f;
    bool loop = false;
    bool persist = false;
    float fadeInSeconds = 0.0f;
    float fadeOutSeconds = 0.0f;
    // How the music already playing fades out when this track starts.
    float currentMusicFadeOutSeconds = 0.0f;
    std::optional<Vector3> sourcePosition;
};

struct SoundOptions {
    float volume = 1.0f;
    bool loop = false;
    std::optional<Vector3> sourcePosition;
    float pan = 0.0f;  // -1 all left .. 1 all right, kept within those
};

// Music, UI sounds and other sounds (gun shots and the like). Each global volume, 0..1, scales
// every playing audio of its kind at once. Ids are positive; kNoSound answers a clip that cannot
// be played, and the trouble is logged.
//
// Only one piece of music plays at a time: starting music first stops every track already
// playing, each fading out over the new track's currentMusicFadeOutSeconds. A scene load drops
// every music track started with persist false, and every sound; UI sounds play on.
class SoundService {
public:
    static constexpr int kNoSound = -1;

    virtual ~SoundService() = default;

    virtual void SetGlobalVolume(SoundKind kind, float volume) = 0;  // kept within 0..1
    virtual float globalVolume(SoundKind kind) const = 0;
    // How muffled the sounds (not the music or the UI) are, 0 clear .. 1 at their dullest, as a
    // badly hurt player hears them; kept within 0..1, and cleared by a scene load.
    virtual void SetMuffle(float amount) = 0;
    virtual float muffle() const = 0;

    virtual int PlayUISound(const AudioClip& clip, float volume) = 0;
    int PlayUISound(const AudioClip& clip) { return PlayUISound(clip, 1.0f); }
    virtual int PlayMusic(const AudioClip& clip, const MusicOptions& options) = 0;
    virtual int PlaySound(const AudioClip& clip, const SoundOptions& options) = 0;

    // Each track fades out over its own fade-out time.
    virtual void StopAllMusic() = 0;
    // At once: a click still playing is cut.
    virtual void StopAllUISounds() = 0;

    // None once the audio has ended, or for an id never given out.
    virtual std::optional<SoundEntry> Entry(int id) const = 0;

    // The clip of that name with its length; throws std::runtime_error when there is no such
    // file or it cannot be read.
    virtual AudioClip LoadClip(std::string_view name) = 0;
};

}  // namespace ashfront
