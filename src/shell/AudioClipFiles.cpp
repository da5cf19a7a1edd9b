/*
 * Plays the menu, story and results music and the button click through the host's SoundService.
 * Start applies the saved volumes, sizes the per-story lists and starts the clips silently to
 * obtain their ids and entries. After that each music method stops whatever music is running
 * before it starts its own, so one track gives way to the next. Pausing touches the global music
 * volume alone, and resuming reads it back from the saved settings, which this code reads but does
 * not write.
 */
#include "shell/AudioClipFiles.h"

#include <string>

#include "platform/services/AppShell.h"
#include "platform/services/Host.h"
#include "platform/services/PrefStore.h"
#include "progress/StaticKey.h"

namespace ashfront {

namespace {

constexpr float kFadeSeconds = 1.0f;
constexpr float kMenuMusicVolume = 0.6f;
constexpr float kStoryMusicVolume = 0.4f;
constexpr float kResultsMusicVolume = 0.35f;
constexpr float kResultsMusicFadeInSeconds = 3.0f;  // rises as the sting dies away
constexpr float kUnsetVolume = 1.0f;  // a device with no saved settings plays everything

}  // namespace

// The strings are separate from the C++ names: renaming a member leaves the name it is registered
// under as it was, so both need changing together.
void AudioClipFiles::Reflect(TypeBuilder<AudioClipFiles>& type) {
    type.Field("uiButtonClickAudioClip", &AudioClipFiles::uiButtonClickAudioClip)
        .Field("backgroundMusicAudioClip", &AudioClipFiles::backgroundMusicAudioClip)
        .Field("storyMusicAudioClip", &AudioClipFiles::storyMusicAudioClip)
        .Field("levelCompleteStingAudioClip", &AudioClipFiles::levelCompleteStingAudioClip)
        .Field("levelFailedStingAudioClip", &AudioClipFiles::levelFailedStingAudioClip)
        .Field("resultsMusicAudioClip", &AudioClipFiles::resultsMusicAudioClip)
        .Method("PlayUIButtonSound", &AudioClipFiles::PlayUIButtonSound)
        .Method("PlayBackgroundMusic", &AudioClipFiles::PlayBackgroundMusic)
        .Method("PlayStoryMusic", &AudioClipFiles::PlayStoryMusic)
        .Method("PauseAllMusic", &AudioClipFiles::PauseAllMusic)
        .Method("ResumeAllMusic", &AudioClipFiles::ResumeAllMusic)
        .Method("SettingGlobalSoundAndMusicVolume", &AudioClipFiles::SettingGlobalSoundAndMusicVolume);
}

// The common ground of all the music here: looped, with one-second fades. A caller that needs
// something else changes the returned copy, as PlayResultsMusic does with its fade-in.
MusicOptions AudioClipFiles::Music(float volume, bool persist) {
    MusicOptions options;
    options.volume = volume;
    options.loop = true;
    options.persist = persist;
    options.fadeInSeconds = kFadeSeconds;
    options.fadeOutSeconds = kFadeSeconds;
    options.currentMusicFadeOutSeconds = kFadeSeconds;
    return options;
}

void AudioClipFiles::Start() {
    SettingGlobalSoundAndMusicVolume();
    SoundService& sound = host().sound();
    // Both lists get one slot per story track before the loop below writes to them by index; until
    // then they are empty.
    storyMusicFileId.assign(storyMusicAudioClip.size(), SoundService::kNoSound);
    storyMusicFileAudio.assign(storyMusicAudioClip.size(), std::nullopt);

    // Every clip is started once, silently, so each has its entry; each music start stops the
    // one before, which leaves only the last story track running until real music begins.
    uiButtonSoundFileId = sound.PlayUISound(uiButtonClickAudioClip, 0.0f);
    uiButtonSoundFileAudio = sound.Entry(uiButtonSoundFileId);
    bankgroundMusicFileId = sound.PlayMusic(backgroundMusicAudioClip, Music(0.0f, true));
    bankgroundMusicFileAudio = sound.Entry(bankgroundMusicFileId);
    for (std::size_t story = 0; story < storyMusicAudioClip.size(); ++story) {
        storyMusicFileId[story] = sound.PlayMusic(storyMusicAudioClip[story], Music(0.0f, false));
        storyMusicFileAudio[story] = sound.Entry(storyMusicFileId[story]);
    }
}

// Stopping the UI sounds first keeps quick taps from piling up clicks. It also cuts short a
// results sting, which is played as a UI sound too.
void AudioClipFiles::PlayUIButtonSound() {
    SoundService& sound = host().sound();
    sound.StopAllUISounds();
    uiButtonSoundFileId = sound.PlayUISound(uiButtonClickAudioClip);
}

void AudioClipFiles::PlayBackgroundMusic() {
    SoundService& sound = host().sound();
    sound.StopAllMusic();
    bankgroundMusicFileId = sound.PlayMusic(backgroundMusicAudioClip, Music(kMenuMusicVolume, true));
}

void AudioClipFiles::PlayStoryMusic(int storyIndex) {
    SoundService& sound = host().sound();
    // The music stops before the index is checked, so a bad index leaves silence and an error
    // rather than the previous track.
    sound.StopAllMusic();
    const auto story = static_cast<std::size_t>(storyIndex);
    // With three tracks, 0 to 2 pass while -1 and 3 are refused. The sign is tested on the int,
    // since the cast turns -1 into a huge number.
    if (storyIndex < 0 || story >= storyMusicAudioClip.size()) {
        host().shell().Error("No story music for story " + std::to_string(storyIndex) + " (there are " +
                             std::to_string(storyMusicAudioClip.size()) + " story tracks)");
        return;
    }
    const int id = sound.PlayMusic(storyMusicAudioClip[story], Music(kStoryMusicVolume, false));
    // The list is sized in Start, so a call made before that still plays the track but has no slot
    // for its id.
    if (story < storyMusicFileId.size()) storyMusicFileId[story] = id;
}

void AudioClipFiles::PlayResultsMusic(bool levelWon) {
    SoundService& sound = host().sound();
    const AudioClip& sting = levelWon ? levelCompleteStingAudioClip : levelFailedStingAudioClip;
    // Played as a UI sound, the sting is not stopped by the StopAllMusic that follows. An empty
    // clip is skipped, here and for the results music.
    if (!sting.empty()) sound.PlayUISound(sting);
    sound.StopAllMusic();
    MusicOptions results = Music(kResultsMusicVolume, false);
    results.fadeInSeconds = kResultsMusicFadeInSeconds;
    if (!resultsMusicAudioClip.empty()) sound.PlayMusic(resultsMusicAudioClip, results);
    // A pause in the last seconds of play may have silenced the music: the player's own setting.
    ResumeAllMusic();
}

// Only the global volume drops, so no track loses its place. Pauses are not counted: one resume
// undoes any number of them.
void AudioClipFiles::PauseAllMusic() { host().sound().SetGlobalVolume(SoundKind::Music, 0.0f); }

void AudioClipFiles::ResumeAllMusic() {
    // The saved setting, not full volume: a player who switched the music off keeps it off.
    host().sound().SetGlobalVolume(SoundKind::Music, host().prefs().GetFloat(StaticKey::GlobalMusicVolume, kUnsetVolume));
}

// Reads the settings anew on each call, so calling it again brings in changed ones. It sets the
// music volume as well, and so ends the silence of PauseAllMusic.
void AudioClipFiles::SettingGlobalSoundAndMusicVolume() {
    const PrefStore& prefs = host().prefs();
    SoundService& sound = host().sound();
    sound.SetGlobalVolume(SoundKind::Sound, prefs.GetFloat(StaticKey::GlobalSoundsVolume, kUnsetVolume));
    sound.SetGlobalVolume(SoundKind::UISound, prefs.GetFloat(StaticKey::GlobalUISoundsVolume, kUnsetVolume));
    sound.SetGlobalVolume(SoundKind::Music, prefs.GetFloat(StaticKey::GlobalMusicVolume, kUnsetVolume));
}

}  // namespace ashfront
