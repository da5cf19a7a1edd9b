#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <map>
#include <memory>

#include "platform/math/Vector2.h"

namespace ashfront {

// The gamepads plugged in, through SDL's game controller API, and where their sticks and
// triggers stand (the last pad moved wins). Buttons are read by whoever handles the events.
class GamepadInput {
public:
    // Opens pads as they are plugged in, closes them as they go, and follows axis motion.
    void Handle(const SDL_Event& event);

    // Sticks with x right and y up, 0 inside the dead zone; triggers 0..1.
    Vector2 leftStick() const { return Stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY); }
    Vector2 rightStick() const { return Stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY); }
    float trigger(SDL_GameControllerAxis axis) const { return axes_[axis]; }

    static constexpr float kDeadZone = 0.18f;

private:
    struct ClosePad {
        void operator()(SDL_GameController* pad) const { SDL_GameControllerClose(pad); }
    };
    Vector2 Stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const;

    std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, ClosePad>> pads_;
    float axes_[SDL_CONTROLLER_AXIS_MAX] = {};
};

}  // namespace ashfront
