#pragma once

#include <filesystem>

namespace ashfront {

// Where the sound is heard. The sound system decides what plays and how loud; a device only
// follows, one voice per id.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    // volume is the audible level, 0..1, with fades and the global volume applied; pan -1 (left)
    // .. 1 (right) places the voice between the speakers for its whole length.
    virtual void Start(int id, const std::filesystem::path& file, bool loop, float volume, float pan) = 0;
    virtual void SetVolume(int id, float volume) = 0;
    virtual void Stop(int id) = 0;
};

}  // namespace ashfront
