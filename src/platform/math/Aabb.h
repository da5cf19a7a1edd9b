#pragma once

#include <algorithm>
#include <cmath>

#include "platform/math/Vector3.h"

namespace ashfront {

struct Aabb;

// Where a ray met a surface: how far along it, the outward normal of the face it entered, and
// the box it struck when the caller keeps boxes.
struct RayHit {
    float distance = 0.0f;
    Vector3 normal;
    const Aabb* box = nullptr;
};

// An axis-aligned box in world space.
struct Aabb {
    Vector3 min;
    Vector3 max;

    static Aabb Around(Vector3 center, Vector3 size) { return {center - size * 0.5f, center + size * 0.5f}; }

    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
    bool Contains(Vector3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }

    // The slab test. direction need not be of unit length: distances are in its units. A ray that
    // starts inside enters at 0. False when it misses or enters beyond maxDistance.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RayHit& hit) const {
        const float o[3] = {origin.x, origin.y, origin.z};
        const float d[3] = {direction.x, direction.y, direction.z};
        const float lo[3] = {min.x, min.y, min.z};
        const float hi[3] = {max.x, max.y, max.z};
        float enter = 0.0f;
        float leave = maxDistance;
        int enterAxis = -1;
        float enterSign = 0.0f;
        for (int axis = 0; axis < 3; ++axis) {
            if (std::fabs(d[axis]) < 1e-9f) {
                if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
                continue;
            }
            const float inverse = 1.0f / d[axis];
            float near = (lo[axis] - o[axis]) * inverse;
            float far = (hi[axis] - o[axis]) * inverse;
            float sign = -1.0f;  // entering through the low face
            if (near > far) {
                std::swap(near, far);
                sign = 1.0f;
            }
            if (near > enter) {
                enter = near;
                enterAxis = axis;
                enterSign = sign;
            }
            leave = std::min(leave, far);
            if (enter > leave) return false;
        }
        hit.distance = enter;
        hit.normal = {enterAxis == 0 ? enterSign : 0.0f, enterAxis == 1 ? enterSign : 0.0f,
                      enterAxis == 2 ? enterSign : 0.0f};
        hit.box = this;
        return true;
    }
};

}  // namespace ashfront
