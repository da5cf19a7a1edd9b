#pragma once

#include "host/sound/SoundDevice.h"

namespace ashfront {

// The device of a run with no sound card: headless, or none could be opened. It hears nothing;
// the sound system keeps the very same state either way.
class SilentSoundDevice final : public SoundDevice {
public:
    void Start(int, const std::filesystem::path&, bool, float, float) override {}
    void SetVolume(int, float) override {}
    void Stop(int) override {}
};

}  // namespace ashfront
