#pragma once

#include <string>
#include <string_view>

#include "platform/objects/GameObject.h"
#include "platform/services/ObjectRuntime.h"

namespace ashfront {

// What the gameplay kits and the advertising policy tell the level controller. The controller carries it on the scene object
// "GameController"; the kits look it up there when something happens, so they never depend on the
// level's own code.
class LevelHooks {
public:
    static constexpr std::string_view kObjectName = "GameController";

    virtual ~LevelHooks() = default;

    // An enemy died. hitBody, maximumDistance and killBy are what its last damage that came with
    // them left behind: the hit-box part, the distance from where the shot came, the killer tag.
    virtual void NPCDie(const std::string& hitBody, float maximumDistance, const std::string& killBy) = 0;
    // The player died.
    virtual void LevelFaild() = 0;
    // Raises or lowers the scope overlay: aiming through the sights began or ended.
    virtual void SetShowSlider(bool shown) = 0;
    // A rewarded health pack was paid: the level's offer of one (its health button) goes away.
    virtual void HealthPackRewarded() = 0;

    // The hooks on the active object "GameController", or nullptr when there is none.
    static LevelHooks* Find(const ObjectRuntime& objects) {
        GameObject* controller = objects.Find(kObjectName);
        return controller ? controller->GetComponent<LevelHooks>() : nullptr;
    }
};

}  // namespace ashfront
