#pragma once

#include "platform/Component.h"
#include "platform/TypeBuilder.h"
#include "platform/Vector2.h"

namespace ashfront {

// A screen-space overlay: its children are laid out on a surface of referenceResolution units,
// scaled to the screen between matching its width (0) and its height (1).
class Canvas : public Component {
public:
    Vector2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;

    // Canvas units per screen pixel's inverse: screen pixels = units * ScaleFor(screen).
    float ScaleFor(Vector2 screenSize) const;

    static void Reflect(TypeBuilder<Canvas>& type);
};

}  // namespace ashfront
