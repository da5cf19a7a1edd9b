/*
 * Lists the five portrait layout values under the same names RectTransform uses, so both places
 * are described alike.
 */
#include "platform/ui/PortraitRect.h"

namespace ashfront {

void PortraitRect::Reflect(TypeBuilder<PortraitRect>& type) {
    type.Field("anchorMin", &PortraitRect::anchorMin)
        .Field("anchorMax", &PortraitRect::anchorMax)
        .Field("pivot", &PortraitRect::pivot)
        .Field("anchoredPosition", &PortraitRect::anchoredPosition)
        .Field("sizeDelta", &PortraitRect::sizeDelta);
}

}  // namespace ashfront
