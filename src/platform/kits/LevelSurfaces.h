#pragma once

#include <optional>

#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/services/ObjectRuntime.h"
#include "platform/services/Surface.h"

namespace ashfront {

// What a level's ground and its plain boxes are made of: sand on a beach, earth in the trenches,
// concrete in the yards. The shots that strike them read it, and so do the footsteps on the open
// ground, unless `footing` names what the feet hear there instead (the boards of a pier over its
// stones). It stands on the level's own object and counts while that object is active, so the
// level being played gives it; a level without one is earth and concrete to a shot.
class LevelSurfaces : public Component {
public:
    Surface ground = Surface::Earth;
    Surface boxes = Surface::Concrete;
    std::optional<Surface> footing;

    bool current() const { return gameObject().activeInHierarchy(); }
    // What a step on the open ground sounds of.
    Surface underfoot() const { return footing.value_or(ground); }

    // The one on an active object of the running game, or nullptr.
    static const LevelSurfaces* FindActive(const ObjectRuntime& objects) {
        for (GameObject* root : objects.Roots())
            if (const LevelSurfaces* found = Search(*root)) return found;
        return nullptr;
    }

    static void Reflect(TypeBuilder<LevelSurfaces>& type) {
        type.Field("ground", &LevelSurfaces::ground).Field("boxes", &LevelSurfaces::boxes).Field("footing", &LevelSurfaces::footing);
    }

private:
    static const LevelSurfaces* Search(const GameObject& object) {
        if (!object.activeInHierarchy()) return nullptr;
        if (const auto* surfaces = object.GetComponent<LevelSurfaces>()) return surfaces;
        for (std::size_t i = 0; i < object.childCount(); ++i)
            if (const LevelSurfaces* found = Search(object.child(i))) return found;
        return nullptr;
    }
};

}  // namespace ashfront
