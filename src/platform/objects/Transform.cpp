/*
 * Derives world position and rotation by walking up the parent chain on each call. No world value
 * is cached, so moving a parent shows in its children at once. The setters go the other way and
 * store a local value.
 */
#include "platform/objects/Transform.h"

#include "platform/objects/GameObject.h"

namespace ashfront {

const Transform* Transform::parentTransform() const {
    const GameObject* parent = owner_->parent();
    return parent ? &parent->transform() : nullptr;
}

Vector3 Transform::position() const {
    const Transform* parent = parentTransform();
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    const Transform* parent = parentTransform();
    return parent ? (parent->rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetPosition(Vector3 position) {
    const Transform* parent = parentTransform();
    localPosition_ = parent ? parent->InverseTransformPoint(position) : position;
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = parentTransform();
    // World is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent ? parent->rotation().Inverse() * rotation : rotation);
}

void Transform::LookAt(Vector3 worldPoint) {
    const Vector3 direction = worldPoint - position();
    // A point at the object's own position gives no direction; the rotation then stays.
    if (direction.Length() > 0.0f) SetRotation(Quaternion::LookRotation(direction));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, rotate, then shift: with scale 2, no rotation and position (5, 0, 0), local (1, 0, 0)
    // becomes (7, 0, 0).
    const Vector3 inParent = localRotation_ * local.Scaled(localScale_) + localPosition_;
    const Transform* parent = parentTransform();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* parent = parentTransform();
    // Ancestors are undone first, outermost to innermost, then the local steps in reverse: (7 - 5)
    // / 2 gives 1 again.
    const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    const Vector3 unrotated = localRotation_.Inverse() * (inParent - localPosition_);
    // An axis scaled to 0 cannot be inverted and answers 0.
    auto safeDivide = [](float value, float by) { return by != 0.0f ? value / by : 0.0f; };
    return {safeDivide(unrotated.x, localScale_.x), safeDivide(unrotated.y, localScale_.y),
            safeDivide(unrotated.z, localScale_.z)};
}

}  // namespace ashfront
