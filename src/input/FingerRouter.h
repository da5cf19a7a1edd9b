#pragma once

#include <cstdint>

#include "platform/math/Vector2.h"

namespace ashfront {

class PlayerInput;
class TouchControls;
class UiPresses;

// Fingers on the screen, as every back end takes them: a finger that lands on a HUD button or
// the scope slider presses it, and keeps it for as long as it stays down; one that lands
// anywhere else in a level being played works the touch controls (the stick, the look drag,
// fire, zoom, reload, grenade). Each finger stays with what it landed on until it lifts.
class FingerRouter {
public:
    enum class Phase { Down, Moved, Up };

    FingerRouter(TouchControls& touch, UiPresses& presses) : touch_(touch), presses_(presses) {}

    // A touch has come: the touch controls show, laid out for this screen, and the keyboard's
    // selection no longer does.
    void Touched(Vector2 screen);
    // playing: the player of the level being played, or nullptr.
    void Handle(Phase phase, std::int64_t finger, Vector2 at, PlayerInput* playing);

private:
    TouchControls& touch_;
    UiPresses& presses_;
};

}  // namespace ashfront
