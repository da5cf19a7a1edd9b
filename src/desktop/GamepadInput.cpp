/*
 * Keeps the opened pads by joystick instance id beside one shared set of axis values, which Handle
 * writes from SDL's events and the stick getters read through a round dead zone.
 */
#include "desktop/GamepadInput.h"

#include <algorithm>
#include <cmath>

namespace ashfront {

void GamepadInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which))
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))].reset(pad);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // On removal `which` is the instance id, the map's key; on arrival it is a device
            // index.
            pads_.erase(event.cdevice.which);
            // Axes are not kept per pad, so all are zeroed lest a stick held at removal stay
            // pushed.
            std::fill(std::begin(axes_), std::end(axes_), 0.0f);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis < SDL_CONTROLLER_AXIS_MAX)
                axes_[event.caxis.axis] = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
            break;
        default: break;
    }
}

Vector2 GamepadInput::Stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const {
    // SDL's y axis points down; the game's up.
    const Vector2 raw{axes_[x], -axes_[y]};
    const float length = std::hypot(raw.x, raw.y);
    if (length < kDeadZone) return {};
    // Rescaled past the dead zone, so the stick's travel still reaches full speed.
    const float scaled = std::min(1.0f, (length - kDeadZone) / (1.0f - kDeadZone));
    // A raw length of 0.59 gives (0.59 - 0.18) / 0.82 = 0.5, in the same direction.
    return raw * (scaled / length);
}

}  // namespace ashfront
