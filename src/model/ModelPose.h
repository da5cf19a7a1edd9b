#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "model/NodePose.h"
#include "platform/math/Affine.h"
#include "platform/services/Model.h"

namespace ashfront {

// A model standing in one pose: each node's place in the model's space, and each skin's joint
// matrices (a joint's place times its inverse bind), as the skinning shader takes them. Sized
// once for its model, so a frame's solve allocates nothing.
class ModelPose {
public:
    explicit ModelPose(const Model& model);

    // Every node as the model file stands it, before any clip.
    std::span<const NodePose> rest() const { return rest_; }
    // Works the nodes' places and the joint matrices out from each node's local pose. A skinned
    // mesh's own node keeps its first place: it is drawn by its joints, and nothing hangs on it.
    void Solve(std::span<const NodePose> local);

    const Affine& node(std::size_t index) const { return world_[index]; }
    std::span<const Affine> joints(std::size_t skin) const {
        return std::span<const Affine>(joints_).subspan(skinStart_[skin], model_->skins[skin].joints.size());
    }

private:
    const Model* model_;
    std::vector<NodePose> rest_;
    std::vector<Affine> world_;
    std::vector<Affine> joints_;
    std::vector<std::size_t> skinStart_;
    // The nodes whose places a pose moves, each after its parent.
    std::vector<int> moving_;
};

}  // namespace ashfront
