/*
 * Widens the vertical angle on upright screens to keep the landscape view across.
 */
#include "render/FieldOfView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ashfront {

float FieldOfView::VerticalFor(float authoredDegrees, float aspect) {
    if (aspect >= 1.0f || aspect <= 0.0f) return authoredDegrees;
    constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
    // Authored 40 at 9:16 gives 0.364 * 1.778 = 0.647 here, then 0.647 / 0.5625 = 1.150, or about
    // 98 degrees.
    const float halfAcross = std::tan(authoredDegrees * 0.5f * kRadiansPerDegree) * kLandscapeAspect;
    const float vertical = 2.0f * std::atan(halfAcross / aspect) / kRadiansPerDegree;
    return std::max(authoredDegrees, std::min(vertical, kWidestVertical));
}

}  // namespace ashfront
