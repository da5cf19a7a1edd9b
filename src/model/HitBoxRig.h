#pragma once

#include <cstddef>
#include <vector>

#include "model/ModelPose.h"
#include "platform/kits/HitBox.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Ref.h"
#include "platform/services/Model.h"

namespace ashfront {

// Keeps a modelled character's hit boxes on its joints, so that a shot strikes what is drawn.
// Each HitBox object under the character is paired with one of the model's hit-box empties of
// its part, in the file's order (the first "Arm" object with the first "Arm" empty, ...), takes
// that empty's size and, after every pose, stands where the empty stands and turns with it.
// An object without HitBox objects is only shown; one with them must pair every one.
class HitBoxRig {
public:
    // Throws, naming the part, when the character's hit boxes and the model's do not pair up.
    HitBoxRig(const Model& model, GameObject& character);

    void Place(const ModelPose& pose) const;
    std::size_t boundCount() const { return bindings_.size(); }

private:
    struct Binding {
        Ref<HitBox> box;
        std::size_t node = 0;
    };
    std::vector<Binding> bindings_;
};

}  // namespace ashfront
