#pragma once

#include <optional>

#include "platform/math/Aabb.h"
#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/services/Surface.h"

namespace ashfront {

// A piece of level geometry: an axis-aligned box of `size`, centred on its object's world
// position, that stops characters, bullets, grenades and sight. Its object's rotation and scale
// do not turn or stretch it, and the box counts only while its object is active. `surface` is
// what a shot strikes there and a step on its top sounds of (a prop's, from its model); the
// level's plain boxes name none, and a shot takes its level's word for them. A box
// not `shown` still stops all that but is not drawn: the edge of a level that the scenery beyond
// it marks.
class SolidBox : public Component {
public:
    Vector3 size = Vector3::One();
    std::optional<Surface> surface;
    bool shown = true;

    Aabb WorldBounds() const { return Aabb::Around(gameObject().transform().position(), size); }
    bool solid() const { return gameObject().activeInHierarchy(); }

    static void Reflect(TypeBuilder<SolidBox>& type) {
        type.Field("size", &SolidBox::size).Field("surface", &SolidBox::surface).Field("shown", &SolidBox::shown);
    }
};

}  // namespace ashfront
