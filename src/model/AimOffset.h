#pragma once

#include <span>
#include <string>
#include <vector>

#include "model/NodePose.h"
#include "platform/math/Vector3.h"
#include "platform/services/Model.h"

namespace ashfront {

// Turns a character's upper body towards what it aims at, over whatever pose its clip leaves:
// the turn (about the model's up axis, then up or down) is shared out along a few joints of the
// spine, each taking its share in the model's own axes, so the chest, the arms and the gun they
// hold follow it. No more than a waist can turn: 60 degrees either way and 60 up or down.
class AimOffset {
public:
    static constexpr float kMostDegrees = 60.0f;

    // Throws std::runtime_error naming a joint the model does not have.
    AimOffset(const Model& model, const std::vector<std::string>& joints);

    bool empty() const { return joints_.empty(); }
    // The turn towards `target` (in the model's space) from the last joint as it stands at
    // rest: degrees about the up axis (+ to the model's right) and up (+ above).
    float YawTowards(Vector3 target) const;
    float PitchTowards(Vector3 target) const;
    // Adds `weight` (0..1) of the turn towards `target` to the local poses, less `turnedBelow`
    // degrees about the up axis that the legs have already turned the body (so a body walking
    // sideways still aims ahead, twisting up to twice as far). Allocates nothing.
    void Apply(std::span<NodePose> local, Vector3 target, float weight, float turnedBelow = 0.0f) const;
    // Turns one node by `turn`, given in the model's axes, as its parents stand in `local`.
    static void TurnInModelAxes(const Model& model, std::span<NodePose> local, int node, const Quaternion& turn);

private:
    const Model* model_;
    std::vector<int> joints_;
    Vector3 origin_;
};

}  // namespace ashfront
