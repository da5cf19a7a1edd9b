#pragma once

#include <map>
#include <string>

#include "platform/services/InputAxes.h"

namespace ashfront {

// The current values of the named input axes, written by whichever device or driver feeds them.
class InputState final : public InputAxes {
public:
    float GetAxis(std::string_view name) const override;
    void SetAxis(std::string name, float value);

private:
    std::map<std::string, float, std::less<>> axes_;
};

}  // namespace ashfront
