/*
 * Turns pad buttons, back presses and app pauses into player input or UI presses, depending on
 * whether a level is being played. Playing makes that decision for PauseForApp, while
 * PressPadButton takes the player as an argument and treats null as not playing. Menu actions are
 * done by pressing a named UI handler, and a false answer from PressHandler lets GoBack try the
 * next one.
 */
#include "input/LevelControls.h"

#include <cmath>

#include "host/ads/AdOverlay.h"
#include "host/HostRuntime.h"
#include "input/MenuFocus.h"
#include "input/UiPresses.h"
#include "platform/kits/PlayerInput.h"
#include "platform/kits/ShooterKit.h"

namespace ashfront {

PlayerInput* LevelControls::Playing(HostRuntime& host) {
    // An advert takes every press first; the host holds the level still under it from the next
    // frame, and until then the input must not play it either.
    if (AdvertShown(host) || host.shellService().timeScale() <= 0.0f) return nullptr;
    const GameObject* player = ShooterKit::FindPlayer(host.world());
    if (!player) return nullptr;
    // A player without a body counts as alive.
    if (const PlayerBody* body = ShooterKit::Body(*player); body && body->dead()) return nullptr;
    return ShooterKit::Input(*player);
}

bool LevelControls::AdvertShown(HostRuntime& host) {
    return host.adService().showing() != LocalAdService::Showing::Nothing;
}

bool LevelControls::FeaturedGameShown(HostRuntime& host) { return host.world().Find(kFeaturedGameWindow) != nullptr; }

void LevelControls::PauseForApp(HostRuntime& host, UiPresses& presses) {
    // Without this, a level that is already paused or over would get the pause press again.
    if (!Playing(host)) return;
    host.adService().DuringAppPause([&presses] { presses.PressHandler(kPauseHandler); });
}

void LevelControls::GoBack(HostRuntime& host, UiPresses& presses) {
    // Under an advert nothing else may react, so this returns even when neither close button took
    // the press.
    if (AdvertShown(host)) {
        if (!presses.PressHandler(AdOverlay::kCloseInterstitial)) presses.PressHandler(AdOverlay::kCloseRewardedVideo);
        return;
    }
    // One step back per call: the featured game window closes first, and a further press resumes
    // the level.
    if (presses.PressHandler(kCloseFeaturedHandler)) return;
    presses.PressHandler(kResumeHandler);
}

void LevelControls::PressPadButton(HostRuntime& host, MenuFocus& focus, UiPresses& presses, PadButton button,
                                   PlayerInput* playing) {
    if (playing) {
        switch (button) {
            case PadButton::X: playing->PressReload(); break;
            case PadButton::Y: playing->PressNextWeapon(); break;
            case PadButton::LeftShoulder: playing->PressPreviousWeapon(); break;
            case PadButton::RightShoulder: playing->PressGrenade(); break;
            case PadButton::LeftTrigger: playing->PressZoom(); break;
            case PadButton::RightTrigger: playing->PressFire(); break;
            case PadButton::Start: presses.PressHandler(kPauseHandler); break;
            default: break;
        }
        // Returns for unmapped buttons as well, so the pad never moves the menu selection during
        // play.
        return;
    }
    World& world = host.world();
    UiSystem& ui = host.uiSystem();
    presses.pointer().showSelection = true;
    switch (button) {
        case PadButton::Up: focus.Move(world, ui, MenuFocus::Direction::Up); break;
        case PadButton::Down: focus.Move(world, ui, MenuFocus::Direction::Down); break;
        case PadButton::Left: focus.Move(world, ui, MenuFocus::Direction::Left); break;
        case PadButton::Right: focus.Move(world, ui, MenuFocus::Direction::Right); break;
        case PadButton::A: focus.Activate(world, ui); break;
        case PadButton::B: case PadButton::Start: GoBack(host, presses); break;
        default: break;
    }
}

void LevelControls::SelectGun(HostRuntime& host, PlayerInput& input, WeaponsHolder::Carried which) {
    const GameObject* player = ShooterKit::FindPlayer(host.world());
    const WeaponsHolder* weapons = player ? ShooterKit::Weapons(*player) : nullptr;
    if (!weapons) return;
    // A negative slot means no such gun is carried, and the press is dropped.
    if (const int slot = weapons->CarriedGunSlot(which); slot >= 0) input.PressWeaponSlot(slot);
}

Vector2 LevelControls::ClampedMove(Vector2 sum) {
    const float length = std::hypot(sum.x, sum.y);
    // Shortens only: (1, 1) has length 1.41 and becomes about (0.71, 0.71), while (0.3, 0.4) with
    // length 0.5 stays as it is. A zero vector never reaches the division.
    return length > 1.0f ? sum * (1.0f / length) : sum;
}

}  // namespace ashfront
