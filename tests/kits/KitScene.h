#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kits/EnemyKit.h"
#include "platform/kits/LevelHooks.h"
#include "platform/kits/ShooterKit.h"
#include "platform/reflection/TypeBuilder.h"
#include "support/TestHost.h"

namespace ashfront::kittest {

// Stands in for the level controller on the fixture scenes' "GameController": it writes down
// every call the kits make.
class RecordingHooks : public Component, public LevelHooks {
public:
    struct Death {
        std::string hitBody;
        float distance = 0.0f;
        std::string killBy;
    };

    std::vector<Death> deaths;
    int levelFailures = 0;
    std::vector<bool> scope;  // every ShowSlider write, in order

    void NPCDie(const std::string& hitBody, float maximumDistance, const std::string& killBy) override {
        deaths.push_back({hitBody, maximumDistance, killBy});
    }
    void LevelFaild() override { ++levelFailures; }
    void SetShowSlider(bool shown) override { scope.push_back(shown); }
    void HealthPackRewarded() override {}

    static void Reflect(TypeBuilder<RecordingHooks>&) {}
};

// A scene of tests/fixtures/kits, loaded; no frame has run yet.
class KitScene {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit KitScene(const std::string& scene, std::uint32_t seed = 1);

    testing::TestHost& game() { return game_; }
    // Whole frames of `frame` seconds each, as many as fit in `seconds`.
    void Run(float seconds, float frame = kFrame);

    RecordingHooks& hooks();
    GameObject& player();
    PlayerInput& input();
    WeaponsHolder& weapons();
    LookController& look();
    PlayerBody& body();
    NPCDamage& enemy(const std::string& name = "Enemy");
    EnemyBrain& brain(const std::string& name = "Enemy");

    // Turns the view through the input, as a player's mouse or thumb would.
    void Look(float rightDegrees, float upDegrees);

private:
    testing::TestHost game_;
};

}  // namespace ashfront::kittest
