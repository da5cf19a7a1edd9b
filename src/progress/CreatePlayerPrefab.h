#pragma once

#include "platform/objects/Behaviour.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

// Writes the starting balances the first time the game runs on a device.
class CreatePlayerPrefab : public Behaviour {
public:
    void Start() override;
    void CreateGamePlayerPrefs();

    static void Reflect(TypeBuilder<CreatePlayerPrefab>&) {}
};

}  // namespace ashfront
