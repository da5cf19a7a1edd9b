#include "desktop/OggMusicStream.h"

#include <SDL.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ashfront {

namespace {

// Frames decoded at a time: about 46 ms at 22050 Hz, a little ahead of what the mixer asks for.
constexpr int kDecodeFrames = 1024;

}  // namespace

void OggMusicStream::VorbisCloser::operator()(stb_vorbis* vorbis) const { stb_vorbis_close(vorbis); }

void OggMusicStream::ConverterFreer::operator()(_SDL_AudioStream* converter) const { SDL_FreeAudioStream(converter); }

OggMusicStream::OggMusicStream(const std::filesystem::path& file, bool loop, Format output) : loop_(loop) {
    int error = 0;
    vorbis_.reset(stb_vorbis_open_filename(file.c_str(), &error, nullptr));
    if (!vorbis_)
        throw std::runtime_error("music file " + file.string() + " cannot be read as Ogg Vorbis (decoder error " +
                                 std::to_string(error) + ")");
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis_.get());
    fileChannels_ = info.channels;
    converter_.reset(SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(info.channels), static_cast<int>(info.sample_rate),
                                        AUDIO_F32SYS, static_cast<Uint8>(output.channels), output.sampleRate));
    if (!converter_)
        throw std::runtime_error("music file " + file.string() + " cannot be converted for the mixer: " + SDL_GetError());
    decoded_.resize(static_cast<std::size_t>(kDecodeFrames * fileChannels_));
}

OggMusicStream::~OggMusicStream() = default;

void OggMusicStream::DecodeAhead(int bytes) {
    bool rewound = false;  // so that a looping file with no samples cannot spin here
    while (!playedOut_ && SDL_AudioStreamAvailable(converter_.get()) < bytes) {
        const int frames = stb_vorbis_get_samples_float_interleaved(vorbis_.get(), fileChannels_, decoded_.data(),
                                                                    static_cast<int>(decoded_.size()));
        if (frames > 0) {
            SDL_AudioStreamPut(converter_.get(), decoded_.data(),
                               frames * fileChannels_ * static_cast<int>(sizeof(float)));
            rewound = false;
        } else if (loop_ && !rewound) {
            // The converter is not flushed: its filter runs on across the seam as if it were none.
            stb_vorbis_seek_start(vorbis_.get());
            rewound = true;
        } else {
            // The converter keeps its filter's last stretch back, and SDL 2.26 still does through
            // a flush: a block of silence after the track lets the track's own end out.
            std::fill(decoded_.begin(), decoded_.end(), 0.0f);
            SDL_AudioStreamPut(converter_.get(), decoded_.data(), static_cast<int>(decoded_.size() * sizeof(float)));
            SDL_AudioStreamFlush(converter_.get());
            playedOut_ = true;
        }
    }
}

void OggMusicStream::MixInto(std::span<float> mix, float gain) {
    if (mix.empty()) return;
    const int bytes = static_cast<int>(mix.size_bytes());
    DecodeAhead(bytes);
    if (converted_.size() < mix.size()) converted_.resize(mix.size());
    const int got = SDL_AudioStreamGet(converter_.get(), converted_.data(), bytes);
    const std::size_t samples = got > 0 ? static_cast<std::size_t>(got) / sizeof(float) : 0;
    const float from = lastGain_ < 0.0f ? gain : lastGain_;
    const float step = (gain - from) / static_cast<float>(mix.size());
    for (std::size_t i = 0; i < samples; ++i) mix[i] += converted_[i] * (from + step * static_cast<float>(i));
    lastGain_ = gain;
}

}  // namespace ashfront
