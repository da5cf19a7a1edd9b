#pragma once

#include "platform/math/Vector3.h"

namespace ashfront {

// A limb of two bones (an upper arm and a forearm) reaching from its root to a point: where its
// middle joint (the elbow) stands so both bones keep their lengths, bent towards a side.
class TwoBoneReach {
public:
    // The elbow of a limb from `root` to `target`, bones `upper` and `lower` metres long, bent
    // towards `bendTowards` (a direction; only its part across the limb counts). A target beyond
    // the limb's reach gets the limb straight towards it; one nearer than the bones allow, the
    // limb folded as far as it goes.
    static Vector3 Elbow(Vector3 root, Vector3 target, float upper, float lower, Vector3 bendTowards);
};

}  // namespace ashfront
