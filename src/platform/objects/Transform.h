#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace ashfront {

class GameObject;

// Position, rotation and scale of a GameObject relative to its parent, with the world values
// derived through the parent chain.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 position) { localPosition_ = position; }
    void SetLocalRotation(Quaternion rotation) { localRotation_ = rotation.Normalized(); }
    void SetLocalScale(Vector3 scale) { localScale_ = scale; }

    Vector3 position() const;
    Quaternion rotation() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }

    // Turns about its own axes by Euler angles in degrees.
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }
    void LookAt(Vector3 worldPoint);

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

private:
    friend class GameObject;
    const Transform* parentTransform() const;

    GameObject* owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
};

}  // namespace ashfront
