/*
 * Finds how long a sound file lasts from its headers, without decoding it, and remembers the
 * result by clip name. Get looks in known_ and refused_ first; a new name goes to ReadDuration,
 * which picks the WAV or Ogg reader by the file's leading bytes. The readers throw on a file they
 * cannot use, and Get notes the name in refused_ before passing the error on. FileOf serves only
 * clips that are in known_.
 */
#include "host/sound/AudioClipLibrary.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace ashfront {

namespace {

// Lowest byte first: 44 AC 00 00 in hex is 0xAC44, or 44100. Each byte is widened before its
// shift, so the top one cannot run into the sign bit of an int.
std::uint32_t Little32(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

std::uint16_t Little16(const unsigned char* bytes) { return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8); }

// Reads up to `count` bytes at `offset`; fewer where the file ends sooner.
std::vector<unsigned char> ReadAt(std::ifstream& in, std::uintmax_t offset, std::size_t count) {
    std::vector<unsigned char> bytes(count);
    // A read that ran past the end leaves the stream failed, and every later read would fail
    // without this.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    // Callers tell from the vector's size how much the file really held.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

// RIFF chunks: "fmt " gives the byte rate, "data" the number of bytes of sound. Only the chunk
// headers are read; the sound itself is skipped.
float WaveDuration(std::ifstream& in, std::uintmax_t fileSize) {
    std::uint32_t byteRate = 0;
    // The first chunk follows "RIFF", a four-byte size and "WAVE".
    std::uintmax_t at = 12;
    while (at + 8 <= fileSize) {
        // The eight-byte chunk header and the first 16 bytes of its body, enough for the format
        // fields. Near the end of the file fewer may come back, and eight still do for a "data"
        // chunk.
        const std::vector<unsigned char> chunk = ReadAt(in, at, 8 + 16);
        if (chunk.size() < 8) break;
        const std::uint32_t size = Little32(chunk.data() + 4);
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0 && size >= 16 && chunk.size() == 8 + 16) {
            if (Little16(chunk.data() + 8) != 1) throw std::runtime_error("only PCM WAV files are supported");
            byteRate = Little32(chunk.data() + 16);
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            // Sound data ahead of any format leaves no rate to divide by, so it ends in the error
            // below.
            if (byteRate == 0) break;
            // A file cut short plays what it holds.
            const std::uintmax_t held = std::min<std::uintmax_t>(size, fileSize - at - 8);
            // At 176400 bytes a second, 352800 bytes last 2 seconds.
            return static_cast<float>(static_cast<double>(held) / byteRate);
        }
        // An odd size of 5 moves on by 8 + 5 + 1 = 14. The size is widened before adding, so one
        // near 4 GiB cannot wrap and send the loop backwards.
        at += 8 + std::uintmax_t{size} + (size & 1);  // chunks are padded to an even length
    }
    throw std::runtime_error("the WAV file has no format or no sound data");
}

// The identification header on the first page gives the sample rate; the granule position of
// the last page is the number of samples. A page is at most 65,307 bytes, so the last one lies
// within the file's last 64 KiB.
float OggVorbisDuration(std::ifstream& in, std::uintmax_t fileSize) {
    constexpr std::size_t kPageHeader = 27;
    constexpr std::size_t kLargestPage = 65307;
    // Room for the fixed header, the longest possible segment table and the 16 packet bytes needed
    // below.
    const std::vector<unsigned char> head = ReadAt(in, 0, kPageHeader + 255 + 16);
    if (head.size() < kPageHeader) throw std::runtime_error("the Ogg file is too short");
    const std::size_t segments = head[26];
    // The segment table has one byte per segment, so with a single segment the packet starts at 27
    // + 1 = 28.
    const std::size_t packet = kPageHeader + segments;
    if (packet + 16 > head.size() || head[packet] != 1 || std::memcmp(head.data() + packet + 1, "vorbis", 6) != 0)
        throw std::runtime_error("the Ogg file holds no Vorbis stream");
    // The rate follows the packet type (1 byte), "vorbis" (6), the version (4) and the channel
    // count (1), hence offset 12.
    const std::uint32_t sampleRate = Little32(head.data() + packet + 12);
    if (sampleRate == 0) throw std::runtime_error("the Vorbis stream has no sample rate");

    const std::uintmax_t tailStart = fileSize > kLargestPage ? fileSize - kLargestPage : 0;
    const std::vector<unsigned char> tail = ReadAt(in, tailStart, kLargestPage);
    if (tail.size() < kPageHeader) throw std::runtime_error("the Ogg file has no pages");
    // Searches backwards so that the last page is met first. With a tail of 100 bytes it starts at
    // 73, the last place where a 27-byte header fits, and the decrement inside the test lets it
    // reach 0 without wrapping.
    for (std::size_t at = tail.size() - kPageHeader + 1; at-- > 0;) {
        if (std::memcmp(tail.data() + at, "OggS", 4) != 0 || tail[at + 4] != 0) continue;  // version 0
        const std::uint64_t granule = std::uint64_t{Little32(tail.data() + at + 6)} |
                                      std::uint64_t{Little32(tail.data() + at + 10)} << 32;
        // A granule position of 441000 at 44100 samples a second gives 10 seconds.
        return static_cast<float>(static_cast<double>(granule) / sampleRate);
    }
    throw std::runtime_error("the Ogg file has no pages");
}

}  // namespace

float AudioClipLibrary::ReadDuration(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::error_code error;
    const std::uintmax_t fileSize = std::filesystem::file_size(file, error);
    if (!in || error) throw std::runtime_error("cannot open " + file.string());
    const std::vector<unsigned char> magic = ReadAt(in, 0, 12);
    if (magic.size() >= 12 && std::memcmp(magic.data(), "RIFF", 4) == 0 && std::memcmp(magic.data() + 8, "WAVE", 4) == 0)
        return WaveDuration(in, fileSize);
    if (magic.size() >= 4 && std::memcmp(magic.data(), "OggS", 4) == 0) return OggVorbisDuration(in, fileSize);
    throw std::runtime_error(file.string() + " is neither a WAV nor an Ogg file");
}

AudioClip AudioClipLibrary::Get(std::string_view name) {
    if (auto found = known_.find(name); found != known_.end()) return found->second.clip;
    // Only the first request for a bad name throws; later ones get an empty clip without touching
    // the disk again.
    if (refused_.contains(name)) return {};
    if (std::string problem = AudioClip::CheckName(name); !problem.empty()) {
        refused_.emplace(name);
        throw std::runtime_error(problem);
    }
    std::filesystem::path file = folder_ / name;
    float duration = 0.0f;
    try {
        duration = ReadDuration(file);
    } catch (const std::exception& error) {
        refused_.emplace(name);
        throw std::runtime_error("audio clip \"" + std::string(name) + "\" cannot be read: " + error.what());
    }
    AudioClip clip(std::string(name), duration);
    // Stored only once the duration is known, so each entry has a file that could be read.
    known_.emplace(std::string(name), Known{clip, std::move(file)});
    return clip;
}

const std::filesystem::path& AudioClipLibrary::FileOf(const AudioClip& clip) const {
    // Looked up by name alone, so a clip that did not come from a successful Get is a caller's
    // mistake and throws a logic_error.
    const auto found = known_.find(clip.name());
    if (found == known_.end()) throw std::logic_error("audio clip \"" + clip.name() + "\" was never read");
    return found->second.file;
}

}  // namespace ashfront
