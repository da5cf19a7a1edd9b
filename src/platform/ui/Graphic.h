#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

namespace ashfront {

// Something the UI draws: a colour, and whether it takes taps.
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;
};

}  // namespace ashfront
