#pragma once

#include <string>

#include "platform/math/Vector3.h"
#include "platform/services/Surface.h"

namespace ashfront {

class LevelGeometry;
class LiveGrenades;
class PlayerBody;
class ShotMarks;
class TargetSet;

// Everything a weapon needs to fire once: where the sights are and look, the world it fires
// into, and where it leaves the marks of its strikes. The ground and the level's boxes that name
// no surface of their own strike as the level's defaults.
struct ShotContext {
    Vector3 origin;
    Vector3 direction;  // of unit length
    const LevelGeometry& geometry;
    const TargetSet& targets;
    LiveGrenades& grenades;
    const std::string& killerTag;
    ShotMarks& marks;
    Surface groundSurface = Surface::Earth;
    Surface boxSurface = Surface::Concrete;
};

}  // namespace ashfront
