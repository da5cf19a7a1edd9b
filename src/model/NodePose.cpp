#include "model/NodePose.h"

namespace ashfront {

NodePose NodePose::Mix(const NodePose& from, const NodePose& to, float weight) {
    const float keep = 1.0f - weight;
    const Quaternion& a = from.rotation;
    // Two signs stand for every rotation; blend with the one on a's side.
    const float side = a.Dot(to.rotation) < 0.0f ? -weight : weight;
    const Quaternion mixed{a.x * keep + to.rotation.x * side, a.y * keep + to.rotation.y * side,
                           a.z * keep + to.rotation.z * side, a.w * keep + to.rotation.w * side};
    return {from.translation * keep + to.translation * weight, mixed.Normalized(), from.scale * keep + to.scale * weight};
}

}  // namespace ashfront
