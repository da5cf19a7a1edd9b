/*
 * Holds a button's state tints as plain values with ready defaults, and registers each one for
 * reflection under its member's own name.
 */
#pragma once

#include "platform/math/Color.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

// A button's tint in each of its states.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    // The same grey as pressedColor; by default only the halved alpha tells the two states apart.
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    static void Reflect(TypeBuilder<ColorBlock>& type) {
        type.Field("normalColor", &ColorBlock::normalColor)
            .Field("highlightedColor", &ColorBlock::highlightedColor)
            .Field("pressedColor", &ColorBlock::pressedColor)
            .Field("disabledColor", &ColorBlock::disabledColor)
            .Field("colorMultiplier", &ColorBlock::colorMultiplier)
            .Field("fadeDuration", &ColorBlock::fadeDuration);
    }
};

}  // namespace ashfront
