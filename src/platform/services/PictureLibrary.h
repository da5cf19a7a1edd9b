#pragma once

#include <string_view>

#include "platform/services/Picture.h"

namespace ashfront {

// The game's own pictures, by their name under assets/art ("stories/harbor.png").
class PictureLibrary {
public:
    virtual ~PictureLibrary() = default;
    // Throws std::runtime_error when the picture does not exist or cannot be read.
    virtual Picture Get(std::string_view name) = 0;
};

}  // namespace ashfront
