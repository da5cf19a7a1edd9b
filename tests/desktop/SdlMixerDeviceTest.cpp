#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "host/ShellService.h"
#include "support/ScratchFolder.h"
#include "support/TestHost.h"
#include "desktop/SdlMixerDevice.h"
#include "host/sound/SoundSystem.h"

namespace ashfront {
namespace {

using testing::ScratchFolder;
using testing::TestHost;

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

// Waits until the disk driver has written `seconds` of 44.1 kHz stereo, or ten seconds have passed.
void AwaitRecording(const std::filesystem::path& recording, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const auto bytes = static_cast<std::uintmax_t>(seconds * 44100 * 8);
    std::error_code error;
    while (std::filesystem::file_size(recording, error) < bytes && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count; GCC ships the runtime without its interface headers.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

// The heap in use, small blocks and mapped ones alike. Under AddressSanitizer the C library's
// allocator is not the one in use, so ask the sanitizer's.
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

// A 0.5 tone as music: a WAV one, played from a decoded chunk, and an Ogg Vorbis one, streamed.
class SdlMixerDeviceTest : public ::testing::TestWithParam<std::tuple<std::string, float>> {};

TEST_P(SdlMixerDeviceTest, TheDeviceIsHeardAtTheLevelTheSoundSystemSets) {
    const auto [clip, musicVolume] = GetParam();
    ScratchFolder folder("sdl-disk");
    std::filesystem::create_directories(folder.path());
    WriteTone(folder.path() / "tone.wav", 1.0f, 0.5f);
    std::filesystem::copy_file(TestHost::Fixture("music") / "tone.ogg", folder.path() / "tone.ogg");
    const std::filesystem::path recording = folder.path() / "out.raw";
    const std::vector<float> recorded = Record(folder.path(), recording, [&](SoundSystem& sound) {
        sound.SetGlobalVolume(SoundKind::Music, musicVolume);
        MusicOptions looping;
        looping.loop = true;
        ASSERT_NE(sound.PlayMusic(AudioClip(clip), looping), SoundService::kNoSound);
        AwaitRecording(recording, 0.5);
    });

    // The limiter's headroom is the one change of level between the system and the card.
    const float peak = Peak(recorded);
    if (musicVolume == 0.0f) EXPECT_EQ(peak, 0.0f);
    else EXPECT_NEAR(peak, 0.5f * musicVolume * 0.6f, 0.5f * musicVolume * 0.6f * 0.2f);
}

INSTANTIATE_TEST_SUITE_P(GlobalMusicVolume, SdlMixerDeviceTest,
                         ::testing::Combine(::testing::Values(std::string("tone.wav"), std::string("tone.ogg")), ::testing::Values(1.0f, 0.5f, 0.0f)),
                         [](const auto& info) {
                             const std::string& clip = std::get<0>(info.param);
                             const int percent = static_cast<int>(std::lround(std::get<1>(info.param) * 100));
                             return clip.substr(clip.size() - 3) + "At" + std::to_string(percent);
                         });

// A minute of the game's music decoded whole would be some 23 MB at the card's rate; played
// through the device it must cost next to nothing, and still be heard.
TEST(SdlMixerDeviceStreamTest, MusicIsDecodedAsItPlaysNotWhole) {
    ScratchFolder folder("sdl-stream");
    std::filesystem::create_directories(folder.path());
    const std::filesystem::path recording = folder.path() / "music.raw";
    std::size_t grown = 0;
    const std::vector<float> recorded = Record(ASHFRONT_SOURCE_ASSETS "/audio", recording, [&](SoundSystem& sound) {
        const AudioClip music = sound.LoadClip("music/story1.ogg");
        ASSERT_GT(music.duration(), 60.0f);
        const std::size_t before = HeapInUse();
        MusicOptions looping;
        looping.loop = true;
        ASSERT_NE(sound.PlayMusic(music, looping), SoundService::kNoSound);
        AwaitRecording(recording, 1.0);
        grown = HeapInUse() - std::min(HeapInUse(), before);
    });

    EXPECT_LT(grown, 2u << 20) << "bytes taken while the music played";
    EXPECT_GT(Peak(recorded), 0.1f) << "the music was not heard";
}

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
        const AudioClip rifle = sound.LoadClip("sfx/shot-rifle.wav");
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
