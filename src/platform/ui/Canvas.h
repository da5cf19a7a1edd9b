#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "platform/math/Vector2.h"
#include "platform/objects/Component.h"
#include "platform/reflection/EnumNames.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

// A screen-space overlay: its children are laid out on a surface of referenceResolution units,
// scaled to the screen between matching its width (0) and its height (1), or, expanding, so
// that the whole reference surface fits on the screen whichever way the screen is held.
// A canvas with a portraitReferenceResolution has a layout of its own for a screen taller than
// wide: that surface is scaled there instead, and its objects take their PortraitRect places.
class Canvas : public Component {
public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    Vector2 referenceResolution{1280.0f, 720.0f};
    Vector2 portraitReferenceResolution;  // none while zero
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;

    // Canvas units per screen pixel's inverse: screen pixels = units * ScaleFor(screen).
    float ScaleFor(Vector2 screenSize) const { return ScaleFor(screenSize, LaysOutPortrait(screenSize)); }
    // The same for the layout chosen, fitted to an area of the screen (its safe area).
    float ScaleFor(Vector2 areaSize, bool portrait) const;
    // Whether a screen of that size shows the portrait layout.
    bool LaysOutPortrait(Vector2 screenSize) const {
        return screenSize.y > screenSize.x && portraitReferenceResolution.x > 0.0f && portraitReferenceResolution.y > 0.0f;
    }

    static void Reflect(TypeBuilder<Canvas>& type);
};

template <>
struct EnumNames<Canvas::ScreenMatchMode> {
    static constexpr std::array names{
        std::pair{Canvas::ScreenMatchMode::MatchWidthOrHeight, std::string_view("MatchWidthOrHeight")},
        std::pair{Canvas::ScreenMatchMode::Expand, std::string_view("Expand")}};
};

}  // namespace ashfront
