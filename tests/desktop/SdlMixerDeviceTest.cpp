#include <gtest/gtest.h>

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

// The disk driver writes what the device mixes, signed 16-bit samples, at the pace of a real
// sound card.
std::vector<std::int16_t> RecordedSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    return samples;
}

int Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
}

class SdlMixerDeviceTest : public ::testing::TestWithParam<float> {};

TEST_P(SdlMixerDeviceTest, TheDeviceIsHeardAtTheLevelTheSoundSystemSets) {
    const float musicVolume = GetParam();
    ScratchFolder folder("sdl-disk");
    std::filesystem::create_directories(folder.path());
    WriteTone(folder.path() / "tone.wav", 1.0f, 0.5f);
    const std::filesystem::path recording = folder.path() / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);

    {
        ShellService shell{{}};
        auto device = SdlMixerDevice::Open(shell);
        ASSERT_TRUE(device) << "the disk audio driver did not open";
        SoundSystem sound(folder.path(), shell, std::move(device));
        sound.SetGlobalVolume(SoundKind::Music, musicVolume);
        MusicOptions looping;
        looping.loop = true;
        ASSERT_NE(sound.PlayMusic(AudioClip("tone.wav"), looping), SoundService::kNoSound);
        // Half a second of 44.1 kHz stereo, or give up after ten.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::error_code error;
        while (std::filesystem::file_size(recording, error) < 44100 * 4 / 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");

    const int peak = Peak(RecordedSamples(recording));
    if (musicVolume == 0.0f) EXPECT_EQ(peak, 0);
    else EXPECT_GT(peak, static_cast<int>(32767 * 0.5f * musicVolume * 0.8f));
}

INSTANTIATE_TEST_SUITE_P(GlobalMusicVolume, SdlMixerDeviceTest, ::testing::Values(1.0f, 0.5f, 0.0f));

}  // namespace
}  // namespace ashfront
