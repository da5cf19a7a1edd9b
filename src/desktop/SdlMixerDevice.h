#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/OggMusicStream.h"
#include "host/sound/MixLimiter.h"
#include "host/sound/SoundDevice.h"

struct Mix_Chunk;

namespace ashfront {

class AppShell;

// The sound card through SDL_mixer: every sound on its own mixing channel, so a click can be cut
// without touching anything else, and every Ogg Vorbis track streamed on its own, decoded on the
// audio thread as it plays, so music can cross-fade and no frame waits for a minute of it to be
// decoded. The mix is made in floating point, where a sum past full scale is kept as it is, and
// goes through a limiter before it reaches the card, so a loud fight is turned down rather than
// clipped.
class SdlMixerDevice final : public SoundDevice {
public:
    // The default output device, or none, with a warning line, when there is none to open.
    static std::unique_ptr<SdlMixerDevice> Open(AppShell& shell);
    ~SdlMixerDevice() override;
    SdlMixerDevice(const SdlMixerDevice&) = delete;
    SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

    void Start(int id, const std::filesystem::path& file, bool loop, float volume, float pan) override;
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
    struct StreamedTrack {
        StreamedTrack(const std::filesystem::path& file, bool loop, OggMusicStream::Format format, float level)
            : music(file, loop, format), volume(level) {}
        OggMusicStream music;
        // Set by the main thread, read by the audio thread: a fade never waits for the mixer.
        std::atomic<float> volume;
    };

    SdlMixerDevice(std::unique_ptr<MixerSession> session, AppShell& shell, const MixLimiter::Settings& limit);
    // SDL_mixer's post-mix hook: the streamed tracks are added to the channels' mix, then the
    // whole is limited.
    static void FinishMix(void* device, unsigned char* stream, int bytes);
    void StartStream(int id, const std::filesystem::path& file, bool loop, float volume);
    void StartChunk(int id, const std::filesystem::path& file, bool loop, float volume, float pan);
    Mix_Chunk* ChunkOf(const std::filesystem::path& file);
    int FreeChannel();

    std::unique_ptr<MixerSession> session_;
    AppShell& shell_;
    // Runs on SDL's audio thread, inside the mixer's lock; nothing else touches it.
    MixLimiter limiter_;
    OggMusicStream::Format mixFormat_;
    // Only the main thread adds and removes tracks, under the lock, so it may look one up
    // without it; the audio thread decodes them under the lock.
    std::mutex streamsLock_;
    std::unordered_map<int, std::unique_ptr<StreamedTrack>> streams_;
    // Decoded once per file and kept: the game's sounds are few and short.
    std::map<std::string, Chunk> chunks_;
    std::unordered_map<int, int> channelOf_;
    // A channel stays taken until the sound system stops its id, even if SDL has finished it,
    // so no voice is ever cut by the end of another's.
    std::vector<bool> channelTaken_;
};

}  // namespace ashfront
