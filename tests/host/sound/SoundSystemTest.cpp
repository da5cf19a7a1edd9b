/*
 * Checks how clip files are found and measured, and how the sound system turns plays, fades,
 * volumes, silencing and muffling into what is heard. A play call returns an id, and the tests
 * follow that id: Entry is empty once the sound has ended, and AudibleVolume gives its level after
 * fades and global volumes. Time moves when a test calls Advance, so the fades and ends below come
 * at known moments. The fixture tests run on a silent device and read the system's own state. The
 * device tests hand it a recording device and compare the exact list of calls, order included.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/ShellService.h"
#include "host/sound/AudioClipLibrary.h"
#include "host/sound/SilentSoundDevice.h"
#include "support/ScratchFolder.h"
#include "host/sound/SoundSystem.h"
#include "support/TestHost.h"

namespace ashfront {
namespace {

using testing::ScratchFolder;
using testing::TestHost;

std::filesystem::path FixtureAudio() { return TestHost::Fixture("audio-ads") / "audio"; }

// Looping music, with one setting changed from the defaults.
MusicOptions Looping() {
    MusicOptions options;
    options.loop = true;
    return options;
}
// Field is deduced from both arguments, so the value must have the member's exact type: 5.0f for a
// float member, since 5 would not compile.
template <class Field>
MusicOptions Looping(Field MusicOptions::*field, Field value) {
    MusicOptions options = Looping();
    options.*field = value;
    return options;
}

// Writes the two pages of an Ogg Vorbis stream that its length depends on: the identification
// header with the sample rate, and a last page with the granule position.
void WriteOggSkeleton(const std::filesystem::path& file, std::uint32_t sampleRate, std::uint64_t samples) {
    std::string bytes;
    // Appends one page holding one packet. The packet must stay under 255 bytes, because a single
    // length byte describes it; the two written here have 30 and 20.
    auto page = [&](std::uint64_t granule, const std::string& packet) {
        bytes += "OggS";
        // Zero bytes are added as characters or by count, since a string literal appended here
        // would end at its first zero.
        bytes += '\0';  // version
        bytes += '\0';  // flags
        // Lowest byte first, as Ogg stores its numbers: a granule of 258 is written as 2, 1 and
        // six zeros.
        for (int i = 0; i < 8; ++i) bytes += static_cast<char>(granule >> (8 * i) & 0xff);
        bytes += std::string(12, '\0');  // serial, sequence, checksum
        // One segment in the page, whose length is the next byte.
        bytes += '\1';
        bytes += static_cast<char>(packet.size());
        bytes += packet;
    };
    std::string identification = "\1vorbis";
    identification += std::string(4, '\0');  // version
    identification += '\1';                  // channels
    // Lowest byte first again: 44100 is 0xAC44, so the bytes are 44, AC, 00, 00 in hex.
    for (int i = 0; i < 4; ++i) identification += static_cast<char>(sampleRate >> (8 * i) & 0xff);
    // Fills the header up to its full 30 bytes: 7 + 4 + 1 + 4 + 14.
    identification += std::string(14, '\0');
    page(0, identification);
    // The packet's content is filler; what counts is the granule position, which on the last page
    // is the stream's total of samples per channel.
    page(samples, std::string(20, 'x'));
    // The unnamed stream closes at the end of this statement, so the file is complete before a
    // test reads it.
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(AudioClipLibraryTest, ReadsTheLengthOfWaveAndOggFiles) {
    AudioClipLibrary fixtures(FixtureAudio());
    EXPECT_FLOAT_EQ(fixtures.Get("click.wav").duration(), 0.25f);
    EXPECT_FLOAT_EQ(fixtures.Get("menu.wav").duration(), 3.0f);

    ScratchFolder folder("ogg");
    // The folder must exist first, since opening an output stream creates a file but no
    // directories.
    std::filesystem::create_directories(folder.path());
    // 44100 * 7 / 2 is 154350 samples, which at 44100 a second last 3.5 s.
    WriteOggSkeleton(folder.path() / "theme.ogg", 44100, 44100 * 7 / 2);
    EXPECT_FLOAT_EQ(AudioClipLibrary(folder.path()).Get("theme.ogg").duration(), 3.5f);

    // A WAV file cut short plays what it holds, whatever its data chunk claims.
    const auto whole = std::filesystem::file_size(FixtureAudio() / "click.wav");
    std::filesystem::copy_file(FixtureAudio() / "click.wav", folder.path() / "cut.wav");
    // Keeps the 44 bytes of header and half of the sound data, so the 0.25 s clip has 0.125 s left
    // while its header still states the full size.
    std::filesystem::resize_file(folder.path() / "cut.wav", whole - (whole - 44) / 2);
    EXPECT_NEAR(AudioClipLibrary(folder.path()).Get("cut.wav").duration(), 0.125f, 0.001f);
}

TEST(AudioClipLibraryTest, RefusesWhatIsNoClipOfTheGame) {
    AudioClipLibrary library(FixtureAudio());
    // In turn: no name, a path that climbs out of the folder, an absolute path, another file type,
    // and a well-formed name with no file. The second would lead back to the real click.wav, so it
    // is the form of the name that gets it refused.
    for (const char* name : {"", "../audio/click.wav", "/etc/passwd.wav", "click.mp3", "missing.wav"}) {
        EXPECT_THROW(library.Get(name), std::runtime_error) << name;
        // Refused once, a clip is refused at once after: an empty clip, nothing read or thrown.
        EXPECT_TRUE(library.Get(name).empty()) << name;
    }
}

// A device that writes down what it is told.
class RecordingDevice final : public SoundDevice {
public:
    // The list belongs to the test, because the device itself is moved into the sound system and
    // out of reach. It must outlive the device, so the tests declare it before the system.
    std::vector<std::string>& calls;
    explicit RecordingDevice(std::vector<std::string>& calls) : calls(calls) {}

    void Start(int id, const std::filesystem::path& file, bool loop, float volume, float pan) override {
        // Volumes and pans come out with six decimals, as in 0.500000, and the expected strings
        // must match that. A pan of zero is left out of the line.
        calls.push_back("start " + std::to_string(id) + " " + file.filename().string() + (loop ? " loop " : " once ") +
                        std::to_string(volume) + (pan != 0.0f ? " pan " + std::to_string(pan) : ""));
    }
    void SetVolume(int id, float volume) override { calls.push_back("volume " + std::to_string(id) + " " + std::to_string(volume)); }
    void Stop(int id) override { calls.push_back("stop " + std::to_string(id)); }
};

class SoundSystemTest : public ::testing::Test {
protected:
    // Moves time on in frames of 1/60 s, as the host does.
    void Play(float seconds) {
        // The last frame is cut to what remains, so the frames add up to the time asked for: 0.55
        // s is 33 frames. The small threshold keeps a rounding remainder from adding another
        // frame.
        for (float left = seconds; left > 1e-6f; left -= 1.0f / 60.0f) sound.Advance(std::min(left, 1.0f / 60.0f));
    }
    static AudioClip Clip(const char* name) { return AudioClip(name); }

    // Declared before the sound system, which is built from it: members are constructed in order
    // of declaration and destroyed in reverse.
    ShellService shell{{}};
    SoundSystem sound{FixtureAudio(), shell, std::make_unique<SilentSoundDevice>()};
};

TEST_F(SoundSystemTest, StartingMusicFadesOutTheMusicPlayingOverTheNewTracksTime) {
    MusicOptions first;
    first.loop = true;
    first.fadeOutSeconds = 5.0f;  // its own, which a new track's start does not use
    const int old = sound.PlayMusic(Clip("story0.wav"), first);
    MusicOptions second;
    second.volume = 0.8f;
    second.loop = true;
    second.fadeInSeconds = 2.0f;
    second.currentMusicFadeOutSeconds = 1.0f;
    const int now = sound.PlayMusic(Clip("story1.wav"), second);

    // The old track is marked as stopping within the call that starts the new one, before any time
    // passes.
    ASSERT_TRUE(sound.Entry(old)->stopping);
    Play(0.5f);
    // Half of the one-second fade-out has passed. The new track is a quarter into its two-second
    // fade-in, so it is heard at 0.8 * 0.25 = 0.2.
    EXPECT_NEAR(sound.Entry(old)->fadeLevel, 0.5f, 1e-3f);
    EXPECT_NEAR(sound.AudibleVolume(now), 0.8f * 0.25f, 1e-3f);
    // Brings the total to 1.05 s, just past the end of the fade-out, when the entry is dropped.
    Play(0.55f);
    EXPECT_FALSE(sound.Entry(old));
    Play(1.0f);
    EXPECT_NEAR(sound.AudibleVolume(now), 0.8f, 1e-6f);
}

TEST_F(SoundSystemTest, StopAllMusicFadesEachTrackOverItsOwnTime) {
    const int slow = sound.PlayMusic(Clip("story0.wav"), Looping(&MusicOptions::fadeOutSeconds, 2.0f));
    const int click = sound.PlayUISound(Clip("click.wav"));
    sound.StopAllMusic();
    // Stopping the music leaves UI sounds at their level.
    EXPECT_FLOAT_EQ(sound.AudibleVolume(click), 1.0f);
    Play(1.0f);
    EXPECT_NEAR(sound.Entry(slow)->fadeLevel, 0.5f, 1e-3f);
    // 2.05 s in all, just past this track's own two seconds.
    Play(1.05f);
    EXPECT_FALSE(sound.Entry(slow));

    // With the default fade-out the track is gone as soon as the call returns, with no frame in
    // between.
    const int abrupt = sound.PlayMusic(Clip("story1.wav"), Looping());
    sound.StopAllMusic();
    EXPECT_FALSE(sound.Entry(abrupt));
}

TEST_F(SoundSystemTest, GlobalVolumesScaleOnlyTheirOwnKindAndStayWithinRange) {
    const int music = sound.PlayMusic(Clip("menu.wav"), Looping(&MusicOptions::volume, 0.6f));
    const int click = sound.PlayUISound(Clip("click.wav"), 0.5f);
    const int shot = sound.PlaySound(Clip("click.wav"), SoundOptions{});

    sound.SetGlobalVolume(SoundKind::Music, 0.5f);
    // Values out of range are held to 0..1: 7 becomes 1, so the click stays at 0.5, and -1 becomes
    // 0, which mutes the shot. The music is heard at 0.6 * 0.5 = 0.3.
    sound.SetGlobalVolume(SoundKind::UISound, 7.0f);
    sound.SetGlobalVolume(SoundKind::Sound, -1.0f);
    EXPECT_FLOAT_EQ(sound.AudibleVolume(music), 0.3f);
    EXPECT_FLOAT_EQ(sound.AudibleVolume(click), 0.5f);
    EXPECT_FLOAT_EQ(sound.AudibleVolume(shot), 0.0f);
    EXPECT_FLOAT_EQ(sound.globalVolume(SoundKind::UISound), 1.0f);
    EXPECT_FLOAT_EQ(sound.Entry(music)->volume, 0.6f);  // its own volume is untouched
}

TEST_F(SoundSystemTest, ClipsThatDoNotLoopEndAfterTheirLength) {
    const int click = sound.PlayUISound(Clip("click.wav"));
    const int music = sound.PlayMusic(Clip("menu.wav"), Looping());
    // The click lasts 0.25 s, so it is still there at 0.2 s and gone at 0.3 s.
    Play(0.2f);
    EXPECT_TRUE(sound.Entry(click));
    Play(0.1f);
    EXPECT_FALSE(sound.Entry(click));
    Play(4.0f);  // past the 3 s clip
    EXPECT_TRUE(sound.Entry(music));
}

TEST_F(SoundSystemTest, SceneLoadDropsMusicThatDoesNotPersistAndEverySound) {
    const int kept = sound.PlayMusic(Clip("menu.wav"), Looping(&MusicOptions::persist, true));
    // Starting this track fades the first one out. Five seconds of fade keep the first alive until
    // the scene load, so the checks below tell the two apart by persistence alone.
    const int dropped = sound.PlayMusic(Clip("story0.wav"), Looping(&MusicOptions::currentMusicFadeOutSeconds, 5.0f));
    const int click = sound.PlayUISound(Clip("click.wav"));
    const int shot = sound.PlaySound(Clip("click.wav"), {});

    sound.OnSceneLoaded();
    EXPECT_TRUE(sound.Entry(kept));
    EXPECT_FALSE(sound.Entry(dropped));
    // A UI sound outlasts the scene load; a sound started with PlaySound does not.
    EXPECT_TRUE(sound.Entry(click));
    EXPECT_FALSE(sound.Entry(shot));
}

TEST_F(SoundSystemTest, ClipsThatCannotPlayAreLoggedAndGetNoId) {
    EXPECT_EQ(sound.PlayUISound(Clip("missing.wav")), SoundService::kNoSound);
    EXPECT_EQ(sound.PlayMusic(AudioClip(), {}), SoundService::kNoSound);
    // A click that could not play is not counted.
    EXPECT_EQ(sound.clicks(), 0);
    EXPECT_TRUE(sound.Playing().empty());
    // Taking the lines also empties the log, so the check at the end sees only what the repeated
    // play adds.
    const auto lines = shell.TakeLogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].text.find("missing.wav"), std::string::npos);
    // Told once: a gun that fires the missing clip again and again fills no log.
    EXPECT_EQ(sound.PlayUISound(Clip("missing.wav")), SoundService::kNoSound);
    EXPECT_TRUE(shell.TakeLogLines().empty());
}

TEST(SoundSystemDeviceTest, AnAdvertSilencesWhatPlaysAndItIsHeardAgainWhereItGotTo) {
    std::vector<std::string> calls;
    ShellService shell{{}};
    SoundSystem sound(FixtureAudio(), shell, std::make_unique<RecordingDevice>(calls));
    const int music = sound.PlayMusic(AudioClip("menu.wav"), Looping(&MusicOptions::volume, 0.8f));
    // Drops the music's own start, so the expected list begins with the silencing.
    calls.clear();

    sound.SetSilenced(true);
    // A sound begun while silenced still starts on the device, at volume zero, and gets its level
    // when the silence ends.
    const int shot = sound.PlaySound(AudioClip("click.wav"), SoundOptions{});
    sound.Advance(0.02f);
    // Silencing twice makes no further device calls, and neither does the frame before it: the
    // expected list would show them.
    sound.SetSilenced(true);
    sound.SetSilenced(false);
    const std::vector<std::string> expected = {
        "volume " + std::to_string(music) + " 0.000000",
        "start " + std::to_string(shot) + " click.wav once 0.000000",
        "volume " + std::to_string(music) + " 0.800000",
        "volume " + std::to_string(shot) + " 1.000000",
    };
    EXPECT_EQ(calls, expected);
    EXPECT_FLOAT_EQ(sound.AudibleVolume(music), 0.8f);
}

TEST(SoundSystemDeviceTest, TheDeviceFollowsStartsLevelsAndEnds) {
    std::vector<std::string> calls;
    ShellService shell{{}};
    SoundSystem sound(FixtureAudio(), shell, std::make_unique<RecordingDevice>(calls));

    const int click = sound.PlayUISound(AudioClip("click.wav"), 0.5f);
    const int music = sound.PlayMusic(AudioClip("menu.wav"), Looping(&MusicOptions::fadeInSeconds, 1.0f));
    sound.SetGlobalVolume(SoundKind::UISound, 0.5f);
    // A tenth of the one-second fade-in puts the music at 0.1. The click is at 0.5 * 0.5 = 0.25
    // and, at 0.25 s long, still playing when it is stopped.
    sound.Advance(0.1f);
    sound.StopAllUISounds();
    const std::vector<std::string> expected = {
        "start " + std::to_string(click) + " click.wav once 0.500000",
        "start " + std::to_string(music) + " menu.wav loop 0.000000",  // silent where its fade-in begins
        "volume " + std::to_string(click) + " 0.250000",
        "volume " + std::to_string(music) + " 0.100000",
        "stop " + std::to_string(click),
    };
    EXPECT_EQ(calls, expected);
}

// A placed sound keeps its pan on the device; muffling turns the sounds down, never the music or
// the UI, and a new scene hears clearly again.
TEST(SoundSystemDeviceTest, SoundsArePannedAndMuffledAndMusicAndClicksStayClear) {
    std::vector<std::string> calls;
    ShellService shell{{}};
    SoundSystem sound(FixtureAudio(), shell, std::make_unique<RecordingDevice>(calls));

    const int music = sound.PlayMusic(AudioClip("menu.wav"), Looping());
    // The pan of -3 is limited to -1, both in the call to the device and in the entry.
    const int shot = sound.PlaySound(AudioClip("click.wav"), {1.0f, true, Vector3{4.0f, 0.0f, 0.0f}, -3.0f});
    EXPECT_EQ(calls.back(), "start " + std::to_string(shot) + " click.wav loop 1.000000 pan -1.000000");
    EXPECT_FLOAT_EQ(sound.Entry(shot)->pan, -1.0f);

    sound.SetMuffle(0.5f);
    // Started after the muffling is set, to show that a new UI sound escapes it as well.
    const int click = sound.PlayUISound(AudioClip("click.wav"), 1.0f);
    EXPECT_FLOAT_EQ(sound.AudibleVolume(shot), 1.0f - SoundSystem::kMuffleDip * 0.5f);
    EXPECT_FLOAT_EQ(sound.AudibleVolume(music), 1.0f);
    EXPECT_FLOAT_EQ(sound.AudibleVolume(click), 1.0f);
    // Muffling is held to at most 1, and loading a scene sets it back to 0.
    sound.SetMuffle(7.0f);
    EXPECT_FLOAT_EQ(sound.muffle(), 1.0f);
    sound.OnSceneLoaded();
    EXPECT_FLOAT_EQ(sound.muffle(), 0.0f);
}

}  // namespace
}  // namespace ashfront
