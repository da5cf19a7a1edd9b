#include "kits/shooter/HandMotion.h"

#include "platform/kits/Weapon.h"

namespace ashfront {

void HandMotion::Play(std::string_view clip, float seconds) {
    name_ = clip;
    seconds_ = 0.0f;
    // An action of no length still shows for the frame it starts on.
    length_ = seconds > 0.0f ? seconds : 1e-3f;
}

void HandMotion::Advance(float seconds, std::string_view loop) {
    seconds_ += seconds;
    if (length_ > 0.0f) {
        if (seconds_ < length_) return;
        name_ = loop;
        seconds_ -= length_;
        length_ = 0.0f;
        return;
    }
    if (name_ != loop) {
        name_ = loop;
        seconds_ = 0.0f;
    }
}

std::string_view HandMotion::ReloadClip(const Weapon& gun) {
    // The same lines that shape the gun in hand: a small magazine, a modest reach and a light
    // round make a handgun; a heavy charge at short reach is a pump gun.
    const bool handgun = gun.magazineSize() <= 20 && gun.range() <= 60.0f && gun.damage() < 65.0f;
    if (handgun) return gun.magazineSize() <= 6 ? "reload_revolver" : "reload_pistol";
    if (gun.damage() >= 65.0f && gun.range() <= 30.0f) return "reload_shells";
    return gun.bulletsInMagazine() == 0 ? "reload_empty" : "reload";
}

std::string_view HandMotion::LoopFor(float moveX, float moveY) {
    if (moveX == 0.0f && moveY == 0.0f) return "idle";
    return moveY > 0.9f ? "run" : "walk";
}

}  // namespace ashfront
