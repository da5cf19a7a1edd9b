#pragma once

#include "platform/kits/LevelGeometry.h"
#include "platform/math/Vector3.h"
#include "platform/services/ObjectRuntime.h"

namespace ashfront {

// Walks an upright body on the ground towards a goal and round the level's solid boxes on the
// way. Each step looks along the straight line to the goal, low down; when a box is in the way it
// heads for the corner of that box, held off by the body's radius, that makes the way round the
// shortest, and keeps to that corner until it gets there (or the line to the goal clears, or
// another box comes between), so that it never dithers between two. From a corner it takes the
// next, and once past the box the line is clear again. The boxes are gathered once, at load, and
// a step allocates nothing.
class BoxSteering {
public:
    BoxSteering(float radius, float height) : radius_(radius), height_(height) {}

    void Collect(const ObjectRuntime& objects) { geometry_.Collect(objects); }

    // Where to head now from feet, on the ground: the goal itself while nothing stands between.
    Vector3 Waypoint(Vector3 feet, Vector3 goal);
    // Moves the body standing at feet up to `distance` metres towards the waypoint, sliding
    // along any box it still brushes; answers where it ends.
    Vector3 Step(Vector3 feet, Vector3 waypoint, float distance) const;

private:
    // The line is looked along this high above the feet: over the ground, under every box.
    static constexpr float kProbeHeight = 0.25f;
    // How far past the body's radius a corner is held off the box.
    static constexpr float kClearance = 0.15f;
    // A corner this close on the ground counts as reached.
    static constexpr float kReached = 0.05f;

    bool Clear(Vector3 from, Vector3 to) const;
    // The corner of the box that makes the way from feet to goal round it the shortest, one that
    // can be walked to straight; false when there is none.
    bool NearestWayRound(const Aabb& box, Vector3 feet, Vector3 goal, Vector3& corner) const;

    LevelGeometry geometry_;
    float radius_;
    float height_;
    bool rounding_ = false;  // heading for corner_
    Vector3 corner_;
};

}  // namespace ashfront
