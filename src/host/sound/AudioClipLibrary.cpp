#include "host/sound/AudioClipLibrary.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace ashfront {

namespace {

std::uint32_t Little32(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

std::uint16_t Little16(const unsigned char* bytes) { return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8); }

std::vector<unsigned char> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// RIFF chunks: "fmt " gives the byte rate, "data" the number of bytes of sound.
float WaveDuration(const std::vector<unsigned char>& bytes) {
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + at;
        const std::uint32_t size = Little32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && at + 8 + 16 <= bytes.size()) {
            if (Little16(chunk + 8) != 1) throw std::runtime_error("only PCM WAV files are supported");
            byteRate = Little32(chunk + 16);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (byteRate == 0) break;
            // A file cut short plays what it holds.
            const std::size_t held = std::min<std::size_t>(size, bytes.size() - at - 8);
            return static_cast<float>(static_cast<double>(held) / byteRate);
        }
        at += 8 + size + (size & 1);  // chunks are padded to an even length
    }
    throw std::runtime_error("the WAV file has no format or no sound data");
}

// The identification header on the first page gives the sample rate; the granule position of
// the last page is the number of samples.
float OggVorbisDuration(const std::vector<unsigned char>& bytes) {
    constexpr std::size_t kPageHeader = 27;
    if (bytes.size() < kPageHeader) throw std::runtime_error("the Ogg file is too short");
    const std::size_t segments = bytes[26];
    const std::size_t packet = kPageHeader + segments;
    if (packet + 16 > bytes.size() || bytes[packet] != 1 || std::memcmp(bytes.data() + packet + 1, "vorbis", 6) != 0)
        throw std::runtime_error("the Ogg file holds no Vorbis stream");
    const std::uint32_t sampleRate = Little32(bytes.data() + packet + 12);
    if (sampleRate == 0) throw std::runtime_error("the Vorbis stream has no sample rate");

    for (std::size_t at = bytes.size() - kPageHeader + 1; at-- > 0;) {
        if (std::memcmp(bytes.data() + at, "OggS", 4) != 0 || bytes[at + 4] != 0) continue;  // version 0
        const std::uint64_t granule = std::uint64_t{Little32(bytes.data() + at + 6)} |
                                      std::uint64_t{Little32(bytes.data() + at + 10)} << 32;
        return static_cast<float>(static_cast<double>(granule) / sampleRate);
    }
    throw std::runtime_error("the Ogg file has no pages");
}

}  // namespace

float AudioClipLibrary::ReadDuration(const std::filesystem::path& file) {
    const std::vector<unsigned char> bytes = ReadAll(file);
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        return WaveDuration(bytes);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return OggVorbisDuration(bytes);
    throw std::runtime_error(file.string() + " is neither a WAV nor an Ogg file");
}

AudioClip AudioClipLibrary::Get(std::string_view name) {
    if (auto found = known_.find(name); found != known_.end()) return found->second;
    if (std::string problem = AudioClip::CheckName(name); !problem.empty()) throw std::runtime_error(problem);
    float duration = 0.0f;
    try {
        duration = ReadDuration(folder_ / name);
    } catch (const std::exception& error) {
        throw std::runtime_error("audio clip \"" + std::string(name) + "\" cannot be read: " + error.what());
    }
    AudioClip clip(std::string(name), duration);
    known_.emplace(std::string(name), clip);
    return clip;
}

}  // namespace ashfront
