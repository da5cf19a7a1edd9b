#pragma once

#include <string>

#include "platform/math/Vector3.h"

namespace ashfront {

class LevelGeometry;
class LiveGrenades;
class PlayerBody;
class TargetSet;

// Everything a weapon needs to fire once: where the sights are and look, and the world it fires
// into.
struct ShotContext {
    Vector3 origin;
    Vector3 direction;  // of unit length
    Vector3 feet;       // the shooter's, where the ground is
    const LevelGeometry& geometry;
    const TargetSet& targets;
    LiveGrenades& grenades;
    const std::string& killerTag;
};

}  // namespace ashfront
