/*
 * Waypoint chooses where to head and Step moves the body there, so a walker calls them in that
 * order each frame. The corner being rounded is kept between calls in corner_, valid only while
 * rounding_ is set; Step changes no state. Both work on the boxes that Collect gathered.
 */
#include "level/BoxSteering.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ashfront {

namespace {

float GroundDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

bool BoxSteering::Clear(Vector3 from, Vector3 to) const {
    const Vector3 up{0.0f, kProbeHeight, 0.0f};
    // The target takes the start's height, so the probe runs level.
    return !geometry_.Blocked(from + up, Vector3{to.x, from.y, to.z} + up);
}

Vector3 BoxSteering::Waypoint(Vector3 feet, Vector3 goal) {
    const Vector3 up{0.0f, kProbeHeight, 0.0f};
    const Vector3 span{goal.x - feet.x, 0.0f, goal.z - feet.z};
    const float length = span.Length();
    RayHit hit;
    if (length < 1e-4f || !geometry_.Raycast(feet + up, span / length, length, hit) || !hit.box) {
        rounding_ = false;
        return goal;
    }
    // The corner is dropped once reached or no longer in clear sight, and a new one is chosen from
    // the box now in the way.
    if (rounding_ && GroundDistance(feet, corner_) >= kReached && Clear(feet, corner_)) return corner_;
    rounding_ = NearestWayRound(*hit.box, feet, goal, corner_);
    return rounding_ ? corner_ : goal;
}

bool BoxSteering::NearestWayRound(const Aabb& box, Vector3 feet, Vector3 goal, Vector3& corner) const {
    // With a radius of 0.4 the corners stand 0.55 out, so a box from x 0 to 2 offers -0.55 and
    // 2.55.
    const float off = radius_ + kClearance;
    const float xs[2] = {box.min.x - off, box.max.x + off};
    const float zs[2] = {box.min.z - off, box.max.z + off};
    float bestLength = std::numeric_limits<float>::max();
    for (const float x : xs) {
        for (const float z : zs) {
            const Vector3 candidate{x, feet.y, z};
            const float toCorner = GroundDistance(feet, candidate);
            // A corner already stood on would add no detour and win again, leaving the body stuck
            // there.
            if (toCorner < kReached || !Clear(feet, candidate)) continue;
            const float way = toCorner + GroundDistance(candidate, goal);
            if (way < bestLength) {
                bestLength = way;
                corner = candidate;
            }
        }
    }
    return bestLength < std::numeric_limits<float>::max();
}

Vector3 BoxSteering::Step(Vector3 feet, Vector3 waypoint, float distance) const {
    const Vector3 span{waypoint.x - feet.x, 0.0f, waypoint.z - feet.z};
    const float length = span.Length();
    if (length < 1e-6f || distance <= 0.0f) return feet;
    const float travel = std::min(distance, length);
    return geometry_.MoveUpright(feet, span * (travel / length), radius_, height_);
}

}  // namespace ashfront
