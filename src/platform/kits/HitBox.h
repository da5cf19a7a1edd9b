#pragma once

#include <string>

#include "platform/math/Aabb.h"
#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

// A part of a character that shots strike: a box of `size` turned with its object, offset by
// `center` in the object's own axes. The object is named after the part ("NeckHead" is the head;
// "Chest", "Stomach", "Arm", "Leg", ...), and that name is what the damage reports. A struck part
// multiplies the damage by its damageMultiplier. A switched-off box (a dead character's) is
// passed through.
class HitBox : public Component {
public:
    Vector3 size{0.4f, 0.4f, 0.4f};
    Vector3 center;
    float damageMultiplier = 1.0f;
    bool enabled = true;

    const std::string& part() const { return gameObject().name(); }
    bool strikable() const { return enabled && gameObject().activeInHierarchy(); }
    Vector3 WorldCenter() const {
        const Transform& transform = gameObject().transform();
        return transform.position() + transform.rotation() * center;
    }

    // How far along the ray (a unit direction) the box is entered; false when missed or beyond
    // maxDistance.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance) const {
        const Transform& transform = gameObject().transform();
        const Vector3 place = transform.position();
        // Most rays pass far from most boxes: a sphere around the box turns them away before its
        // rotation is worked out up the chain of its parents.
        const float reach = center.Length() + size.Length() * 0.5f;
        const Vector3 toBox = place - origin;
        const float along = toBox.Dot(direction);
        if (along < -reach || along - reach > maxDistance || toBox.Dot(toBox) - along * along > reach * reach) return false;
        const Quaternion toLocal = transform.rotation().Inverse();
        const Vector3 localOrigin = toLocal * (origin - place) - center;
        const Vector3 localDirection = toLocal * direction;
        RayHit hit;
        if (!Aabb::Around(Vector3::Zero(), size).Raycast(localOrigin, localDirection, maxDistance, hit)) return false;
        distance = hit.distance;
        return true;
    }

    static void Reflect(TypeBuilder<HitBox>& type) {
        type.Field("size", &HitBox::size)
            .Field("center", &HitBox::center)
            .Field("damageMultiplier", &HitBox::damageMultiplier)
            .Field("enabled", &HitBox::enabled);
    }
};

}  // namespace ashfront
