#pragma once

#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/services/Model.h"

namespace ashfront {

// The ground a level stands on, as its footsteps hear it: sand, earth, water, concrete... One
// sits on each level's object and counts while that object is active, so the level being played
// gives the ground.
class Ground : public Component {
public:
    Model::Surface surface = Model::Surface::None;

    bool underfoot() const { return gameObject().activeInHierarchy(); }

    static void Reflect(TypeBuilder<Ground>& type) { type.Field("surface", &Ground::surface); }
};

}  // namespace ashfront
