#include "host/sound/MixLimiter.h"

#include <algorithm>
#include <cmath>

namespace ashfront {

MixLimiter::MixLimiter(const Settings& settings)
    : channels_(std::max(settings.channels, 1)),
      headroom_(settings.headroom),
      ceiling_(settings.ceiling),
      // A one-pole glide: after releaseSeconds about 63 % of the lost gain is back.
      releasePerFrame_(1.0f - std::exp(-1.0f / (std::max(settings.releaseSeconds, 1e-4f) * static_cast<float>(settings.sampleRate)))) {}

void MixLimiter::Process(std::span<float> samples) {
    const auto channels = static_cast<std::size_t>(channels_);
    for (std::size_t frame = 0; frame + channels <= samples.size(); frame += channels) {
        float peak = 0.0f;
        for (std::size_t c = 0; c < channels; ++c) peak = std::max(peak, std::abs(samples[frame + c]) * headroom_);
        // A frame that would pass the ceiling sets the gain at once; otherwise it glides back.
        const float wanted = peak > ceiling_ ? ceiling_ / peak : 1.0f;
        gain_ = wanted < gain_ ? wanted : gain_ + (wanted - gain_) * releasePerFrame_;
        const float scale = headroom_ * gain_;
        for (std::size_t c = 0; c < channels; ++c) samples[frame + c] *= scale;
    }
}

}  // namespace ashfront
