#pragma once

#include <string_view>

namespace ashfront {

// The host's named input axes ("Horizontal", "Vertical"), each -1..1 and 0 at rest.
class InputAxes {
public:
    virtual ~InputAxes() = default;
    virtual float GetAxis(std::string_view name) const = 0;
};

}  // namespace ashfront
