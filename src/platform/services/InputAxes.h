#pragma once

#include <string_view>

namespace ashfront {

// What the player plays with, as far as the game words its hints: a phone's touch screen, a
// mouse and keyboard, or a gamepad.
enum class InputDevice { Touch, MouseAndKeyboard, Pad };

// The host's named input axes ("Horizontal", "Vertical"), each -1..1 and 0 at rest, and the device
// the player used last.
class InputAxes {
public:
    virtual ~InputAxes() = default;
    virtual float GetAxis(std::string_view name) const = 0;
    // The kind of device the latest input came from; a mouse and keyboard until any has come.
    virtual InputDevice lastDevice() const = 0;
};

}  // namespace ashfront
