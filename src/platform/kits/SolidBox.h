#pragma once

#include "platform/math/Aabb.h"
#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/services/Model.h"

namespace ashfront {

// A piece of level geometry: an axis-aligned box of `size`, centred on its object's world
// position, that stops characters, bullets, grenades and sight. Its object's rotation and scale
// do not turn or stretch it, and the box counts only while its object is active. `surface` is
// what a shot strikes there (a prop's, from its model; none for the level's plain boxes).
class SolidBox : public Component {
public:
    Vector3 size = Vector3::One();
    Model::Surface surface = Model::Surface::None;

    Aabb WorldBounds() const { return Aabb::Around(gameObject().transform().position(), size); }
    bool solid() const { return gameObject().activeInHierarchy(); }

    static void Reflect(TypeBuilder<SolidBox>& type) { type.Field("size", &SolidBox::size).Field("surface", &SolidBox::surface); }
};

}  // namespace ashfront
