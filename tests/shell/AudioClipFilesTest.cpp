/*
 * Boots a small scene holding the audio component in a test host, calls its play, pause and resume
 * methods, and checks the outcome in the sound system's list of playing entries and its per-kind
 * volumes. The component is reached through its static instance, so a scene holding it must be
 * loaded before a test touches it. Time passes only when a test steps frames, which is how fades
 * and scene changes are carried through. The last test swaps the fixture for a default host and
 * checks the clips named by the first scene.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "progress/StaticKey.h"
#include "shell/AudioClipFiles.h"
#include "support/TestHost.h"

namespace ashfront {
namespace {

using testing::TestHost;

// "menu.wav 0.6 loop persist", for every music track not fading out.
std::vector<std::string> MusicHeard(SoundSystem& sound) {
    // Entries that are fading out are skipped, so a replaced track drops out of the result as soon
    // as its stop begins, without waiting for the fade to end.
    std::vector<std::string> heard;
    for (const SoundEntry& entry : sound.Playing()) {
        if (entry.kind != SoundKind::Music || entry.stopping) continue;
        std::string volume = std::to_string(entry.volume);
        // Trailing zeros go first, then a bare point: 0.6 prints as "0.600000" and becomes "0.6",
        // while 0 goes from "0.000000" through "0." to "0". The point stops the erase, so
        // whole-number digits are never lost.
        volume.erase(volume.find_last_not_of('0') + 1);
        if (volume.back() == '.') volume.pop_back();
        heard.push_back(entry.clip.name() + " " + volume + (entry.loop ? " loop" : "") + (entry.persist ? " persist" : ""));
    }
    return heard;
}

// Each test gets a new host and calls Boot itself, which leaves room to set preferences or volumes
// before the component's first frame reads them.
class AudioClipFilesTest : public ::testing::Test {
protected:
    static TestHost::Options Fixture() { return TestHost::OverFixture("audio-ads"); }
    // The music holder's scene, through its first frame.
    void Boot() {
        game.Load("Music");
        game.Step();
    }
    AudioClipFiles& audio() { return *AudioClipFiles::instance; }
    SoundSystem& sound() { return game.host().soundSystem(); }
    // Converts to frames at 60 a second; adding a half rounds to the nearest, so 1.1 s gives 66
    // frames even if the float product lands just under.
    void Seconds(float seconds) { game.Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    TestHost game{Fixture()};
};

TEST_F(AudioClipFilesTest, FirstFrameRegistersEveryClipSilentlyAndLeavesTheLastStoryTrack) {
    Boot();
    ASSERT_TRUE(audio().uiButtonSoundFileAudio);
    EXPECT_EQ(audio().uiButtonSoundFileAudio->clip.name(), "click.wav");
    EXPECT_EQ(audio().uiButtonSoundFileAudio->volume, 0.0f);
    ASSERT_TRUE(audio().bankgroundMusicFileAudio);
    EXPECT_TRUE(audio().bankgroundMusicFileAudio->persist);
    ASSERT_EQ(audio().storyMusicFileAudio.size(), 3u);
    for (std::size_t story = 0; story < 3; ++story) {
        ASSERT_TRUE(audio().storyMusicFileAudio[story]);
        EXPECT_EQ(audio().storyMusicFileAudio[story]->clip.name(), "story" + std::to_string(story) + ".wav");
        EXPECT_EQ(audio().storyMusicFileId[story], audio().storyMusicFileAudio[story]->id);
        EXPECT_FALSE(audio().storyMusicFileAudio[story]->persist);
    }

    Seconds(1.1f);  // the fades of the replaced tracks are over
    // Counts entries of all kinds, fading ones included, so a size of one also shows that the
    // silent click and the menu track have gone.
    ASSERT_EQ(sound().Playing().size(), 1u);
    EXPECT_EQ(MusicHeard(sound()), std::vector<std::string>{"story2.wav 0 loop"});
}

TEST_F(AudioClipFilesTest, MenuMusicPlaysOnThroughSceneLoadsAndStoryMusicEndsWithItsScene) {
    Boot();
    audio().PlayBackgroundMusic();
    Seconds(1.1f);
    EXPECT_EQ(MusicHeard(sound()), std::vector<std::string>{"menu.wav 0.6 loop persist"});
    game.Load("Next");
    game.Step();
    EXPECT_EQ(MusicHeard(sound()), std::vector<std::string>{"menu.wav 0.6 loop persist"});

    audio().PlayStoryMusic(1);
    // No frame has run since the call, so the menu track may still be fading; it is left out
    // because it is marked as stopping.
    EXPECT_EQ(MusicHeard(sound()), std::vector<std::string>{"story1.wav 0.4 loop"});
    EXPECT_EQ(audio().storyMusicFileId[1], sound().Playing().back().id);
    game.Load("Next");
    game.Step();
    EXPECT_TRUE(MusicHeard(sound()).empty());

    // Back in the menu after a level, the menu music starts again.
    audio().PlayBackgroundMusic();
    EXPECT_EQ(MusicHeard(sound()), std::vector<std::string>{"menu.wav 0.6 loop persist"});
}

TEST_F(AudioClipFilesTest, PauseSilencesTheMusicAndResumeBringsBackTheSavedSetting) {
    struct Case {
        std::optional<float> saved;
        float resumed;
    };
    for (const Case& c : {Case{std::nullopt, 1.0f}, Case{0.0f, 0.0f}, Case{1.0f, 1.0f}}) {
        // Each case needs its own host, since preferences and volumes would carry over. The
        // fixture's own game loads nothing here, so the static instance belongs to this run.
        TestHost run(Fixture());
        if (c.saved) run.prefs().SetFloat(StaticKey::GlobalMusicVolume, *c.saved);
        run.Load("Music");
        run.Step();
        AudioClipFiles::instance->PlayStoryMusic(0);
        SoundSystem& sound = run.host().soundSystem();

        AudioClipFiles::instance->PauseAllMusic();
        // Pausing works on the volume of the whole music kind, not on the track, whose own volume
        // still reads 0.4 after resuming.
        EXPECT_EQ(sound.globalVolume(SoundKind::Music), 0.0f);
        run.Step(30);
        AudioClipFiles::instance->ResumeAllMusic();
        EXPECT_EQ(sound.globalVolume(SoundKind::Music), c.resumed);
        // The track ran on silently and was never restarted.
        EXPECT_EQ(MusicHeard(sound), std::vector<std::string>{"story0.wav 0.4 loop"});
        EXPECT_EQ(run.prefs().HasKey(StaticKey::GlobalMusicVolume), c.saved.has_value());  // nothing was saved
    }
}

TEST_F(AudioClipFilesTest, FirstFrameAppliesTheSavedVolumesOrFullVolume) {
    game.prefs().SetFloat(StaticKey::GlobalSoundsVolume, 0.0f);
    game.prefs().SetFloat(StaticKey::GlobalMusicVolume, 0.0f);
    // Starting from 0.3 makes the later check for 1 meaningful: the first frame must have written
    // the volume, not merely left a default alone.
    sound().SetGlobalVolume(SoundKind::UISound, 0.3f);  // a device with no saved UI setting plays at 1
    Boot();
    EXPECT_EQ(sound().globalVolume(SoundKind::Sound), 0.0f);
    EXPECT_EQ(sound().globalVolume(SoundKind::UISound), 1.0f);
    EXPECT_EQ(sound().globalVolume(SoundKind::Music), 0.0f);
}

TEST_F(AudioClipFilesTest, AClickCutsTheClickStillPlaying) {
    Boot();
    // Taken after booting, so that whatever the silent registration added to the count does not
    // matter.
    const auto clicksBefore = sound().clicks();
    audio().PlayUIButtonSound();
    const int first = audio().uiButtonSoundFileId;
    game.Step(5);  // well inside the 0.25 s click
    audio().PlayUIButtonSound();

    std::vector<int> clicks;
    for (const SoundEntry& entry : sound().Playing())
        if (entry.kind == SoundKind::UISound) clicks.push_back(entry.id);
    // Stopping entries are not filtered out here, and no frame has run since the second click, so
    // the first must leave the list at once, without a fade.
    EXPECT_EQ(clicks, std::vector<int>{audio().uiButtonSoundFileId});
    EXPECT_NE(audio().uiButtonSoundFileId, first);
    EXPECT_EQ(sound().Entry(audio().uiButtonSoundFileId)->volume, 1.0f);
    EXPECT_EQ(sound().clicks(), clicksBefore + 2);
}

TEST_F(AudioClipFilesTest, AStoryWithoutATrackLogsAnErrorAndStartsNothing) {
    Boot();
    // With three tracks, 3 is the first index past the end and -1 lies below the start.
    for (int story : {3, -1}) {
        audio().PlayStoryMusic(story);
        // Booting left story2.wav looping at volume 0, so an empty result means that the failed
        // request still stopped the current music.
        EXPECT_TRUE(MusicHeard(sound()).empty());
        const auto errors = game.TakeErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], "No story music for story " + std::to_string(story) + " (there are 3 story tracks)");
    }
}

TEST_F(AudioClipFilesTest, ACopyInALaterSceneRemovesItselfWithoutTouchingTheMusic) {
    Boot();
    audio().PlayBackgroundMusic();
    AudioClipFiles* first = &audio();
    game.Load("Copies");
    game.Step();
    // Long enough for a fade set off by the copy to finish, so a menu track it had stopped would
    // be missing below.
    Seconds(1.1f);

    int holders = 0;
    for (GameObject* root : game.host().world().Roots())
        if (root->GetComponentInChildren<AudioClipFiles>()) ++holders;
    EXPECT_EQ(holders, 1);
    EXPECT_EQ(&audio(), first);
    EXPECT_EQ(MusicHeard(sound()), std::vector<std::string>{"menu.wav 0.6 loop persist"});
}

TEST(AudioClipFilesAssetsTest, TheFirstSceneNamesClipsThatExist) {
    TestHost game;
    game.Load("Splash");
    game.Step();
    ASSERT_TRUE(AudioClipFiles::instance);
    AudioClipFiles& audio = *AudioClipFiles::instance;
    SoundSystem& sound = game.host().soundSystem();

    // The length limits also catch swapped names: a click must be under half a second and music
    // over four.
    EXPECT_LT(sound.LoadClip(audio.uiButtonClickAudioClip.name()).duration(), 0.5f);
    EXPECT_GT(sound.LoadClip(audio.backgroundMusicAudioClip.name()).duration(), 4.0f);
    ASSERT_EQ(audio.storyMusicAudioClip.size(), 3u);
    for (const AudioClip& clip : audio.storyMusicAudioClip) EXPECT_GT(sound.LoadClip(clip.name()).duration(), 4.0f);
    EXPECT_TRUE(game.TakeErrors().empty());
}

}  // namespace
}  // namespace ashfront
