#pragma once

#include <string_view>

#include "platform/kits/WeaponsHolder.h"

namespace ashfront {

class Weapon;

// What the player's hands are doing with the weapon in hand, for the first-person arms to play:
// one action at a time (a draw, a shot, a reload, a throw) over the seconds the weapons give it,
// and between them the loop the player's movement calls for (standing, walking, running). A new
// action cuts the one before short, as a switch cuts a reload.
class HandMotion {
public:
    // Starts `clip` from its beginning, to last `seconds`; the loop follows it.
    void Play(std::string_view clip, float seconds);
    // Moves on; with no action playing, `loop` plays (from its start when it was not playing).
    void Advance(float seconds, std::string_view loop);
    WeaponsHolder::HandClip clip() const { return {name_, seconds_, length_}; }

    // The reload a gun's figures call for: a revolver's cylinder, a pump gun's shells one by
    // one, a handgun's magazine in the grip, a long gun's ahead of the trigger (racking the
    // action after it when the magazine was empty).
    static std::string_view ReloadClip(const Weapon& gun);
    // What the hands do moving at `move` (the stick or keys, -1..1 each way): a push fully
    // forward runs, any other move walks, none stands.
    static std::string_view LoopFor(float moveX, float moveY);

private:
    std::string_view name_ = "idle";
    float seconds_ = 0.0f;
    float length_ = 0.0f;  // 0 while a loop plays
};

}  // namespace ashfront
