#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "desktop/OggMusicStream.h"
#include "support/ScratchFolder.h"
#include "support/TestHost.h"

namespace ashfront {
namespace {

using testing::ScratchFolder;
using testing::TestHost;

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr std::size_t kBlockFrames = 1024;  // what the mixer asks for at a time

// One second of a 0.5 sine, 22050 Hz stereo: the game's music format at a tone's length.
std::filesystem::path Tone() { return TestHost::Fixture("music") / "tone.ogg"; }

// Plays `seconds` of the stream at `gain` into a mix that already holds `floor`, block by block
// as the mixer does, and answers the mix.
std::vector<float> Play(OggMusicStream& stream, double seconds, float gain = 1.0f, float floor = 0.0f) {
    const auto blocks = static_cast<std::size_t>(std::ceil(seconds * kRate / kBlockFrames));
    std::vector<float> mix(blocks * kBlockFrames * kChannels, floor);
    for (std::size_t block = 0; block < blocks; ++block)
        stream.MixInto(std::span<float>(mix).subspan(block * kBlockFrames * kChannels, kBlockFrames * kChannels), gain);
    return mix;
}

// Seconds into the mix of the last sample that differs from `floor`.
double LastSound(const std::vector<float>& mix, float floor = 0.0f) {
    for (std::size_t i = mix.size(); i-- > 0;)
        if (std::abs(mix[i] - floor) > 1e-4f) return static_cast<double>(i / kChannels) / kRate;
    return 0.0;
}

float Peak(const std::vector<float>& mix, std::size_t from, std::size_t to, float floor = 0.0f) {
    float peak = 0.0f;
    for (std::size_t i = from; i < to && i < mix.size(); ++i) peak = std::max(peak, std::abs(mix[i] - floor));
    return peak;
}

TEST(OggMusicStreamTest, ATrackThatDoesNotLoopPlaysOnceAtTheMixersRateThenAddsNothing) {
    OggMusicStream stream(Tone(), false, {kRate, kChannels});
    const std::vector<float> mix = Play(stream, 2.5, 0.5f, 0.25f);
    // Resampled from 22050 Hz, the one second still lasts one second.
    EXPECT_NEAR(LastSound(mix, 0.25f), 1.0, 0.01);
    // Added to what the mix held, at the gain asked for.
    EXPECT_NEAR(Peak(mix, 0, kRate * kChannels, 0.25f), 0.25f, 0.02f);
    EXPECT_EQ(mix.back(), 0.25f);
}

TEST(OggMusicStreamTest, ALoopingTrackGoesOnPastItsEndWithoutAGap) {
    OggMusicStream stream(Tone(), true, {kRate, kChannels});
    const std::vector<float> mix = Play(stream, 3.2);
    EXPECT_GT(LastSound(mix), 3.1);
    // Every tenth of a second of the three loops holds the tone at its level.
    for (std::size_t tenth = 0; tenth < 31; ++tenth) {
        const std::size_t from = tenth * kRate / 10 * kChannels;
        EXPECT_GT(Peak(mix, from, from + kRate / 10 * kChannels), 0.4f) << "at " << tenth / 10.0 << " s";
    }
}

TEST(OggMusicStreamTest, AChangeOfGainIsSpreadOverTheBlock) {
    OggMusicStream stream(Tone(), true, {kRate, kChannels});
    Play(stream, 0.1, 0.0f);
    const std::vector<float> block = Play(stream, 1.0 * kBlockFrames / kRate, 1.0f);
    // Rising from silence: the first few samples are near it, the last ones at full level.
    EXPECT_LT(Peak(block, 0, 16), 0.01f);
    EXPECT_GT(Peak(block, block.size() - 200, block.size()), 0.4f);
}

TEST(OggMusicStreamTest, AFileThatIsNoOggVorbisIsRefusedWithItsName) {
    ScratchFolder folder("ogg-stream");
    std::filesystem::create_directories(folder.path());
    std::ofstream(folder.path() / "noise.ogg") << "not a Vorbis stream";
    for (const std::filesystem::path& file : {folder.path() / "noise.ogg", folder.path() / "missing.ogg"}) {
        try {
            OggMusicStream stream(file, true, {kRate, kChannels});
            ADD_FAILURE() << file << " was opened";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace ashfront
