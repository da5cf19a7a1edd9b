/*
 * Finds the level's controller by its object's name and tells whether its completion screen is
 * showing; a missing object, controller or screen answers false.
 */
#include "app/LevelOutcome.h"

#include "host/HostRuntime.h"
#include "level/GameController.h"
#include "platform/kits/LevelHooks.h"

namespace ashfront {

bool LevelWonOnScreen(HostRuntime& host) {
    GameObject* object = host.world().Find(LevelHooks::kObjectName);
    const GameController* level = object ? object->GetComponent<GameController>() : nullptr;
    return level && level->gameCompleteScreen && level->gameCompleteScreen->activeInHierarchy();
}

}  // namespace ashfront
