#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <vector>

struct stb_vorbis;
struct _SDL_AudioStream;

namespace ashfront {

// One Ogg Vorbis track decoded as it plays, a block at a time, and converted to the mixer's rate
// and channels. A minute of music is tens of megabytes once decoded and takes a noticeable part
// of a second to decode; played this way it costs a few kilobytes and no wait.
class OggMusicStream {
public:
    struct Format {
        int sampleRate = 44100;
        int channels = 2;
    };

    // Reads the file's headers only. Throws std::runtime_error naming the file when it cannot be
    // opened or holds no Vorbis stream.
    OggMusicStream(const std::filesystem::path& file, bool loop, Format output);
    ~OggMusicStream();
    OggMusicStream(const OggMusicStream&) = delete;
    OggMusicStream& operator=(const OggMusicStream&) = delete;

    // Adds the next samples, interleaved in the output format, to `mix`, the level going from the
    // last block's gain to `gain` across the block so that a change is never heard as a click.
    // Once a track that does not loop has ended it adds nothing.
    void MixInto(std::span<float> mix, float gain);

private:
    struct VorbisCloser {
        void operator()(stb_vorbis* vorbis) const;
    };
    struct ConverterFreer {
        void operator()(_SDL_AudioStream* converter) const;
    };

    // Decodes until the converter holds `bytes` of output or the file is played out.
    void DecodeAhead(int bytes);

    std::unique_ptr<stb_vorbis, VorbisCloser> vorbis_;
    std::unique_ptr<_SDL_AudioStream, ConverterFreer> converter_;
    int fileChannels_ = 0;
    bool loop_ = false;
    bool playedOut_ = false;
    float lastGain_ = -1.0f;
    // Sized by the first block and reused: the mixer asks for the same amount every time.
    std::vector<float> decoded_;
    std::vector<float> converted_;
};

}  // namespace ashfront
