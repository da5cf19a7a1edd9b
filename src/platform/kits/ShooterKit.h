#pragma once

#include <string_view>

#include "platform/kits/LookController.h"
#include "platform/kits/PlayerBody.h"
#include "platform/kits/PlayerInput.h"
#include "platform/kits/Weapon.h"
#include "platform/kits/WeaponsHolder.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/SoundSource.h"
#include "platform/services/ObjectRuntime.h"

namespace ashfront {

// The first-person character-and-weapons kit, reached by role. The scene object "Player" (its
// position is the player's feet, its rotation the heading) carries the PlayerInput and has the
// children "FPS Weapons" (WeaponsHolder), "FPS Camera" (LookController) and "FPS Player"
// (PlayerBody). Every lookup answers nullptr when the part is missing.
class ShooterKit {
public:
    static constexpr std::string_view kPlayerObject = "Player";
    static constexpr std::string_view kWeaponsObject = "FPS Weapons";
    static constexpr std::string_view kCameraObject = "FPS Camera";
    static constexpr std::string_view kBodyObject = "FPS Player";
    // The killer tag of everything the player's weapons do.
    static constexpr std::string_view kPlayerKillerTag = "Player";

    // The active object "Player" of the running game.
    static GameObject* FindPlayer(const ObjectRuntime& objects) { return objects.Find(kPlayerObject); }

    static PlayerInput* Input(const GameObject& player) { return player.GetComponent<PlayerInput>(); }
    static WeaponsHolder* Weapons(const GameObject& player) { return Part<WeaponsHolder>(player, kWeaponsObject); }
    static LookController* Look(const GameObject& player) { return Part<LookController>(player, kCameraObject); }
    static PlayerBody* Body(const GameObject& player) { return Part<PlayerBody>(player, kBodyObject); }

    // Switches every sound source of the object and of its active descendants on or off.
    static void SwitchSounds(const GameObject& object, bool on) {
        for (const auto& component : object.components())
            if (auto* sound = dynamic_cast<SoundSource*>(component.get())) sound->SetOn(on);
        for (std::size_t i = 0; i < object.childCount(); ++i)
            if (const GameObject& child = object.child(i); child.activeSelf()) SwitchSounds(child, on);
    }

private:
    template <class T>
    static T* Part(const GameObject& player, std::string_view name) {
        GameObject* part = player.FindChild(name);
        return part ? part->GetComponent<T>() : nullptr;
    }
};

}  // namespace ashfront
