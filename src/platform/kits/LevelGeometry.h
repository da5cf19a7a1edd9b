#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/kits/GroundShape.h"
#include "platform/kits/LevelSurfaces.h"
#include "platform/kits/SolidBox.h"
#include "platform/math/Aabb.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Ref.h"
#include "platform/services/ObjectRuntime.h"

namespace ashfront {

// The level's solid boxes as one collision world, so that both kits agree on what blocks a step,
// a bullet and a line of sight: an enemy that can see the player is one the player can shoot.
// Characters are upright cylinders standing on their feet. The ground is the level's GroundShape
// where it has one (else the plane at height 0): feet on it follow its height as they move, up
// slopes no steeper than kSteepestClimb, and only boxes reaching above the feet are in the way.
// Feet well above the ground (a marksman on a roof) keep their height.
class LevelGeometry {
public:
    // Boxes lower than this above the feet are walked over rather than into.
    static constexpr float kFootClearance = 0.05f;
    // The most a walk climbs per metre along the ground: about 35 degrees. A bank of sand or a
    // trench's side is walked up; a steeper face is a wall.
    static constexpr float kSteepestClimb = 0.7f;
    // Feet no higher than this over the ground stand on it.
    static constexpr float kOnGround = 0.5f;
    // A line of sight has to go this deep under the ground to be stopped by it, so one that only
    // grazes the ground at a character's feet still sees them.
    static constexpr float kSightGraze = 0.1f;

    // Gathers every solid box and every level's ground of the running game, active or not (each
    // counts while its object is active). Level geometry stands still, so each box's place is
    // taken now.
    void Collect(const ObjectRuntime& objects) {
        boxes_.clear();
        grounds_.clear();
        shapes_.clear();
        for (GameObject* root : objects.Roots()) Gather(*root);
    }

    std::size_t boxCount() const { return boxes_.size(); }

    // The shape of the ground being played on, or nullptr where it is the flat plane.
    const GroundShape* Shape() const {
        for (const Ref<GroundShape>& shape : shapes_)
            if (const GroundShape* found = shape.get(); found && found->counts()) return found;
        return nullptr;
    }

    float GroundHeight(float x, float z) const {
        const GroundShape* shape = Shape();
        return shape ? shape->HeightAt(x, z) : 0.0f;
    }

    Vector3 GroundNormal(float x, float z) const {
        const GroundShape* shape = Shape();
        return shape ? shape->NormalAt(x, z) : Vector3::Up();
    }

    // The nearest solid surface along a unit direction within maxDistance: a box, or the ground
    // (a hit with no box).
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RayHit& hit) const {
        bool found = RaycastBoxes(origin, direction, maxDistance, hit);
        const float reach = found ? hit.distance : maxDistance;
        float down = 0.0f;
        if (const GroundShape* shape = Shape()) {
            if (shape->Raycast(origin, direction, reach, down)) {
                const Vector3 at = origin + direction * down;
                hit = {down, shape->NormalAt(at.x, at.z), nullptr};
                found = true;
            }
        } else if (direction.y < -1e-4f && origin.y >= 0.0f && (down = -origin.y / direction.y) < reach) {
            hit = {down, Vector3::Up(), nullptr};
            found = true;
        }
        return found;
    }

    // The surface of the box a ray of this geometry struck; none for a plain box.
    std::optional<Surface> SurfaceOf(const RayHit& hit) const {
        for (const Entry& entry : boxes_)
            if (&entry.bounds == hit.box) return entry.box ? entry.box->surface : std::nullopt;
        return std::nullopt;
    }

    // What feet there stand on: the top of a box right under them, else the ground of the level
    // being played; none when neither says.
    std::optional<Surface> SurfaceUnder(Vector3 feet) const {
        for (const Entry& entry : boxes_) {
            const Aabb& b = entry.bounds;
            if (Counts(entry) && std::abs(b.max.y - feet.y) <= kFootClearance && feet.x >= b.min.x &&
                feet.x <= b.max.x && feet.z >= b.min.z && feet.z <= b.max.z)
                return entry.box->surface;
        }
        for (const Ref<LevelSurfaces>& ground : grounds_)
            if (const LevelSurfaces* found = ground.get(); found && found->current()) return found->underfoot();
        return std::nullopt;
    }

    // Whether a box or a rise of the ground stands between two points: a line of sight, a blast.
    bool Blocked(Vector3 from, Vector3 to) const {
        const Vector3 span = to - from;
        const float length = span.Length();
        if (length < 1e-6f) return false;
        if (const GroundShape* shape = Shape(); shape && shape->Dips(from, to, kSightGraze)) return true;
        RayHit hit;
        return RaycastBoxes(from, span / length, length, hit);
    }

