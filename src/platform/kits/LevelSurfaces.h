#pragma once

#include "platform/kits/ImpactSurface.h"
#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/services/ObjectRuntime.h"

namespace ashfront {

// What a level's ground and its plain boxes are made of, for the shots that strike them: sand
// on a beach, earth in the trenches, concrete in the yards. It stands on the level's own object,
// so the active level's is the one read; a level without one is earth and concrete.
class LevelSurfaces : public Component {
public:
    ImpactSurface ground = ImpactSurface::Earth;
    ImpactSurface boxes = ImpactSurface::Concrete;

    // The one on an active object of the running game, or nullptr.
    static const LevelSurfaces* FindActive(const ObjectRuntime& objects) {
        for (GameObject* root : objects.Roots())
            if (const LevelSurfaces* found = Search(*root)) return found;
        return nullptr;
    }

    static void Reflect(TypeBuilder<LevelSurfaces>& type) {
        type.Field("ground", &LevelSurfaces::ground).Field("boxes", &LevelSurfaces::boxes);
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
