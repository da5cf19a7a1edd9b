#pragma once

#include "platform/math/Vector2.h"
#include "platform/objects/Component.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/ui/RectTransform.h"

namespace ashfront {

// Where a UI object sits while the screen is taller than wide, in the same terms as its
// RectTransform, which keeps the landscape place. A canvas with a portrait reference resolution
// lays its screens out afresh for a phone held upright; an object without one keeps its
// landscape place there too. The choice is made as the screen is laid out, so turning the
// device needs nothing rebuilt.
class PortraitRect : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    RectTransform::Rect Resolve(const RectTransform::Rect& parent) const {
        return RectTransform::Place(parent, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
    }

    static void Reflect(TypeBuilder<PortraitRect>& type);
};

}  // namespace ashfront
