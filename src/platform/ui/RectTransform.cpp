/*
 * Turns anchors, pivot, offset and size into a rectangle in the same coordinates as the parent's,
 * by one formula for both layouts.
 */
#include "platform/ui/RectTransform.h"

namespace ashfront {

RectTransform::Rect RectTransform::Resolve(const Rect& parent) const {
    return Place(parent, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
}

RectTransform::Rect RectTransform::Place(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                                         Vector2 anchoredPosition, Vector2 sizeDelta) {
    const Vector2 anchorLow = parent.min + parent.size.Scaled(anchorMin);
    const Vector2 anchorHigh = parent.min + parent.size.Scaled(anchorMax);
    const Vector2 span = anchorHigh - anchorLow;
    // Anchors 0 to 1 in an 800x600 parent with sizeDelta (-20, -20) give 780x580; centred, that
    // leaves a margin of 10 on every side.
    const Vector2 size = span + sizeDelta;
    // The pivot serves twice: here it picks the point within the anchors' span, below it sets the
    // rectangle around that point. A larger sizeDelta therefore grows the rectangle about its
    // pivot.
    const Vector2 pivotAt = anchorLow + span.Scaled(pivot) + anchoredPosition;
    return {pivotAt - size.Scaled(pivot), size};
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace ashfront
