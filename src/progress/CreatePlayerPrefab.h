#pragma once

#include "platform/Behaviour.h"
#include "platform/TypeBuilder.h"

namespace ashfront {

// Writes the starting balances the first time the game runs on a device.
class CreatePlayerPrefab : public Behaviour {
public:
    void Start() override;
    void CreateGamePlayerPrefs();

    static void Reflect(TypeBuilder<CreatePlayerPrefab>&) {}
};

}  // namespace ashfront