    // Moves an upright cylinder standing at feet by delta's horizontal part, sliding along the
    // boxes in its way; feet on the ground follow its height and slide along a slope too steep to
    // climb. Long moves go in steps of half a radius, so nothing thin is tunnelled.
    Vector3 MoveUpright(Vector3 feet, Vector3 delta, float radius, float height) const {
        const float travel = std::sqrt(delta.x * delta.x + delta.z * delta.z);
        const int steps = std::max(1, static_cast<int>(std::ceil(travel / (radius * 0.5f))));
        const Vector3 step{delta.x / static_cast<float>(steps), 0.0f, delta.z / static_cast<float>(steps)};
        const bool grounded = feet.y <= GroundHeight(feet.x, feet.z) + kOnGround;
        Vector3 position = feet;
        if (grounded) position.y = GroundHeight(position.x, position.z);
        PushOut(position, radius, height);
        for (int i = 0; i < steps; ++i) {
            if (grounded) {
                if (!Climb(position, step) && !Climb(position, {step.x, 0.0f, 0.0f})) Climb(position, {0.0f, 0.0f, step.z});
            } else {
                position += step;
            }
            PushOut(position, radius, height);
            if (grounded) position.y = GroundHeight(position.x, position.z);
        }
        return position;
    }

    // The nearest box within reach (measured on the ground from the feet) that stands at least
    // minHeight above them: something to hide behind, other than `except`. nullptr when there is none.
    const Aabb* NearestCover(Vector3 feet, float reach, float minHeight, const Aabb* except = nullptr) const {
        const Aabb* nearest = nullptr;
        float best = reach * reach;
        for (const Entry& entry : boxes_) {
            if (!Counts(entry) || &entry.bounds == except || entry.bounds.max.y < feet.y + minHeight ||
                entry.bounds.min.y > feet.y + minHeight)
                continue;
            const float dx = feet.x - std::clamp(feet.x, entry.bounds.min.x, entry.bounds.max.x);
            const float dz = feet.z - std::clamp(feet.z, entry.bounds.min.z, entry.bounds.max.z);
            const float distance = dx * dx + dz * dz;
            if (distance <= best) {
                best = distance;
                nearest = &entry.bounds;
            }
        }
        return nearest;
    }

private:
    struct Entry {
        Ref<SolidBox> box;
        Aabb bounds;
    };

    bool RaycastBoxes(Vector3 origin, Vector3 direction, float maxDistance, RayHit& hit) const {
        bool found = false;
        RayHit candidate;
        for (const Entry& entry : boxes_) {
            if (!Counts(entry)) continue;
            if (entry.bounds.Raycast(origin, direction, maxDistance, candidate)) {
                maxDistance = candidate.distance;
                hit = candidate;
                found = true;
            }
        }
        return found;
    }

    // Takes a step on the ground unless it climbs steeper than a walk can; false when refused.
    bool Climb(Vector3& position, Vector3 step) const {
        const float run = std::sqrt(step.x * step.x + step.z * step.z);
        if (run < 1e-7f) return false;
        const float height = GroundHeight(position.x + step.x, position.z + step.z);
        if (height - position.y > kSteepestClimb * run + 1e-5f) return false;
        position = {position.x + step.x, height, position.z + step.z};
        return true;
    }

    static bool Counts(const Entry& entry) {
        const SolidBox* box = entry.box.get();
        return box && box->solid();
    }

    void Gather(GameObject& object) {
        for (const auto& component : object.components()) {
            if (auto* box = dynamic_cast<SolidBox*>(component.get())) boxes_.push_back({Ref<SolidBox>(box), box->WorldBounds()});
            if (auto* ground = dynamic_cast<LevelSurfaces*>(component.get())) grounds_.emplace_back(ground);
            if (auto* shape = dynamic_cast<GroundShape*>(component.get())) shapes_.emplace_back(shape);
        }
        for (std::size_t i = 0; i < object.childCount(); ++i) Gather(object.child(i));
    }

    // Pushes the cylinder out of every box it overlaps, along the shortest way out on the ground.
    void PushOut(Vector3& position, float radius, float height) const {
        for (int pass = 0; pass < 3; ++pass) {
            bool moved = false;
            for (const Entry& entry : boxes_) {
                const Aabb& b = entry.bounds;
                if (b.max.y <= position.y + kFootClearance || b.min.y >= position.y + height || !Counts(entry))
                    continue;
                const float dx = position.x - std::clamp(position.x, b.min.x, b.max.x);
                const float dz = position.z - std::clamp(position.z, b.min.z, b.max.z);
                const float squared = dx * dx + dz * dz;
                if (squared >= radius * radius) continue;
                if (squared > 1e-12f) {
                    const float distance = std::sqrt(squared);
                    const float push = (radius - distance) / distance;
                    position.x += dx * push;
                    position.z += dz * push;
                } else {
                    // The centre is inside the box: leave by the nearest side.
                    const float exits[4] = {position.x - b.min.x + radius, b.max.x - position.x + radius,
                                            position.z - b.min.z + radius, b.max.z - position.z + radius};
                    const int side = static_cast<int>(std::min_element(exits, exits + 4) - exits);
                    if (side == 0)
                        position.x -= exits[0];
                    else if (side == 1)
                        position.x += exits[1];
                    else if (side == 2)
                        position.z -= exits[2];
                    else
                        position.z += exits[3];
                }
                moved = true;
            }
            if (!moved) return;
        }
    }

    std::vector<Entry> boxes_;
    std::vector<Ref<LevelSurfaces>> grounds_;
    std::vector<Ref<GroundShape>> shapes_;
};

}  // namespace ashfront
