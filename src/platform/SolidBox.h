#pragma once

#include "platform/Aabb.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/TypeBuilder.h"

namespace ashfront {

// A piece of level geometry: an axis-aligned box of `size`, centred on its object's world
// position, that stops characters, bullets, grenades and sight. Its object's rotation and scale
// do not turn or stretch it, and the box counts only while its object is active.
class SolidBox : public Component {
public:
    Vector3 size = Vector3::One();

    Aabb WorldBounds() const { return Aabb::Around(gameObject().transform().position(), size); }
    bool solid() const { return gameObject().activeInHierarchy(); }

    static void Reflect(TypeBuilder<SolidBox>& type) { type.Field("size", &SolidBox::size); }
};

}  // namespace ashfront
