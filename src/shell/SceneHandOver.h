#pragma once

#include <string>

#include "platform/objects/Behaviour.h"

namespace ashfront {

// A short stop on the way into the game: waits a while of game time, then loads the next scene.
// The wait stands still while the game is frozen, so the consent panel holds the splash up.
class SceneHandOver : public Behaviour {
public:
    float waitForSecond = 0.0f;

protected:
    Procedure LoadScene(std::string sceneName);
};

}  // namespace ashfront
