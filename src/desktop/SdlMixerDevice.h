#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/sound/MixLimiter.h"
#include "host/sound/SoundDevice.h"

struct Mix_Chunk;

namespace ashfront {

class AppShell;

// The sound card through SDL_mixer: every track and sound on its own mixing channel, so music
// can cross-fade and a click can be cut without touching anything else. The mix is made in
// floating point, where a sum past full scale is kept as it is, and goes through a limiter
// before it reaches the card, so a loud fight is turned down rather than clipped.
class SdlMixerDevice final : public SoundDevice {
public:
    // The default output device, or none, with a warning line, when there is none to open.
    static std::unique_ptr<SdlMixerDevice> Open(AppShell& shell);
    ~SdlMixerDevice() override;
    SdlMixerDevice(const SdlMixerDevice&) = delete;
    SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

    void Start(int id, const std::filesystem::path& file, bool loop, float volume) override;
    void SetVolume(int id, float volume) override;
    void Stop(int id) override;

private:
    // Holds the audio subsystem and the open mixer; closing them goes last.
    struct MixerSession {
        MixerSession() = default;
        MixerSession(const MixerSession&) = delete;
        MixerSession& operator=(const MixerSession&) = delete;
        ~MixerSession();
    };
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    SdlMixerDevice(std::unique_ptr<MixerSession> session, AppShell& shell, const MixLimiter::Settings& limit);
    static void LimitMix(void* device, unsigned char* stream, int bytes);
    Mix_Chunk* ChunkOf(const std::filesystem::path& file);
    int FreeChannel();

    std::unique_ptr<MixerSession> session_;
    AppShell& shell_;
    // Runs on SDL's audio thread, inside the mixer's lock; nothing else touches it.
    MixLimiter limiter_;
    // Decoded once per file and kept: the game's clips are few and short.
    std::map<std::string, Chunk> chunks_;
    std::unordered_map<int, int> channelOf_;
    // A channel stays taken until the sound system stops its id, even if SDL has finished it,
    // so no voice is ever cut by the end of another's.
    std::vector<bool> channelTaken_;
};

}  // namespace ashfront
