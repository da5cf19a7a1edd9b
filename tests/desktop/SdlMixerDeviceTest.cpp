#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "host/ShellService.h"
#include "support/ScratchFolder.h"
#include "desktop/SdlMixerDevice.h"
#include "host/sound/SoundSystem.h"

namespace ashfront {
namespace {

using testing::ScratchFolder;

constexpr int kToneRate = 22050;

void WriteTone(const std::filesystem::path& file, float seconds, float amplitude) {
    const auto count = static_cast<std::uint32_t>(seconds * kToneRate);
    auto little = [](std::ofstream& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>(value >> (8 * i) & 0xff));
    };
    std::ofstream out(file, std::ios::binary);
    out << "RIFF";
    little(out, 36 + count * 2, 4);
    out << "WAVEfmt ";
    little(out, 16, 4);
    little(out, 1, 2);  // PCM
    little(out, 1, 2);  // mono
    little(out, kToneRate, 4);
    little(out, kToneRate * 2, 4);
    little(out, 2, 2);
    little(out, 16, 2);
    out << "data";
    little(out, count * 2, 4);
    for (std::uint32_t i = 0; i < count; ++i) {
        const double sample = amplitude * std::sin(2.0 * M_PI * 440.0 * i / kToneRate);
        little(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(sample * 32767))), 2);
    }
}

// The disk driver writes what the device mixes, 32-bit float samples, at the pace of a real
// sound card.
std::vector<float> RecordedSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float sample = 0.0f;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    return samples;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

// Records what the sound system plays on the disk driver while `play` runs.
template <class Play>
std::vector<float> Record(const std::filesystem::path& clips, const std::filesystem::path& recording, Play&& play) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    {
        ShellService shell{{}};
        auto device = SdlMixerDevice::Open(shell);
        EXPECT_TRUE(device) << "the disk audio driver did not open";
        if (device) {
            SoundSystem sound(clips, shell, std::move(device));
            play(sound);
        }
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    return RecordedSamples(recording);
}

class SdlMixerDeviceTest : public ::testing::TestWithParam<float> {};

TEST_P(SdlMixerDeviceTest, TheDeviceIsHeardAtTheLevelTheSoundSystemSets) {
    const float musicVolume = GetParam();
    ScratchFolder folder("sdl-disk");
    std::filesystem::create_directories(folder.path());
    WriteTone(folder.path() / "tone.wav", 1.0f, 0.5f);
    const std::vector<float> recorded = Record(folder.path(), folder.path() / "out.raw", [&](SoundSystem& sound) {
        sound.SetGlobalVolume(SoundKind::Music, musicVolume);
        MusicOptions looping;
        looping.loop = true;
        ASSERT_NE(sound.PlayMusic(AudioClip("tone.wav"), looping), SoundService::kNoSound);
        // Half a second of 44.1 kHz stereo, or give up after ten.
        const std::filesystem::path recording = folder.path() / "out.raw";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::error_code error;
        while (std::filesystem::file_size(recording, error) < 44100 * 8 / 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    });

    // The limiter's headroom is the one change of level between the system and the card.
    const float peak = Peak(recorded);
    if (musicVolume == 0.0f) EXPECT_EQ(peak, 0.0f);
    else EXPECT_GT(peak, 0.5f * musicVolume * 0.6f * 0.8f);
}

INSTANTIATE_TEST_SUITE_P(GlobalMusicVolume, SdlMixerDeviceTest, ::testing::Values(1.0f, 0.5f, 0.0f));

// Eight seconds of a level's fight in real time, with the game's own clips: the story music, the
// rifle in bursts, three enemies firing back and the player being hit. Summed as they stand they
// pass full scale many times a second; what reaches the card must not.
TEST(SdlMixerDeviceFightTest, AFightWithMusicNeverClips) {
    ScratchFolder folder("sdl-fight");
    std::filesystem::create_directories(folder.path());
    constexpr double kFightSeconds = 8.0;
    const std::vector<float> recorded = Record(ASHFRONT_SOURCE_ASSETS "/audio", folder.path() / "fight.raw", [](SoundSystem& sound) {
        MusicOptions music;
        music.volume = 0.4f;
        music.loop = true;
        ASSERT_NE(sound.PlayMusic(sound.LoadClip("music/story1.ogg"), music), SoundService::kNoSound);
        const AudioClip rifle = sound.LoadClip("sfx/gun-shot.wav");
        const AudioClip enemy = sound.LoadClip("sfx/enemy-shot.wav");
        const AudioClip hurt = sound.LoadClip("sfx/hit.wav");
        const auto start = std::chrono::steady_clock::now();
        auto last = start;
        double nextRifle = 0.0, nextEnemy = 0.05, nextHurt = 0.7;
        int enemyShots = 0;
        for (double now = 0.0; now < kFightSeconds;) {
            // Bursts of a second and a half, half a second apart, at the rifle's ten shots a second.
            if (now >= nextRifle) {
                if (std::fmod(now, 2.0) < 1.5) sound.PlaySound(rifle, {0.8f, false, std::nullopt});
                nextRifle += 0.1;
            }
            if (now >= nextEnemy) {
                sound.PlaySound(enemy, {0.6f, false, std::nullopt});
                nextEnemy += ++enemyShots % 3 == 0 ? 0.4 : 0.07;
            }
            if (now >= nextHurt) {
                sound.PlaySound(hurt, {0.7f, false, std::nullopt});
                nextHurt += 1.3;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            const auto frame = std::chrono::steady_clock::now();
            sound.Advance(std::chrono::duration<float>(frame - last).count());
            last = frame;
            now = std::chrono::duration<double>(frame - start).count();
        }
    });

    ASSERT_GT(recorded.size(), static_cast<std::size_t>(44100 * 2 * kFightSeconds / 2)) << "the fight was not recorded";
    const auto clipped = std::count_if(recorded.begin(), recorded.end(), [](float sample) { return std::abs(sample) >= 1.0f; });
    EXPECT_EQ(clipped, 0) << "of " << recorded.size() << " samples";
    EXPECT_GT(Peak(recorded), 0.5f) << "the limiter keeps the fight loud";
}

}  // namespace
}  // namespace ashfront
