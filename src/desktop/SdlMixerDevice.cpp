#include "desktop/SdlMixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/services/AppShell.h"

namespace ashfront {

namespace {

constexpr int kFirstChannelCount = 16;

// SDL_mixer's levels run from 0 to 128, so 0.5 becomes 64; values outside 0..1 are clamped first.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

// The mixer is closed before the audio subsystem it runs on. A session is made only after both
// have started, so it can undo both.
SdlMixerDevice::MixerSession::~MixerSession() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerDevice::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::Open(AppShell& shell) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        shell.Warn(std::string("No audio device (") + SDL_GetError() + "); the game plays silently");
        return nullptr;
    }
    // SDL_mixer reads only WAV here, which needs no Mix_Init; Ogg Vorbis is streamed by OggMusicStream.
    // Float samples: SDL sums them without clamping, so the limiter sees the true peaks. The
    // format is held to that (SDL converts for the card); rate and channels may differ.
    if (Mix_OpenAudioDevice(MIX_DEFAULT_FREQUENCY, AUDIO_F32SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        shell.Warn(std::string("The audio device cannot be opened (") + Mix_GetError() + "); the game plays silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kFirstChannelCount);
    MixLimiter::Settings limit;
    // The card may have been opened at another rate or channel count than asked for, so the
    // limiter and the streams follow what the mixer reports.
    Mix_QuerySpec(&limit.sampleRate, nullptr, &limit.channels);
    auto session = std::make_unique<MixerSession>();
    std::unique_ptr<SdlMixerDevice> device(new SdlMixerDevice(std::move(session), shell, limit));
    // Hooked last, since the audio thread may call FinishMix at once and needs a finished device.
    // It keeps the raw address, which stays the same when the unique_ptr is moved.
    Mix_SetPostMix(&SdlMixerDevice::FinishMix, device.get());
    return device;
}

SdlMixerDevice::SdlMixerDevice(std::unique_ptr<MixerSession> session, AppShell& shell, const MixLimiter::Settings& limit)
    : session_(std::move(session)),
      shell_(shell),
      limiter_(limit),
      mixFormat_{limit.sampleRate, limit.channels},
      channelTaken_(kFirstChannelCount, false) {}

// Once the hook is gone the audio thread reads nothing of this device.
SdlMixerDevice::~SdlMixerDevice() { Mix_SetPostMix(nullptr, nullptr); }

void SdlMixerDevice::FinishMix(void* device, unsigned char* stream, int bytes) {
    auto& self = *static_cast<SdlMixerDevice*>(device);
    // The float format makes this cast valid: 8192 bytes are 2048 samples, or 1024 stereo frames.
    const std::span<float> mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
    {
        const std::scoped_lock lock(self.streamsLock_);
        for (auto& [id, track] : self.streams_) track->music.MixInto(mix, track->volume.load(std::memory_order_relaxed));
    }
    // Limiting comes after the streams are added, so it acts on channels and streams together.
    self.limiter_.Process(mix);
}

Mix_Chunk* SdlMixerDevice::ChunkOf(const std::filesystem::path& file) {
    auto found = chunks_.find(file.string());
    if (found != chunks_.end()) return found->second.get();
    // Only loaded chunks are cached, so a file that fails is tried, and warned about, at each
    // start.
    Chunk chunk(Mix_LoadWAV(file.c_str()));
    if (!chunk) {
        shell_.Warn("Sound file " + file.string() + " cannot be played on the device: " + Mix_GetError());
        return nullptr;
    }
    return chunks_.emplace(file.string(), std::move(chunk)).first->second.get();
}

// Answers the lowest channel not marked taken. When all are taken, table and mixer double
// together: with 16 in use it answers 16 and there are then 32. The caller does the marking, and a
// sound that has played to its end keeps its channel until Stop.
int SdlMixerDevice::FreeChannel() {
    for (std::size_t channel = 0; channel < channelTaken_.size(); ++channel)
        if (!channelTaken_[channel]) return static_cast<int>(channel);
    const int added = static_cast<int>(channelTaken_.size());
    channelTaken_.resize(channelTaken_.size() * 2, false);
    Mix_AllocateChannels(static_cast<int>(channelTaken_.size()));
    return added;
}

void SdlMixerDevice::Start(int id, const std::filesystem::path& file, bool loop, float volume, float pan) {
    // Streams are music, which is never placed.
    if (file.extension() == ".ogg") StartStream(id, file, loop, volume);
    else StartChunk(id, file, loop, volume, pan);
}

void SdlMixerDevice::StartStream(int id, const std::filesystem::path& file, bool loop, float volume) {
    std::unique_ptr<StreamedTrack> track;
    try {
        // The file is opened before the lock is taken, so the audio thread does not wait on the
        // disk.
        track = std::make_unique<StreamedTrack>(file, loop, mixFormat_, std::clamp(volume, 0.0f, 1.0f));
    } catch (const std::runtime_error& error) {
        shell_.Warn(std::string("Sound cannot be played on the device: ") + error.what());
        return;
    }
    const std::scoped_lock lock(streamsLock_);
    // An id that is already streaming keeps its old track, as emplace does not replace.
    streams_.emplace(id, std::move(track));
}

void SdlMixerDevice::StartChunk(int id, const std::filesystem::path& file, bool loop, float volume, float pan) {
    Mix_Chunk* chunk = ChunkOf(file);
    if (!chunk) return;
    const int channel = FreeChannel();
    // The level is set before the first sample, so a fade-in starts from silence.
    Mix_Volume(channel, MixerVolume(volume));
    // The far speaker fades out as the sound moves over; centred (255, 255) takes the effect off
    // the channel again, as a channel is shared by every sound that plays on it in turn.
    const float side = std::clamp(pan, -1.0f, 1.0f);
    Mix_SetPanning(channel, static_cast<Uint8>(255.0f * std::min(1.0f, 1.0f - side)),
                   static_cast<Uint8>(255.0f * std::min(1.0f, 1.0f + side)));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        shell_.Warn("Sound file " + file.string() + " cannot be played on the device: " + Mix_GetError());
        return;
    }
    channelTaken_[static_cast<std::size_t>(channel)] = true;
    channelOf_[id] = channel;
}

void SdlMixerDevice::SetVolume(int id, float volume) {
    // Searching without the lock relies on Start, SetVolume and Stop sharing one thread: the hook
    // reads the map but never changes it.
    if (auto found = streams_.find(id); found != streams_.end())
        found->second->volume.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
    else if (auto channel = channelOf_.find(id); channel != channelOf_.end())
        Mix_Volume(channel->second, MixerVolume(volume));
}

void SdlMixerDevice::Stop(int id) {
    if (auto stream = streams_.find(id); stream != streams_.end()) {
        std::unique_ptr<StreamedTrack> stopped;
        {
            // Waits for a mix in progress to leave the streams; once the entry is erased, the hook
            // can no longer reach this track.
            const std::scoped_lock lock(streamsLock_);
            stopped = std::move(stream->second);
            streams_.erase(stream);
        }
        return;  // closed here, on the main thread, outside the lock
    }
    auto found = channelOf_.find(id);
    if (found == channelOf_.end()) return;
    Mix_HaltChannel(found->second);
    channelTaken_[static_cast<std::size_t>(found->second)] = false;
    channelOf_.erase(found);
}

}  // namespace ashfront
