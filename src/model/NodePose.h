#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace ashfront {

// Where one node stands against its parent, as a clip or a blend of clips leaves it.
struct NodePose {
    Vector3 translation;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};

    // The way from this to `to`, `weight` of it; rotations along the shorter way, normalised
    // (close enough to a slerp for poses a frame or a fade apart, at a fraction of its cost).
    static NodePose Mix(const NodePose& from, const NodePose& to, float weight);
};

}  // namespace ashfront
