#pragma once

#include <string>
#include <vector>

#include "platform/kits/HitBox.h"
#include "platform/kits/NPCDamage.h"
#include "platform/objects/Ref.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

// An enemy's hit points. Its hit boxes are the HitBoxes on its object and below; a hit on one of
// them is multiplied by that part's multiplier (the head's is the big one).
class EnemyDamage : public NPCDamage {
public:
    EnemyDamage() = default;
    // A copy starts from the authored values; its hit boxes are its own copy's.
    EnemyDamage(const EnemyDamage& other)
        : NPCDamage(other), hitPoints_(other.hitPoints_), maximumHitPoints_(other.maximumHitPoints_) {}
    EnemyDamage& operator=(const EnemyDamage&) = delete;

    void Awake() override { GatherHitBoxes(); }

    float hitPoints() const override { return hitPoints_; }
    float maximumHitPoints() const override { return maximumHitPoints_; }
    bool dead() const override { return dead_; }
    void ApplyDamage(float amount, const std::string& hitBody, float distance, const std::string& killerTag) override;
    void Kill(const std::string& hitBody, float distance, const std::string& killerTag) override;
    const std::string& lastHitBody() const override { return lastHitBody_; }
    float lastDistance() const override { return lastDistance_; }
    const std::string& lastKillerTag() const override { return lastKillerTag_; }

    // Counts every damage taken, so the enemy's AI can notice it has been hurt.
    int timesHurt() const { return timesHurt_; }

    static void Reflect(TypeBuilder<EnemyDamage>& type);

private:
    void Remember(const std::string& hitBody, float distance, const std::string& killerTag);
    float MultiplierOf(const std::string& part);
    void Die();
    void GatherHitBoxes();
    void Gather(GameObject& object);

    float hitPoints_ = 100.0f;
    float maximumHitPoints_ = 100.0f;
    std::string lastHitBody_;
    float lastDistance_ = 0.0f;
    std::string lastKillerTag_;
    bool dead_ = false;
    int timesHurt_ = 0;
    bool gathered_ = false;
    std::vector<Ref<HitBox>> hitBoxes_;
};

}  // namespace ashfront
