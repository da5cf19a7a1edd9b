#pragma once

#include "platform/kits/PlayerBody.h"
#include "platform/objects/Ref.h"
#include "platform/objects/SoundSource.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

class Image;

// The player's body. Damage shows the pain fade, which fades out on its own; a hit on an enemy
// flashes the hit marker with a tick, and a kill the kill marker as well, with its own sound in
// place of the tick, so a kill is told apart from a hit without looking. The overlays fade by
// their image's colour, from the opacity the scene gives them, so the active flag of every
// overlay stays with whoever owns the screen (the pain fade aside, which the body raises on
// damage and lowers once it has faded). A hit the player
// survives makes the hurt sound and the one that kills the death sound, never both, so the two
// cries do not play over each other. The player's first frame sets the game time scale to 1: a
// reloaded level starts running. A hit from somewhere is remembered with where it came from for
// hitFromTime seconds of game time, fading, for the HUD to point at.
class FPSPlayer : public PlayerBody {
public:
    void Start() override;
    void Update() override;

    float hitPoints() const override { return hitPoints_; }
    float maximumHitPoints() const override { return maximumHitPoints_; }
    bool dead() const override { return dead_; }
    void Heal(float amount, bool revive) override;
    void ApplyDamage(float amount) override;
    void ApplyDamageFrom(float amount, Vector3 source) override;
    std::optional<HitFrom> recentHit() const override;
    GameObject* painFadeOverlay() const override { return painFade_.get(); }
    GameObject* crosshairOverlay() const override { return crosshair_.get(); }
    GameObject* hitMarkerOverlay() const override { return hitMarker_.get(); }

    // The player's shot struck an enemy; killed: it was the shot that killed it.
    void ConfirmHit(bool killed);

    static void Reflect(TypeBuilder<FPSPlayer>& type);

private:
    // A fading overlay: how much of its fade is left, and its full opacity.
    struct Fade {
        float left = 0.0f;
        float fullOpacity = 1.0f;
    };

    void Die();
    static void Flash(const Ref<GameObject>& overlay, Fade& fade, float seconds);
    static void FadeOut(const Ref<GameObject>& overlay, Fade& fade, float seconds, float elapsed);
    static Image* ImageOf(const Ref<GameObject>& overlay);
    static void SetOpacity(const Ref<GameObject>& overlay, float opacity);

    float hitPoints_ = 100.0f;
    float maximumHitPoints_ = 100.0f;
    Ref<GameObject> painFade_;
    Ref<GameObject> crosshair_;
    Ref<GameObject> hitMarker_;
    Ref<GameObject> killMarker_;
    Ref<SoundSource> deathSound_;
    Ref<SoundSource> hurtSound_;
    Ref<SoundSource> hitSound_;
    Ref<SoundSource> killSound_;
    float painFadeTime_ = 0.8f;
    float hitMarkerTime_ = 0.3f;
    float killMarkerTime_ = 0.6f;
    float hitFromTime_ = 1.2f;
    Vector3 hitSource_;
    float hitFromLeft_ = 0.0f;
    Fade pain_;
    Fade marker_;
    Fade killMark_;
    bool dead_ = false;
};

}  // namespace ashfront
