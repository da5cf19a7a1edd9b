/*
 * Suspends for waitForSecond, then loads sceneName, held by value so it survives the wait.
 */
#include "shell/SceneHandOver.h"

#include "platform/services/Host.h"
#include "platform/services/SceneLoader.h"

namespace ashfront {

Procedure SceneHandOver::LoadScene(std::string sceneName) {
    co_await WaitSeconds{waitForSecond};
    host().scenes().LoadScene(sceneName);
}

}  // namespace ashfront
