/*
 * Works out where each node stands in the model's space and, from that, the joint matrices of all
 * skins, kept in one flat array. The constructor solves the rest pose over the whole model. Later
 * solves overwrite the same arrays from one local pose per model node.
 */
#include "model/ModelPose.h"

#include <vector>

namespace ashfront {

ModelPose::ModelPose(const Model& model) : model_(&model), world_(model.nodes.size()) {
    rest_.reserve(model.nodes.size());
    for (const Model::Node& node : model.nodes) rest_.push_back({node.translation, node.rotation, node.scale});
    std::size_t start = 0;
    for (const Model::Skin& skin : model.skins) {
        // Skins of 3 and 5 joints start at 0 and 3, in 8 matrices.
        skinStart_.push_back(start);
        start += skin.joints.size();
    }
    joints_.resize(start);
    // Every node once, then only those whose places anything reads.
    moving_ = model.order;
    // Must come before the erase below: later solves skip the dropped nodes, which keep the place
    // written here.
    Solve(rest_);
    std::erase_if(moving_, [&model](int index) {
        const Model::Node& node = model.nodes[static_cast<std::size_t>(index)];
        return node.mesh >= 0 && node.skin >= 0 && node.children.empty();
    });
}

void ModelPose::Solve(std::span<const NodePose> local) {
    for (const int index : moving_) {
        const auto i = static_cast<std::size_t>(index);
        const NodePose& pose = local[i];
        const Affine placed = Affine::FromTrs(pose.translation, pose.rotation, pose.scale);
        const int parent = model_->nodes[i].parent;
        world_[i] = parent < 0 ? placed : world_[static_cast<std::size_t>(parent)] * placed;
    }
    for (std::size_t s = 0; s < model_->skins.size(); ++s) {
        const Model::Skin& skin = model_->skins[s];
        for (std::size_t j = 0; j < skin.joints.size(); ++j)
            joints_[skinStart_[s] + j] = world_[static_cast<std::size_t>(skin.joints[j])] * skin.inverseBind[j];
    }
}

}  // namespace ashfront
