#pragma once

#include "platform/objects/Component.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

// Marks an element that covers its canvas and lays its children out on the whole screen, not
// inside the safe area a phone's notch leaves: the level's crosshair and scope, which must sit on
// the middle of the picture the camera draws.
class WholeScreen : public Component {
public:
    static void Reflect(TypeBuilder<WholeScreen>&) {}
};

}  // namespace ashfront
