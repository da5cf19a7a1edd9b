/*
 * Decides at landing whether a finger works the touch controls or a UI press, and keeps no list
 * itself: later moves ask UiPresses whether it holds the finger.
 */
#include "input/FingerRouter.h"

#include "input/TouchControls.h"
#include "input/UiPresses.h"

namespace ashfront {

void FingerRouter::Touched(Vector2 screen) {
    touch_.SetShown(true);
    touch_.SetScreen(screen);
    presses_.pointer().showSelection = false;
}

void FingerRouter::Handle(Phase phase, std::int64_t finger, Vector2 at, PlayerInput* playing) {
    switch (phase) {
        case Phase::Down:
            // The HUD's own buttons and the scope slider stay tappable during play.
            if (playing && !presses_.TakesPresses(at)) touch_.FingerDown(finger, at, *playing);
            else presses_.Down(at, finger);
            break;
        case Phase::Moved:
            if (presses_.Holds(finger)) presses_.Move(at, finger);
            else if (playing) touch_.FingerMoved(finger, at, *playing);
            break;
        case Phase::Up:
            // Both are told, as play may have stopped since the finger landed and the playing
            // argument no longer says which has it.
            touch_.FingerUp(finger);
            presses_.Up(at, finger);
            break;
    }
}

}  // namespace ashfront
