#pragma once

#include "platform/math/Color.h"
#include "platform/objects/Component.h"

namespace ashfront {

// Something the UI draws: a colour, and whether it takes taps.
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;
};

}  // namespace ashfront
