#include "render/ShadowView.h"

#include <algorithm>
#include <cmath>

namespace ashfront {

namespace {

// Where a span of the casters, lo..hi, is seen from along one of the view's axes: its middle
// when it fits in the view, else the focus, kept far enough in that the view stays over casters.
float Centre(float lo, float hi, float focus, float span) {
    if (hi - lo <= span) return (lo + hi) * 0.5f;
    return std::clamp(focus, lo + span * 0.5f, hi - span * 0.5f);
}

}  // namespace

ShadowView::ShadowView(Vector3 towardsSun, const Aabb& casters, Vector3 focus, int mapSize) {
    // The view's axes: back towards the sun, up as near the world's up as the sun allows.
    const Vector3 back = towardsSun.Normalized();
    const Vector3 worldUp = std::fabs(back.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
    const Vector3 right = worldUp.Cross(back).Normalized();
    const Vector3 up = back.Cross(right);

    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p{corner & 1 ? casters.max.x : casters.min.x, corner & 2 ? casters.max.y : casters.min.y,
                        corner & 4 ? casters.max.z : casters.min.z};
        const Vector3 seen{right.Dot(p), up.Dot(p), back.Dot(p)};
        lo = {std::min(lo.x, seen.x), std::min(lo.y, seen.y), std::min(lo.z, seen.z)};
        hi = {std::max(hi.x, seen.x), std::max(hi.y, seen.y), std::max(hi.z, seen.z)};
    }
    const float span = std::min(std::max(hi.x - lo.x, hi.y - lo.y) + 2.0f * kMarginMetres, kMostSpan);
    texelMetres_ = span / static_cast<float>(mapSize);
    // Whole texels, so a texel's edge lies on the same line of the level wherever the view is.
    const auto snapped = [this](float at) { return std::round(at / texelMetres_) * texelMetres_; };
    const float centreX = snapped(Centre(lo.x, hi.x, right.Dot(focus), span - 2.0f * kMarginMetres));
    const float centreY = snapped(Centre(lo.y, hi.y, up.Dot(focus), span - 2.0f * kMarginMetres));
    // Depth runs from the casters' side nearest the sun (-1) to their farthest (1); receivers
    // farther still clamp to the far end, behind every caster.
    const float nearest = hi.z + kMarginMetres, farthest = lo.z - kMarginMetres;

    const float across = 2.0f / span, deep = 2.0f / (nearest - farthest);
    const Vector3 rows[3] = {right * across, up * across, back * deep};
    const float offsets[3] = {-centreX * across, -centreY * across, -(nearest + farthest) / (nearest - farthest)};
    for (int row = 0; row < 3; ++row) {
        viewProjection_.at(row, 0) = rows[row].x;
        viewProjection_.at(row, 1) = rows[row].y;
        viewProjection_.at(row, 2) = rows[row].z;
        viewProjection_.at(row, 3) = offsets[row];
    }
    // Depth grows away from the sun: the nearest caster at -1.
    for (int column = 0; column < 4; ++column) viewProjection_.at(2, column) = -viewProjection_.at(2, column);
    Matrix4 toMap = Matrix4::Scaling({0.5f, 0.5f, 0.5f});
    toMap.at(0, 3) = toMap.at(1, 3) = toMap.at(2, 3) = 0.5f;
    lookup_ = toMap * viewProjection_;
}

}  // namespace ashfront
