#pragma once

#include <span>

namespace ashfront {

// The last stage of the mix: every voice summed is first brought down by a fixed headroom, and
// whatever still reaches past the ceiling (a burst of gunfire over the music) is turned down as a
// whole, at once, then eased back over the release time. Nothing leaves it louder than the
// ceiling, so a busy fight never clips, and a quiet scene passes through at the headroom gain.
class MixLimiter {
public:
    struct Settings {
        int sampleRate = 44100;
        int channels = 2;
        float headroom = 0.6f;         // applied to the whole mix before the limit
        float ceiling = 0.95f;         // the loudest sample let through, of full scale
        float releaseSeconds = 0.15f;  // time for the gain to win back most of what it gave up
    };

    explicit MixLimiter(const Settings& settings);

    // Interleaved float samples, limited in place.
    void Process(std::span<float> samples);

    float gain() const { return gain_; }

private:
    int channels_;
    float headroom_;
    float ceiling_;
    float releasePerFrame_;
    float gain_ = 1.0f;
};

}  // namespace ashfront
