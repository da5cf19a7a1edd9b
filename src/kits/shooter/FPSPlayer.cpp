/*
 * Keeps the player's hit points and tells on screen and in sound what happens to them. Hits start
 * timers, and Update runs those down and turns what is left into overlay opacity. Start has to run
 * before the first hit, since it reads the full opacities from the scene's images before it clears
 * the markers. Death refuses further damage and ordinary healing until a reviving Heal ends it.
 */
#include "kits/shooter/FPSPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/kits/LevelHooks.h"
#include "platform/objects/GameObject.h"
#include "platform/services/AppShell.h"
#include "platform/services/FrameDriver.h"
#include "platform/services/Host.h"
#include "platform/ui/Image.h"

namespace ashfront {

namespace {

// A time of 0 would start a fade with nothing to count down, so Update would leave a raised
// overlay lit.
std::string Positive(const float& seconds) { return seconds > 0.0f ? "" : "must be more than 0"; }

}  // namespace

void FPSPlayer::Start() {
    host().shell().SetTimeScale(1.0f);
    if (const Image* image = ImageOf(painFade_)) pain_.fullOpacity = image->color.a;
    if (const Image* image = ImageOf(hitMarker_)) marker_.fullOpacity = image->color.a;
    if (const Image* image = ImageOf(killMarker_)) killMark_.fullOpacity = image->color.a;
    if (GameObject* overlay = painFade_.get()) overlay->SetActive(false);
    SetOpacity(hitMarker_, 0.0f);
    SetOpacity(killMarker_, 0.0f);
}

void FPSPlayer::Update() {
    const float seconds = host().frames().deltaTime();
    if (pain_.left > 0.0f) {
        pain_.left = std::max(0.0f, pain_.left - seconds);
        SetOpacity(painFade_, pain_.fullOpacity * pain_.left / painFadeTime_);
        // The clamp above lands on exactly 0, so the equality holds on the frame the fade ends.
        if (GameObject* overlay = painFade_.get(); overlay && pain_.left == 0.0f) overlay->SetActive(false);
    }
    hitFromLeft_ = std::max(0.0f, hitFromLeft_ - seconds);
    FadeOut(hitMarker_, marker_, hitMarkerTime_, seconds);
    FadeOut(killMarker_, killMark_, killMarkerTime_, seconds);
}

void FPSPlayer::Flash(const Ref<GameObject>& overlay, Fade& fade, float seconds) {
    fade.left = seconds;
    SetOpacity(overlay, fade.fullOpacity);
}

// seconds is the whole fade and elapsed this frame's share: 0.1 s left of 0.3 gives a third of
// full opacity. The frame that reaches 0 still writes opacity 0; later ones return early.
void FPSPlayer::FadeOut(const Ref<GameObject>& overlay, Fade& fade, float seconds, float elapsed) {
    if (fade.left <= 0.0f) return;
    fade.left = std::max(0.0f, fade.left - elapsed);
    SetOpacity(overlay, fade.fullOpacity * fade.left / seconds);
}

void FPSPlayer::Heal(float amount, bool revive) {
    // Written as !(amount > 0) so that NaN is refused along with zero and negative amounts.
    if (!(amount > 0.0f) || (dead_ && !revive)) return;
    dead_ = false;
    hitPoints_ = std::min(hitPoints_ + amount, maximumHitPoints_);
}

void FPSPlayer::ApplyDamage(float amount) {
    if (dead_ || !(amount > 0.0f)) return;
    hitPoints_ = std::max(0.0f, hitPoints_ - amount);
    pain_.left = painFadeTime_;
    if (GameObject* overlay = painFade_.get()) overlay->SetActive(true);
    SetOpacity(painFade_, pain_.fullOpacity);
    if (hitPoints_ == 0.0f) {
        Die();
    } else if (SoundSource* sound = hurtSound_.get()) {
        sound->Play();
    }
}

void FPSPlayer::ApplyDamageFrom(float amount, Vector3 source) {
    // Repeats ApplyDamage's own test so that a refused hit does not replace the remembered source.
    // The source is stored before the damage, so it can already be read if this hit kills.
    if (dead_ || !(amount > 0.0f)) return;
    hitSource_ = source;
    hitFromLeft_ = hitFromTime_;
    ApplyDamage(amount);
}

std::optional<PlayerBody::HitFrom> FPSPlayer::recentHit() const {
    if (hitFromLeft_ <= 0.0f) return std::nullopt;
    // Runs from 1 at the hit towards 0: 0.3 s left of 1.2 gives 0.25.
    return HitFrom{hitSource_, hitFromLeft_ / hitFromTime_};
}

void FPSPlayer::ConfirmHit(bool killed) {
    Flash(hitMarker_, marker_, hitMarkerTime_);
    if (killed) Flash(killMarker_, killMark_, killMarkerTime_);
    if (SoundSource* sound = (killed ? killSound_ : hitSound_).get()) sound->Play();
}

void FPSPlayer::Die() {
    // Set before the hooks are called, so they find the player already dead; ApplyDamage's test on
    // it keeps one death from being reported twice.
    dead_ = true;
    if (SoundSource* sound = deathSound_.get()) sound->Play();
    if (LevelHooks* hooks = LevelHooks::Find(host().objects()))
        hooks->LevelFaild();
    else
        host().shell().Warn("The player died with no GameController to tell");
}

Image* FPSPlayer::ImageOf(const Ref<GameObject>& overlay) {
    GameObject* object = overlay.get();
    return object ? object->GetComponent<Image>() : nullptr;
}

void FPSPlayer::SetOpacity(const Ref<GameObject>& overlay, float opacity) {
    if (Image* image = ImageOf(overlay)) image->color.a = opacity;
}

void FPSPlayer::Reflect(TypeBuilder<FPSPlayer>& type) {
    type.Field("hitPoints", &FPSPlayer::hitPoints_)
        .Field("maximumHitPoints", &FPSPlayer::maximumHitPoints_)
        .Field("painFade", &FPSPlayer::painFade_)
        .Field("crosshair", &FPSPlayer::crosshair_)
        .Field("hitMarker", &FPSPlayer::hitMarker_)
        .Field("killMarker", &FPSPlayer::killMarker_)
        .Field("deathSound", &FPSPlayer::deathSound_)
        .Field("hurtSound", &FPSPlayer::hurtSound_)
        .Field("hitSound", &FPSPlayer::hitSound_)
        .Field("killSound", &FPSPlayer::killSound_)
        .Field("painFadeTime", &FPSPlayer::painFadeTime_, Positive)
        .Field("hitMarkerTime", &FPSPlayer::hitMarkerTime_, Positive)
        .Field("killMarkerTime", &FPSPlayer::killMarkerTime_, Positive)
        .Field("hitFromTime", &FPSPlayer::hitFromTime_, Positive);
}

}  // namespace ashfront
