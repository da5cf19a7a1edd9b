#include "model/TwoBoneReach.h"

#include <algorithm>
#include <cmath>

namespace ashfront {

Vector3 TwoBoneReach::Elbow(Vector3 root, Vector3 target, float upper, float lower, Vector3 bendTowards) {
    const Vector3 toTarget = target - root;
    const float distance = toTarget.Length();
    if (distance < 1e-6f) return root + bendTowards.Normalized() * upper;
    const Vector3 along = toTarget / distance;
    // The bend's side, square to the limb; a bend along the limb picks a side of its own.
    Vector3 across = bendTowards - along * bendTowards.Dot(along);
    if (across.Length() < 1e-6f) across = along.Cross(std::abs(along.y) < 0.9f ? Vector3::Up() : Vector3::Forward());
    across = across.Normalized();
    const float reach = std::clamp(distance, std::abs(upper - lower), upper + lower);
    // The law of cosines: how far along the limb the elbow stands, and how far out to its side.
    const float forward = (upper * upper - lower * lower + reach * reach) / (2.0f * reach);
    const float out = std::sqrt(std::max(upper * upper - forward * forward, 0.0f));
    return root + along * forward + across * out;
}

}  // namespace ashfront
