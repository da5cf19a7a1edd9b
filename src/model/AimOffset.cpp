/*
 * Bends a chain of joints towards a point, on top of an existing pose. The constructor resolves
 * joint names to node indices and fixes the point that angles are measured from; Apply turns those
 * angles into one small rotation and gives it to each joint through TurnInModelAxes.
 */
#include "model/AimOffset.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "model/ModelPose.h"

namespace ashfront {

namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

}  // namespace

// Keeps a pointer to the model, which must outlive this object. The last name listed sets the
// origin, so order matters.
AimOffset::AimOffset(const Model& model, const std::vector<std::string>& joints) : model_(&model) {
    for (const std::string& name : joints) {
        const int node = model.FindNode(name);
        if (node < 0) throw std::runtime_error(model.file + " has no joint \"" + name + "\" to aim with");
        joints_.push_back(node);
    }
    if (!joints_.empty()) origin_ = ModelPose(model).node(static_cast<std::size_t>(joints_.back())).translation();
}

float AimOffset::YawTowards(Vector3 target) const {
    const Vector3 way = target - origin_;
    // Straight ahead is +z, giving 0; a target directly to the right gives 90, cut to 60.
    return std::clamp(std::atan2(way.x, way.z) * kDegreesPerRadian, -kMostDegrees, kMostDegrees);
}

float AimOffset::PitchTowards(Vector3 target) const {
    const Vector3 way = target - origin_;
    const float across = std::sqrt(way.x * way.x + way.z * way.z);
    return std::clamp(std::atan2(way.y, across) * kDegreesPerRadian, -kMostDegrees, kMostDegrees);
}

void AimOffset::Apply(std::span<NodePose> local, Vector3 target, float weight, float turnedBelow) const {
    if (joints_.empty() || weight <= 0.0f) return;
    const float share = std::min(weight, 1.0f) / static_cast<float>(joints_.size());
    // With full weight, a target 60 degrees right and legs turned 60 left need 120, so three
    // joints take 40 each.
    const float yaw = std::clamp(YawTowards(target) - turnedBelow * weight, -2.0f * kMostDegrees, 2.0f * kMostDegrees);
    // In the game's axes +x is the model's right and a turn about +x tips its front down.
    const Quaternion turn = Quaternion::AngleAxis(yaw * share, Vector3::Up()) *
                            Quaternion::AngleAxis(-PitchTowards(target) * share, Vector3::Right());
    for (const int joint : joints_) TurnInModelAxes(*model_, local, joint, turn);
}

void AimOffset::TurnInModelAxes(const Model& model, std::span<NodePose> local, int node, const Quaternion& turn) {
    // The node's parent as it stands, so the turn is made in the model's axes.
    Quaternion parent = Quaternion::Identity();
    for (int up = model.nodes[static_cast<std::size_t>(node)].parent; up >= 0; up = model.nodes[static_cast<std::size_t>(up)].parent)
        parent = local[static_cast<std::size_t>(up)].rotation * parent;
    NodePose& pose = local[static_cast<std::size_t>(node)];
    // With P the parent's rotation and L the node's own, the new local value makes P * L become
    // turn * P * L, which is the turn made in the model's axes. Normalizing stops rounding errors
    // from distorting the rotation.
    pose.rotation = (parent.Inverse() * turn * parent * pose.rotation).Normalized();
}

}  // namespace ashfront
