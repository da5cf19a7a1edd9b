#pragma once

#include <map>
#include <string>

#include "platform/services/InputAxes.h"

namespace ashfront {

// The current values of the named input axes, written by whichever device or driver feeds them,
// and the kind of device the back end's input heard from last.
class InputState final : public InputAxes {
public:
    float GetAxis(std::string_view name) const override;
    void SetAxis(std::string name, float value);
    InputDevice lastDevice() const override { return lastDevice_; }
    void SetLastDevice(InputDevice device) { lastDevice_ = device; }

private:
    std::map<std::string, float, std::less<>> axes_;
    InputDevice lastDevice_ = InputDevice::MouseAndKeyboard;
};

}  // namespace ashfront
