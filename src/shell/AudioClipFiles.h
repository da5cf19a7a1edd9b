#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/objects/Behaviour.h"
#include "platform/objects/SingleInstance.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/services/AudioClip.h"
#include "platform/services/SoundService.h"

namespace ashfront {

// The game's music and button click: the menu music, one track per story, the stings and the
// music of the results screens, and the click of every button, at the player's saved volumes. Lives for the whole run, so the menu music
// plays on from the loading scene into the menu.
class AudioClipFiles : public Behaviour, public SingleInstance<AudioClipFiles> {
public:
    // True once a level has started, false once the loading scene has.
    bool commingFromGame = false;

    AudioClip uiButtonClickAudioClip;
    AudioClip backgroundMusicAudioClip;
    std::vector<AudioClip> storyMusicAudioClip;  // indexed by story
    AudioClip levelCompleteStingAudioClip;
    AudioClip levelFailedStingAudioClip;
    AudioClip resultsMusicAudioClip;

    std::int32_t uiButtonSoundFileId = SoundService::kNoSound;
    std::optional<SoundEntry> uiButtonSoundFileAudio;
    std::int32_t bankgroundMusicFileId = SoundService::kNoSound;
    std::optional<SoundEntry> bankgroundMusicFileAudio;
    std::vector<std::int32_t> storyMusicFileId;
    std::vector<std::optional<SoundEntry>> storyMusicFileAudio;

    void Awake() override { ClaimLongLivedInstance(*this); }
    void Start() override;

    void PlayUIButtonSound();
    void PlayBackgroundMusic();
    void PlayStoryMusic(int storyIndex);
    // A level's results: the level's music gives way to the sting of the outcome, and the quiet
    // results music rises under it, so the results screen is never silent.
    void PlayResultsMusic(bool levelWon);
    // The music runs on silently while paused, and is heard again from where it has got to.
    void PauseAllMusic();
    void ResumeAllMusic();
    void SettingGlobalSoundAndMusicVolume();

    static void Reflect(TypeBuilder<AudioClipFiles>& type);

private:
    static MusicOptions Music(float volume, bool persist);
};

}  // namespace ashfront
