#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/sound/MixLimiter.h"

namespace ashfront {
namespace {

constexpr int kRate = 44100;

// Stereo frames of a sine at the given amplitude (beyond 1: several loud voices summed).
std::vector<float> Tone(float seconds, float amplitude) {
    std::vector<float> samples;
    for (int i = 0; i < static_cast<int>(seconds * kRate); ++i) {
        const float value = amplitude * static_cast<float>(std::sin(2.0 * M_PI * 220.0 * i / kRate));
        samples.push_back(value);
        samples.push_back(-value);
    }
    return samples;
}

float Peak(const std::vector<float>& samples, std::size_t from = 0) {
    float peak = 0.0f;
    for (std::size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

TEST(MixLimiterTest, ALoudMixStaysUnderTheCeilingAndAQuietOneKeepsItsShape) {
    MixLimiter limiter({kRate, 2, 0.6f, 0.95f, 0.15f});
    // Six full-scale shots at once, then a quiet passage.
    std::vector<float> loud = Tone(0.5f, 6.0f);
    limiter.Process(loud);
    EXPECT_LE(Peak(loud), 0.95f * (1.0f + 1e-6f));
    EXPECT_GT(Peak(loud), 0.9f) << "limited to the ceiling, not far below it";

    std::vector<float> quiet = Tone(2.0f, 0.5f);
    const std::vector<float> heard = [&] {
        std::vector<float> copy = quiet;
        limiter.Process(copy);
        return copy;
    }();
    // Once the release has run its course, only the headroom remains.
    const std::size_t settled = heard.size() * 9 / 10;
    for (std::size_t i = settled; i < heard.size(); i += 97) EXPECT_NEAR(heard[i], quiet[i] * 0.6f, 1e-3f);
}

TEST(MixLimiterTest, TheGainComesBackGraduallyAfterAPeak) {
    MixLimiter limiter({kRate, 2, 1.0f, 0.5f, 0.1f});
    std::vector<float> burst = Tone(0.05f, 2.0f);
    limiter.Process(burst);
    EXPECT_NEAR(limiter.gain(), 0.25f, 0.01f);
    std::vector<float> silence(static_cast<std::size_t>(kRate / 10) * 2, 0.0f);
    limiter.Process(silence);
    // One release time later about 63 % of what was given up is back: no jump, no lingering.
    EXPECT_NEAR(limiter.gain(), 1.0f - 0.75f * std::exp(-1.0f), 0.02f);
}

}  // namespace
}  // namespace ashfront
