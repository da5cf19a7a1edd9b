#pragma once

#include "host/sound/SoundDevice.h"

namespace ashfront {

// The sound heard through the page's Web Audio: one source and gain per voice (the gains of
// ended voices kept for the next ones), the clips decoded by the browser from the downloaded
// assets. Browsers hold a page's audio until the player first touches it; the page resumes it
// on the first tap, key or click.
class WebAudioDevice final : public SoundDevice {
public:
    WebAudioDevice();
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    void Start(int id, const std::filesystem::path& file, bool loop, float volume, float pan) override;
    void SetVolume(int id, float volume) override;
    void Stop(int id) override;
};

}  // namespace ashfront
