/*
 * Gives an image its fill, its size and its reflected field list. Fill is held to 0..1 by the
 * setter and tested again by the check on the reflected field, while native sizing writes to the
 * rectangle components on the same object.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/objects/GameObject.h"
#include "platform/ui/PortraitRect.h"
#include "platform/ui/RectTransform.h"

namespace ashfront {

void Image::SetFillAmount(float amount) {
    // std::clamp hands a NaN straight back, so it is turned into 0 first; 1.7 becomes 1.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (picture.empty()) return;
    const Vector2 size{static_cast<float>(picture.width()), static_cast<float>(picture.height())};
    // Stretched anchors would add the parent's span; native size pins them to a point.
    if (auto* rect = gameObject().GetComponent<RectTransform>()) {
        // With anchors at 0 and 1 in a parent 800 wide, a 200-pixel picture would come out 1000
        // wide.
        rect->anchorMax = rect->anchorMin;
        rect->sizeDelta = size;
    }
    if (auto* upright = gameObject().GetComponent<PortraitRect>()) {
        upright->anchorMax = upright->anchorMin;
        upright->sizeDelta = size;
    }
}

void Image::Reflect(TypeBuilder<Image>& type) {
    type.Field("picture", &Image::picture)
        .Field("color", &Image::color)
        .Field("kind", &Image::kind)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("fillAmount", &Image::fillAmount_, [](const float& amount) {
            // A NaN fails both comparisons, so it gets the message too.
            return amount >= 0.0f && amount <= 1.0f ? std::string() : std::string("fill amount must be within 0..1");
        });
}

}  // namespace ashfront
