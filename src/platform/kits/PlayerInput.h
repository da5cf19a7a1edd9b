#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/math/Vector2.h"
#include "platform/objects/Component.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

// The player's commands, on the object "Player". Whatever plays the player writes here: the
// keyboard and mouse, the touch controls (bound to the Press methods), a gamepad, automation or
// the autoplay bot. Held states last until changed; look movement and presses gather until the
// shooter kit takes them on its next frame, so a press between two frames is never lost.
class PlayerInput : public Component {
public:
    enum class Press : std::uint8_t { Fire, Zoom, Reload, Grenade, NextWeapon, PreviousWeapon };

    // x strafes right, y walks forward; kept within the unit circle.
    void SetMove(Vector2 axes) {
        const float length = std::sqrt(axes.x * axes.x + axes.y * axes.y);
        move_ = length > 1.0f ? axes * (1.0f / length) : axes;
    }
    // In look units (LookController): x turns right, y looks up.
    void AddLook(Vector2 units) { look_ = look_ + units; }
    void SetFireHeld(bool held) { fireHeld_ = held; }

    void PressFire() { Raise(Press::Fire); }
    void PressZoom() { Raise(Press::Zoom); }
    void PressReload() { Raise(Press::Reload); }
    void PressGrenade() { Raise(Press::Grenade); }
    void PressNextWeapon() { Raise(Press::NextWeapon); }
    void PressPreviousWeapon() { Raise(Press::PreviousWeapon); }
    void PressWeaponSlot(int slot) { weaponSlot_ = slot; }

    Vector2 move() const { return move_; }
    bool fireHeld() const { return fireHeld_; }

    // The kit's side: each answers what gathered since it last asked, and forgets it.
    Vector2 TakeLook() { return std::exchange(look_, Vector2{}); }
    bool TakePress(Press press) {
        const auto bit = static_cast<std::uint8_t>(1u << static_cast<unsigned>(press));
        const bool raised = (presses_ & bit) != 0;
        presses_ = static_cast<std::uint8_t>(presses_ & ~bit);
        return raised;
    }
    // The slot asked for by number, or -1.
    int TakeWeaponSlot() { return std::exchange(weaponSlot_, -1); }

    static void Reflect(TypeBuilder<PlayerInput>& type) {
        type.Method("PressFire", &PlayerInput::PressFire)
            .Method("PressZoom", &PlayerInput::PressZoom)
            .Method("PressReload", &PlayerInput::PressReload)
            .Method("PressGrenade", &PlayerInput::PressGrenade)
            .Method("PressNextWeapon", &PlayerInput::PressNextWeapon)
            .Method("PressPreviousWeapon", &PlayerInput::PressPreviousWeapon)
            .Method("PressWeaponSlot", &PlayerInput::PressWeaponSlot)
            .Method("SetFireHeld", &PlayerInput::SetFireHeld);
    }

private:
    void Raise(Press press) { presses_ = static_cast<std::uint8_t>(presses_ | (1u << static_cast<unsigned>(press))); }

    Vector2 move_;
    Vector2 look_;
    bool fireHeld_ = false;
    std::uint8_t presses_ = 0;
    int weaponSlot_ = -1;
};

}  // namespace ashfront
