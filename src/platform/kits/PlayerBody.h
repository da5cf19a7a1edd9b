#pragma once

#include <optional>

#include "platform/math/Vector3.h"
#include "platform/objects/Behaviour.h"

namespace ashfront {

class GameObject;

// The player's body ("FPS Player"): hit points, healing, damage, the on-screen overlays that
// belong to the body, and death. The body's object sits at the player's chest, where enemies aim.
class PlayerBody : public Behaviour {
public:
    virtual float hitPoints() const = 0;
    virtual float maximumHitPoints() const = 0;
    virtual bool dead() const = 0;

    // Adds amount hit points, never above the maximum. A dead body is brought back only when
    // revive is set; otherwise a heal after death does nothing.
    virtual void Heal(float amount, bool revive) = 0;
    // Takes amount hit points off and shows the pain fade; at 0 the player dies: the death sound
    // plays and the level controller hears LevelFaild, once.
    virtual void ApplyDamage(float amount) = 0;
    // The same, from a shooter or blast at source, which the HUD points at for a moment.
    virtual void ApplyDamageFrom(float amount, Vector3 source) = 0;

    // The latest hit that came from somewhere, while its mark lasts: where it came from, and how
    // much of the mark is left (1 as it lands, down to 0).
    struct HitFrom {
        Vector3 source;
        float strength = 0.0f;
    };
    virtual std::optional<HitFrom> recentHit() const = 0;

    // The overlays, each shown or hidden as a whole by whoever owns the screen; nullptr when the
    // scene gives none. The body flashes the hit marker and fades the pain overlay itself.
    virtual GameObject* painFadeOverlay() const = 0;
    virtual GameObject* crosshairOverlay() const = 0;
    virtual GameObject* hitMarkerOverlay() const = 0;
};

}  // namespace ashfront
