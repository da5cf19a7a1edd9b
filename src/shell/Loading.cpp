/*
 * Clears the came-from-a-level flag, starts the menu music and then begins loading the menu; the
 * audio instance must already exist.
 */
#include "shell/Loading.h"

#include "shell/AudioClipFiles.h"

namespace ashfront {

void Loading::Reflect(TypeBuilder<Loading>& type) { type.Field("waitForSecond", &Loading::waitForSecond); }

void Loading::Start() {
    AudioClipFiles& audio = *AudioClipFiles::instance;
    audio.commingFromGame = false;
    audio.PlayBackgroundMusic();
    StartProcedure("LoadScene", LoadScene("Menu"));
}

}  // namespace ashfront
