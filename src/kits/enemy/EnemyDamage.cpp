/*
 * Takes damage off an enemy's hit points and, on death, switches its hit boxes off and passes the
 * last hit's details to the level's hooks. ApplyDamage and Kill both store those details before
 * they reach Die, which reads them back for the report. Once dead_ is set both return at once, so
 * a death is told one time.
 */
#include "kits/enemy/EnemyDamage.h"

#include "platform/kits/LevelHooks.h"
#include "platform/objects/GameObject.h"
#include "platform/services/AppShell.h"
#include "platform/services/Host.h"

namespace ashfront {

void EnemyDamage::ApplyDamage(float amount, const std::string& hitBody, float distance, const std::string& killerTag) {
    if (dead_) return;
    Remember(hitBody, distance, killerTag);
    ++timesHurt_;
    const float dealt = amount * MultiplierOf(hitBody);
    // With a multiplier of 3, an amount of 20 takes off 60. A result of zero or less takes nothing
    // off, so it cannot heal, though timesHurt_ has already gone up.
    if (dealt > 0.0f) hitPoints_ -= dealt;
    if (hitPoints_ <= 0.0f) Die();
}

void EnemyDamage::Kill(const std::string& hitBody, float distance, const std::string& killerTag) {
    if (dead_) return;
    Remember(hitBody, distance, killerTag);
    ++timesHurt_;
    Die();
}

void EnemyDamage::Remember(const std::string& hitBody, float distance, const std::string& killerTag) {
    // A hit with neither part nor tag leaves the earlier details in place for the death report.
    if (hitBody.empty() && killerTag.empty()) return;
    lastHitBody_ = hitBody;
    lastDistance_ = distance;
    lastKillerTag_ = killerTag;
}

float EnemyDamage::MultiplierOf(const std::string& part) {
    if (part.empty()) return 1.0f;
    GatherHitBoxes();
    for (const Ref<HitBox>& box : hitBoxes_)
        if (const HitBox* found = box.get(); found && found->part() == part) return found->damageMultiplier;
    return 1.0f;
}

void EnemyDamage::Die() {
    // Set before the hooks are called, so damage dealt from within them returns early.
    dead_ = true;
    hitPoints_ = 0.0f;
    GatherHitBoxes();
    for (const Ref<HitBox>& box : hitBoxes_)
        if (HitBox* found = box.get()) found->enabled = false;
    if (LevelHooks* hooks = LevelHooks::Find(host().objects()))
        hooks->NPCDie(lastHitBody_, lastDistance_, lastKillerTag_);
    else
        host().shell().Warn("An enemy died with no GameController to tell");
}

void EnemyDamage::GatherHitBoxes() {
    if (gathered_) return;
    gathered_ = true;
    hitBoxes_.clear();
    Gather(gameObject());
}

void EnemyDamage::Gather(GameObject& object) {
    for (const auto& component : object.components())
        if (auto* box = dynamic_cast<HitBox*>(component.get())) hitBoxes_.emplace_back(box);
    for (std::size_t i = 0; i < object.childCount(); ++i) Gather(object.child(i));
}

void EnemyDamage::Reflect(TypeBuilder<EnemyDamage>& type) {
    type.Field("hitPoints", &EnemyDamage::hitPoints_).Field("maximumHitPoints", &EnemyDamage::maximumHitPoints_);
}

}  // namespace ashfront
