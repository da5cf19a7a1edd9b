#pragma once

#include <span>

#include "model/NodePose.h"
#include "platform/services/Model.h"

namespace ashfront {

// Reads a clip's keys at one moment.
class ClipSampler {
public:
    // Writes what the clip gives each node it moves at `time` seconds (held at its first and
    // last keys outside them) into pose, one entry per node of the model; the nodes it does not
    // move keep what pose holds. Allocates nothing.
    static void Sample(const Model::Clip& clip, float time, std::span<NodePose> pose);
};

}  // namespace ashfront
