#pragma once

#include "platform/math/Vector2.h"
#include "platform/objects/Component.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

// The layout of a UI object inside its parent's rectangle, in canvas units (y up):
// anchors as fractions of the parent, the pivot as a fraction of its own rectangle, the pivot's
// offset from the anchors and the size beyond the anchors' span.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    struct Rect {
        Vector2 min;
        Vector2 size;
        bool Contains(Vector2 point) const {
            return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
        }
    };
    Rect Resolve(const Rect& parent) const;
    // The rectangle these five values give inside the parent's; PortraitRect shares it.
    static Rect Place(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                      Vector2 sizeDelta);

    static void Reflect(TypeBuilder<RectTransform>& type);
};

}  // namespace ashfront
