#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/services/AudioClip.h"

namespace ashfront {

// The clips under assets/audio, read for their length at first use and kept. WAV (PCM) and
// Ogg Vorbis files are understood.
class AudioClipLibrary {
public:
    explicit AudioClipLibrary(std::filesystem::path audioFolder) : folder_(std::move(audioFolder)) {}

    // Throws std::runtime_error naming the clip when it is no clip name, or the file is missing
    // or unreadable; asked again for a clip it refused, it answers an empty clip at once, so a
    // sound that cannot be had is told once and costs nothing after.
    AudioClip Get(std::string_view name);
    // The file of a clip this library has read (through Get), kept so that playing it again and
    // again builds no path.
    const std::filesystem::path& FileOf(const AudioClip& clip) const;

    // The length in seconds of a WAV or Ogg Vorbis file; throws std::runtime_error when the
    // file is neither.
    static float ReadDuration(const std::filesystem::path& file);

private:
    struct Known {
        AudioClip clip;
        std::filesystem::path file;
    };

    std::filesystem::path folder_;
    std::map<std::string, Known, std::less<>> known_;
    std::set<std::string, std::less<>> refused_;
};

}  // namespace ashfront
