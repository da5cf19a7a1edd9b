/*
 * Builds a fixture scene on a test host and lets a test step it by whole frames, reach the
 * player's and enemies' parts through the kits' own lookups, and turn the view through the input.
 */
#include "kits/KitScene.h"

#include <cmath>
#include <stdexcept>

#include "platform/reflection/TypeRegistry.h"

namespace ashfront::kittest {

namespace {

testing::TestHost::Options KitOptions(std::uint32_t seed) {
    testing::TestHost::Options options;
    options.assets = testing::TestHost::Fixture("kits");
    options.seed = seed;
    // First frames in a shuffled order, so that no part of a kit leans on another having started.
    options.startOrder = World::StartOrder::Shuffled;
    // The host must know this type by name before a scene loads, or hooks() would have no such
    // component to find.
    options.extraTypes = [](TypeRegistry& types) { types.Register<RecordingHooks>("RecordingHooks"); };
    return options;
}

template <class T>
T& Required(T* part, const char* what) {
    // A missing part throws with its name, so a test fails with a message instead of dereferencing
    // null.
    if (!part) throw std::runtime_error(std::string("the scene has no ") + what);
    return *part;
}

}  // namespace

KitScene::KitScene(const std::string& scene, std::uint32_t seed) : game_(KitOptions(seed)) { game_.Load(scene); }

// Rounding, not truncating, keeps float error from dropping a frame: 0.5 s at 1/60 is 30 frames
// even if the quotient lands just under. Less than half a frame runs none.
void KitScene::Run(float seconds, float frame) { game_.Step(static_cast<int>(std::lround(seconds / frame)), frame); }

RecordingHooks& KitScene::hooks() { return game_.Component<RecordingHooks>("GameController"); }
GameObject& KitScene::player() { return game_.Get("Player"); }
PlayerInput& KitScene::input() { return Required(ShooterKit::Input(player()), "player input"); }
WeaponsHolder& KitScene::weapons() { return Required(ShooterKit::Weapons(player()), "weapons holder"); }
LookController& KitScene::look() { return Required(ShooterKit::Look(player()), "look controller"); }
PlayerBody& KitScene::body() { return Required(ShooterKit::Body(player()), "player body"); }
NPCDamage& KitScene::enemy(const std::string& name) {
    return Required(EnemyKit::Damage(game_.Get(name)), "enemy damage");
}
EnemyBrain& KitScene::brain(const std::string& name) {
    return Required(EnemyKit::Brain(game_.Get(name)), "enemy brain");
}

void KitScene::Look(float rightDegrees, float upDegrees) {
    // Undoes the controller's scaling: at 0.5 degrees a unit, 90 degrees becomes 180 units.
    // Sensitivity is read now, so set it beforehand.
    const float degreesPerUnit = look().sensitivity() * LookController::kDegreesPerLookUnit;
    input().AddLook({rightDegrees / degreesPerUnit, upDegrees / degreesPerUnit});
}

}  // namespace ashfront::kittest
