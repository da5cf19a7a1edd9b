/*
 * Decides whether presses may reach the player, closes or resumes through named UI handlers, and
 * shapes gun and move input, with an advert on show overriding both play and resume.
 */
#include "render/LevelControls.h"

#include <cmath>

#include "host/HostRuntime.h"
#include "host/ads/AdOverlay.h"
#include "platform/ShooterKit.h"
#include "render/UiPresses.h"

namespace ashfront {

PlayerInput* LevelControls::Playing(HostRuntime& host) {
    // An advert takes every press first; the host holds the level still under it from the next
    // frame, and until then the input must not play it either.
    if (AdvertShown(host) || host.shellService().timeScale() <= 0.0f) return nullptr;
    const GameObject* player = ShooterKit::FindPlayer(host.world());
    if (!player) return nullptr;
    // A player with no body still gets its input; only a body that reports dead withholds it.
    if (const PlayerBody* body = ShooterKit::Body(*player); body && body->dead()) return nullptr;
    return ShooterKit::Input(*player);
}

bool LevelControls::AdvertShown(HostRuntime& host) {
    return host.adService().showing() != LocalAdService::Showing::Nothing;
}

void LevelControls::GoBack(HostRuntime& host, UiPresses& presses) {
    if (AdvertShown(host)) {
        // The second handler is tried only when the first press returns false.
        if (!presses.PressHandler(AdOverlay::kCloseInterstitial)) presses.PressHandler(AdOverlay::kCloseRewardedVideo);
        return;
    }
    presses.PressHandler(kResumeHandler);
}

void LevelControls::SelectGun(HostRuntime& host, PlayerInput& input, WeaponsHolder::Carried which) {
    const GameObject* player = ShooterKit::FindPlayer(host.world());
    const WeaponsHolder* weapons = player ? ShooterKit::Weapons(*player) : nullptr;
    if (!weapons) return;
    // Slot 0 counts as a gun; a negative slot presses nothing.
    if (const int slot = weapons->CarriedGunSlot(which); slot >= 0) input.PressWeaponSlot(slot);
}

Vector2 LevelControls::ClampedMove(Vector2 sum) {
    const float length = std::hypot(sum.x, sum.y);
    // Keys (1, 1), length 1.41, become about (0.71, 0.71); a half-pushed stick keeps its length,
    // and zero is never divided by.
    return length > 1.0f ? sum * (1.0f / length) : sum;
}

}  // namespace ashfront
