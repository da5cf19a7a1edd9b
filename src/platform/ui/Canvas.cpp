/*
 * Works out how many screen pixels one canvas unit covers, from the area's size and the chosen
 * layout's reference resolution.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace ashfront {

float Canvas::ScaleFor(Vector2 screenSize, bool portrait) const {
    const Vector2 reference = portrait ? portraitReferenceResolution : referenceResolution;
    // Leaves the scale at 1 rather than divide by a zero reference below.
    if (reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
    // Blend the two ratios in log space, so halving one and doubling the other cancel out.
    const float logWidth = std::log2(screenSize.x / reference.x);
    const float logHeight = std::log2(screenSize.y / reference.y);
    if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(logWidth, logHeight));
    // With a 1280 x 720 reference and a 2560 x 720 area the logs are 1 and 0: matching at 0.5
    // gives about 1.41, Expand gives 1.
    return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

void Canvas::Reflect(TypeBuilder<Canvas>& type) {
    type.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("portraitReferenceResolution", &Canvas::portraitReferenceResolution)
        .Field("screenMatchMode", &Canvas::screenMatchMode)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortOrder", &Canvas::sortOrder);
}

}  // namespace ashfront
