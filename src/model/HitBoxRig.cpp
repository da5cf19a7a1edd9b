/*
 * Pairs a character's hit boxes with the model's nodes once, in the constructor, and then moves
 * them from each pose. The pairs are kept in bindings_ as a box and a node number, so Place
 * searches for nothing. The pose given to Place must therefore number its nodes as the
 * constructor's model does.
 */
#include "model/HitBoxRig.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ashfront {

namespace {

// Looks at direct children only, in child order, which decides the pairing.
std::vector<HitBox*> HitBoxesUnder(const GameObject& character) {
    std::vector<HitBox*> boxes;
    for (std::size_t i = 0; i < character.childCount(); ++i)
        if (auto* box = character.child(i).GetComponent<HitBox>()) boxes.push_back(box);
    return boxes;
}

// The rotation part of a place, which may carry a scale.
Quaternion RotationOf(const Affine& place) {
    // Columns 1 and 2 are where the place sends the y and z axes, stretched by its scale.
    const Vector3 up{place.at(0, 1), place.at(1, 1), place.at(2, 1)};
    const Vector3 forward{place.at(0, 2), place.at(1, 2), place.at(2, 2)};
    return Quaternion::LookRotation(forward, up);
}

}  // namespace

HitBoxRig::HitBoxRig(const Model& model, GameObject& character) {
    std::vector<HitBox*> unpaired = HitBoxesUnder(character);
    // Without hit boxes of its own the object is only shown, not shot at.
    if (unpaired.empty()) return;
    const auto mismatch = [&](const std::string& part) {
        const auto inModel = std::count_if(model.nodes.begin(), model.nodes.end(),
                                           [&](const Model::Node& node) { return node.hitBox && node.hitBox->part == part; });
        // Gathered afresh, because unpaired has already lost the boxes matched so far.
        const std::vector<HitBox*> all = HitBoxesUnder(character);
        const auto onObject = std::count_if(all.begin(), all.end(), [&](const HitBox* box) { return box->part() == part; });
        return std::runtime_error(model.file + " has " + std::to_string(inModel) + " \"" + part + "\" hit boxes and " +
                                  character.name() + " " + std::to_string(onObject));
    };
    for (std::size_t node = 0; node < model.nodes.size(); ++node) {
        const std::optional<Model::HitBox>& empty = model.nodes[node].hitBox;
        if (!empty) continue;
        const auto match = std::find_if(unpaired.begin(), unpaired.end(),
                                        [&](const HitBox* box) { return box->part() == empty->part; });
        if (match == unpaired.end()) throw mismatch(empty->part);
        (*match)->size = empty->size;
        (*match)->center = Vector3::Zero();
        bindings_.push_back({Ref<HitBox>(*match), node});
        // Erasing keeps the order of the rest, so the next empty of this part gets the next box.
        unpaired.erase(match);
    }
    if (!unpaired.empty()) throw mismatch(unpaired.front()->part());
}

void HitBoxRig::Place(const ModelPose& pose) const {
    for (const Binding& binding : bindings_) {
        HitBox* box = binding.box.get();
        // A box that is gone is passed over.
        if (!box) continue;
        const Affine& place = pose.node(binding.node);
        Transform& transform = box->gameObject().transform();
        transform.SetLocalPosition(place.translation());
        transform.SetLocalRotation(RotationOf(place));
    }
}

}  // namespace ashfront
