/*
 * Waits waitForSecond, then loads the named scene.
 */
#include "shell/SceneHandOver.h"

#include "platform/Host.h"
#include "platform/SceneLoader.h"

namespace ashfront {

// The name is taken by value so the coroutine still owns it after the wait.
Procedure SceneHandOver::LoadScene(std::string sceneName) {
    co_await WaitSeconds{waitForSecond};
    host().scenes().LoadScene(sceneName);
}

}  // namespace ashfront
