#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kits/KitScene.h"
#include "kits/shooter/FPSWeapons.h"
#include "kits/shooter/KitSound.h"
#include "platform/services/AppShell.h"
#include "platform/ui/Image.h"

namespace ashfront::kittest {
namespace {

// The overlay must exist and carry an Image, since both pointers are followed directly.
float Opacity(GameObject* overlay) { return overlay->GetComponent<Image>()->color.a; }

// The range's target stands ten metres ahead: its head level with the sights, its chest 0.4 m
// lower; the rifle (20 a shot) is in hand.
struct ShotCase {
    const char* name;
    // Degrees below level. At ten metres 2.3 degrees is 0.4 m lower, at the chest, and 7 degrees
    // is about 1.2 m lower, at the legs.
    float downDegrees;
    bool wall;
    const char* part;  // empty: the shot strikes nothing
    // What the target has left of its 100 after the one shot.
    float hitPoints;
};

class ShotTest : public ::testing::TestWithParam<ShotCase> {};

// The view is turned in one frame and the shot fired in the next, so the shot cannot leave before
// the aim is in place.
TEST_P(ShotTest, NearestHitBoxTakesTheShotAndAWallStopsIt) {
    const ShotCase& shot = GetParam();
    KitScene range("Range");
    range.game().Get("Wall").SetActive(shot.wall);
    range.Run(KitScene::kFrame);
    range.Look(0.0f, -shot.downDegrees);
    range.Run(KitScene::kFrame);
    range.input().PressFire();
    range.Run(KitScene::kFrame);

    const NPCDamage& target = range.enemy();
    EXPECT_EQ(target.lastHitBody(), shot.part);
    EXPECT_FLOAT_EQ(target.hitPoints(), shot.hitPoints);
    // A shot that strikes nothing must leave no trace on the target: no part, no tag, no lost hit
    // points, and no hit marker on the screen.
    const bool struck = *shot.part != '\0';
    EXPECT_EQ(target.lastKillerTag(), struck ? "Player" : "");
    if (struck) {
        // From the sights (1.6 m up at the origin) to the target's feet.
        EXPECT_NEAR(target.lastDistance(), std::hypot(10.0f, 1.6f), 1e-3f);
        EXPECT_GT(Opacity(range.body().hitMarkerOverlay()), 0.0f);
    } else {
        EXPECT_EQ(Opacity(range.body().hitMarkerOverlay()), 0.0f);
    }
    // The round is spent whether or not it hits: 30 in the magazine become 29.
    EXPECT_EQ(range.weapons().weaponInHand()->bulletsInMagazine(), 29);
}

// The rifle's 20 becomes 80 at the head, 20 at the chest and 12 at the legs. With the wall up, the
// same level shot that would strike the head does nothing.
INSTANTIATE_TEST_SUITE_P(Range, ShotTest,
                         ::testing::Values(ShotCase{"Head", 0.0f, false, "NeckHead", 20.0f},  // ×4
                                           ShotCase{"Chest", 2.3f, false, "Chest", 80.0f},
                                           ShotCase{"Legs", 7.0f, false, "Leg", 88.0f},  // ×0.6
                                           ShotCase{"Wall", 0.0f, true, "", 100.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Auto fire shoots while the crosshair rests on the target and stops as it leaves it or a wall
// comes between; off, the gun fires only when the player pulls the trigger.
TEST(ShooterTest, AutoFireShootsWhileTheCrosshairRestsOnALivingTargetInSight) {
    struct Case {
        bool autoFire;
        float downDegrees;
        bool wall;
        bool fires;
    };
    for (const Case c : {Case{true, 2.3f, false, true}, Case{true, 30.0f, false, false}, Case{true, 2.3f, true, false},
                         Case{false, 2.3f, false, false}}) {
        KitScene range("Range");
        range.game().Get("Wall").SetActive(c.wall);
        range.Run(KitScene::kFrame);
        range.weapons().SetAutoFire(c.autoFire);
        range.Look(0.0f, -c.downDegrees);
        range.Run(KitScene::kFrame * 3);
        const int fired = 30 - range.weapons().weaponInHand()->bulletsInMagazine();
        EXPECT_EQ(fired > 0, c.fires) << "auto fire " << c.autoFire << ", " << c.downDegrees << " degrees down, wall " << c.wall;
    }
}

TEST(ShooterTest, AutoFireStopsOnceTheTargetIsDead) {
    KitScene range("Range");
    range.Run(KitScene::kFrame);
    range.weapons().SetAutoFire(true);
    range.Run(2.0f);
    ASSERT_TRUE(range.enemy().dead());
    const int left = range.weapons().weaponInHand()->bulletsInMagazine();
    range.Run(1.0f);
    EXPECT_EQ(range.weapons().weaponInHand()->bulletsInMagazine(), left) << "nothing is fired at the dead";
}

// Two rifle shots at the head (80 each) kill the range's target: the first ticks, the second
// rings the kill confirmation instead and adds the kill marker.
TEST(ShooterTest, AHitTicksAndAKillConfirmsItselfApart) {
    KitScene range("Range");
    range.Run(KitScene::kFrame);
    const KitSound& tick = *range.game().Get("Player/FPS Player/hitSound").GetComponent<KitSound>();
    const KitSound& confirm = *range.game().Get("Player/FPS Player/killSound").GetComponent<KitSound>();
    GameObject* killMarker = &range.game().Get("Overlays/hitMarker/killMarker");
    EXPECT_EQ(Opacity(killMarker), 0.0f);

    // The first head shot takes 80 of 100, which leaves the target alive with 20.
    range.input().PressFire();
    range.Run(KitScene::kFrame);
    EXPECT_FALSE(range.enemy().dead());
    EXPECT_EQ(tick.playCount(), 1);
    EXPECT_EQ(confirm.playCount(), 0);
    EXPECT_GT(Opacity(range.body().hitMarkerOverlay()), 0.0f);
    EXPECT_EQ(Opacity(killMarker), 0.0f);

    range.Run(0.2f);  // past the rifle's fire interval
    range.input().PressFire();
    range.Run(KitScene::kFrame);
    EXPECT_TRUE(range.enemy().dead());
    EXPECT_EQ(tick.playCount(), 1) << "a kill makes its own sound, not the tick as well";
    EXPECT_EQ(confirm.playCount(), 1);
    // One frame after the kill the marker has barely begun to fade, so it is still close to full.
    EXPECT_GT(Opacity(killMarker), 0.9f);
    range.Run(1.0f);
    EXPECT_EQ(Opacity(killMarker), 0.0f) << "the kill marker fades out";
}

class FireRateTest : public ::testing::TestWithParam<float> {};

// Ten shots are due in the first second, at 0 to 0.9 s, and take the magazine from 30 to 20
// whatever the frame length.
TEST_P(FireRateTest, HeldTriggerKeepsTheFireIntervalAtAnyFrameRate) {
    KitScene range("Range");
    range.Run(KitScene::kFrame);
    range.Look(90.0f, 0.0f);  // at the empty side of the range
    range.Run(KitScene::kFrame);
    range.input().SetFireHeld(true);
    const float frame = GetParam();
    // Stops one frame early, 29 frames at 30 a second or 143 at 144, so that the shot due at 1.0 s
    // is not counted.
    range.Run(1.0f - frame, frame);  // shots at 0, 0.1, ... 0.9 s
    EXPECT_EQ(range.weapons().weaponInHand()->bulletsInMagazine(), 20);
    EXPECT_FLOAT_EQ(range.enemy().hitPoints(), 100.0f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FireRateTest, ::testing::Values(1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f));

TEST(ShooterTest, EmptyMagazineReloadsFromSpareAmmunition) {
    KitScene range("Range");
    range.Run(KitScene::kFrame);
    range.Look(90.0f, 0.0f);
    range.Run(KitScene::kFrame);
    Weapon& rifle = *range.weapons().weaponInHand();
    // Two rounds are gone after 0.1 s of held fire, so the reload begins by itself within the 0.3
    // s run.
    rifle.SetBulletsInMagazine(2);
    rifle.SetAmmo(10);
    range.input().SetFireHeld(true);
    range.Run(0.3f);
    EXPECT_EQ(rifle.bulletsInMagazine(), 0);
    EXPECT_TRUE(range.weapons().reloading());
    const auto& reloadSound = range.game().Component<KitSound>("Player/FPS Weapons/reloadSound");
    EXPECT_EQ(reloadSound.playCount(), 1) << "heard as the reload starts";
    // Released before the reload ends, or the new rounds would be fired at once and the count
    // below would be wrong.
    range.input().SetFireHeld(false);
    range.Run(1.5f);  // the rifle's reload time, begun within the burst
    EXPECT_FALSE(range.weapons().reloading());
    // The magazine has room for 30 but gets just the 10 spare rounds, which leaves none.
    EXPECT_EQ(rifle.bulletsInMagazine(), 10);
    EXPECT_EQ(rifle.ammo(), 0);

    // With no spare ammunition left no reload starts, and none is heard.
    rifle.SetBulletsInMagazine(4);
    range.input().PressReload();
    range.Run(KitScene::kFrame);
    EXPECT_FALSE(range.weapons().reloading());
    EXPECT_EQ(reloadSound.playCount(), 1);
}

TEST(ShooterTest, AnEmptyMagazineClicksOncePerPullOfTheTrigger) {
    KitScene range("Range");
    range.Run(0.5f);  // the rifle is drawn
    Weapon& rifle = *range.weapons().weaponInHand();
    const auto& shot = range.game().Component<KitSound>("Player/FPS Weapons/rifle");
    const auto& click = range.game().Component<KitSound>("Player/FPS Weapons/rifle/dry");
    rifle.SetBulletsInMagazine(1);
    rifle.SetAmmo(0);
    // Held through the last round and on: the magazine runs dry under the finger, unheard.
    range.input().SetFireHeld(true);
    range.Run(1.0f);
    range.input().SetFireHeld(false);
    range.Run(KitScene::kFrame);
    EXPECT_EQ(shot.playCount(), 1);
    EXPECT_EQ(click.playCount(), 0);
    // Each pull after that clicks once, however long it is held; a tap is a pull too.
    for (int pull = 1; pull <= 2; ++pull) {
        range.input().SetFireHeld(true);
        range.Run(0.5f);
        range.input().SetFireHeld(false);
        range.Run(KitScene::kFrame);
        EXPECT_EQ(click.playCount(), pull);
    }
    range.input().PressFire();
    range.Run(KitScene::kFrame);
    EXPECT_EQ(click.playCount(), 3);
    EXPECT_EQ(shot.playCount(), 1);

    // With spare rounds the click comes with the reload it starts, and a pull during the reload
    // makes none.
    rifle.SetAmmo(30);
    range.Run(KitScene::kFrame);  // the finger lifts
    range.input().PressFire();
    range.Run(KitScene::kFrame);
    EXPECT_EQ(click.playCount(), 4);
    EXPECT_TRUE(range.weapons().reloading());
    range.Run(KitScene::kFrame);
    range.input().PressFire();
    range.Run(KitScene::kFrame);
    EXPECT_EQ(click.playCount(), 4);
}

// The hooks record every write to the scope, not just changes, so the expected lists also show
// when nothing was written and when the same value was written twice.
TEST(ShooterTest, ZoomTapsAndReloadsRaiseAndLowerTheScope) {
    KitScene range("Range");
    range.Run(KitScene::kFrame);
    RecordingHooks& hooks = range.hooks();
    WeaponsHolder& weapons = range.weapons();

    range.input().PressZoom();
    // Half a second gives the view time to narrow to the zoom before it is compared.
    range.Run(0.5f);
    EXPECT_TRUE(weapons.aiming());
    EXPECT_EQ(hooks.scope, (std::vector<bool>{true}));
    EXPECT_FLOAT_EQ(range.look().fieldOfView(), 40.0f);  // the rifle's zoom
    // Set while aiming: the view must follow the new value without a second tap on zoom.
    weapons.weaponInHand()->SetZoomFieldOfView(25.0f);   // the level's scope slider
    range.Run(0.2f);
    EXPECT_FLOAT_EQ(range.look().fieldOfView(), 25.0f);

    range.input().PressZoom();
    range.Run(KitScene::kFrame);
    EXPECT_FALSE(weapons.aiming());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(hooks.scope, (std::vector<bool>{true, false}));

    // A full magazine cannot be reloaded: nothing starts, nothing is written.
    range.input().PressReload();
    range.Run(KitScene::kFrame);
    EXPECT_FALSE(weapons.reloading());
    EXPECT_EQ(hooks.scope.size(), 2u);

    range.input().PressZoom();
    range.Run(KitScene::kFrame);
    // One shot makes room in the magazine; without it the reload would be refused like the one
    // above.
    range.input().PressFire();
    range.Run(KitScene::kFrame);
    range.input().PressReload();
    range.Run(KitScene::kFrame);
    EXPECT_TRUE(weapons.reloading());
    EXPECT_FALSE(weapons.aiming());
    EXPECT_EQ(hooks.scope, (std::vector<bool>{true, false, true, false}));
    // A reload that starts while not aiming lowers the scope all the same.
    range.Run(1.6f);
    range.input().PressFire();
    range.Run(KitScene::kFrame);
    range.input().PressReload();
    range.Run(KitScene::kFrame);
    EXPECT_EQ(hooks.scope, (std::vector<bool>{true, false, true, false, false}));
}

TEST(ShooterTest, SwitchingGoesThroughOwnedWeaponsOnly) {
    KitScene range("Range");
    range.Run(KitScene::kFrame);
    WeaponsHolder& weapons = range.weapons();
    // Gives one input, runs the frame that takes it up and returns the slot then in hand.
    auto select = [&](auto press) {
        press(range.input());
        range.Run(KitScene::kFrame);
        return weapons.currentWeaponSlot();
    };
    EXPECT_EQ(weapons.currentWeaponSlot(), 1);  // the first-weapon slot
    // Slot 2 (not owned) and the empty slots 3..9 are passed over.
    EXPECT_EQ(select([](PlayerInput& in) { in.PressNextWeapon(); }), WeaponsHolder::kGrenadeSlot);
    // Going on from the grenade slot wraps round to slot 0, and the step back from there wraps to
    // the grenades again.
    EXPECT_EQ(select([](PlayerInput& in) { in.PressNextWeapon(); }), 0);
    EXPECT_EQ(select([](PlayerInput& in) { in.PressPreviousWeapon(); }), WeaponsHolder::kGrenadeSlot);
    // Asking directly for a weapon that is not owned changes nothing.
    EXPECT_EQ(select([](PlayerInput& in) { in.PressWeaponSlot(2); }), WeaponsHolder::kGrenadeSlot);
    EXPECT_EQ(select([](PlayerInput& in) { in.PressWeaponSlot(0); }), 0);
    // Exactly one weapon object is switched on, the one in hand. Slots 3 to 9 are left out because
    // they have no object to ask.
    for (int slot : {0, 1, 2, 10}) EXPECT_EQ(weapons.weaponObject(slot).activeSelf(), slot == 0) << slot;

    // Changing weapons while aiming ends the aim and lowers the scope.
    range.input().PressZoom();
    range.Run(KitScene::kFrame);
    EXPECT_EQ(select([](PlayerInput& in) { in.PressWeaponSlot(1); }), 1);
    EXPECT_FALSE(weapons.aiming());
    EXPECT_EQ(range.hooks().scope, (std::vector<bool>{true, false}));
    // Two different errors: 11 lies beyond the last slot, while 3 is a valid slot with nothing in
    // it.
    EXPECT_THROW(weapons.weapon(11), std::out_of_range);
    EXPECT_THROW(weapons.weapon(3), MissingReferenceError);
}

// Turning right moves the whole player, whose heading stays level; looking up tilts the camera
// alone. A forward vector has length 1, so the arcsine of its y is the tilt.
TEST(ShooterTest, LookTurnsThePlayerAndTiltsOnlyTheCamera) {
    KitScene range("Range");
    range.Run(KitScene::kFrame);
    range.Look(90.0f, 30.0f);
    range.Run(KitScene::kFrame);
    const Vector3 heading = range.player().transform().forward();
    EXPECT_NEAR(heading.x, 1.0f, 1e-4f);
    EXPECT_NEAR(heading.y, 0.0f, 1e-4f);
    const Vector3 view = range.look().gameObject().transform().forward();
    EXPECT_NEAR(std::asin(view.y) * 180.0f / std::numbers::pi_v<float>, 30.0f, 1e-2f);

    // Twice the sensitivity turns twice as far for the same movement; the tilt stops at its limit.
    range.look().SetSensitivity(range.look().sensitivity() * 2.0f);
    // Given in raw units, because KitScene's Look would divide the doubled sensitivity out again.
    // The movement is large enough to run into the limit of 85 degrees.
    range.input().AddLook({0.0f, 200.0f});
    range.Run(KitScene::kFrame);
    EXPECT_NEAR(std::asin(range.look().gameObject().transform().forward().y) * 180.0f / std::numbers::pi_v<float>,
                85.0f, 1e-2f);
}

// The player stops a body radius short of the wall, at 4.8 - 0.35 = 4.45, although three seconds
// of walking would carry it much farther.
TEST(ShooterTest, WallsStopTheWalkAndTheWalkSlidesAlongThem) {
    KitScene range("Range");
    range.game().Get("Wall").SetActive(true);  // its near face at z = 4.8
    range.Run(KitScene::kFrame);
    range.input().SetMove({0.0f, 1.0f});
    range.Run(3.0f);
    Transform& feet = range.player().transform();
    EXPECT_NEAR(feet.position().z, 4.8f - 0.35f, 1e-3f);
    EXPECT_NEAR(feet.position().x, 0.0f, 1e-4f);

    range.input().SetMove({1.0f, 1.0f});
    range.Run(0.5f);
    EXPECT_NEAR(feet.position().z, 4.8f - 0.35f, 1e-3f);
    // Walking diagonally at 4.5 m/s puts 1/√2 of the speed along the wall, so half a second gives
    // about 1.59 m. That is still in front of the wall, which ends at x = 2.
    EXPECT_NEAR(feet.position().x, 4.5f * 0.5f / std::sqrt(2.0f), 0.05f);
}

TEST(ShooterTest, QuickGrenadeUsesSlotTenAndGoesOffAfterItsFuse) {
    KitScene range("Range");
    range.Run(KitScene::kFrame);
    auto& weapons = dynamic_cast<FPSWeapons&>(range.weapons());
    range.input().PressGrenade();
    range.Run(KitScene::kFrame);
    EXPECT_EQ(weapons.weapon(WeaponsHolder::kGrenadeSlot).ammo(), 2);
    // The pin is heard drawn and the grenade thrown, once each.
    EXPECT_EQ(range.game().Component<KitSound>("Player/FPS Weapons/grenade/pin").playCount(), 1);
    EXPECT_EQ(range.game().Component<KitSound>("Player/FPS Weapons/grenade/throw").playCount(), 1);
    EXPECT_EQ(weapons.currentWeaponSlot(), 1);
    EXPECT_EQ(weapons.grenades().liveCount(), 1u);
    range.Run(2.1f);  // the fuse
    EXPECT_EQ(weapons.grenades().liveCount(), 0u);
}

TEST(PlayerBodyTest, StartSetsTheTimeScaleToOne) {
    KitScene range("Range");
    // Set before the first frame has run, so the value read back afterwards was written as the
    // scene started.
    range.game().host().shell().SetTimeScale(0.0f);
    range.Run(KitScene::kFrame);
    EXPECT_EQ(range.game().host().shell().timeScale(), 1.0f);
}

// 100 - 50 + 30 gives 80, and the next 200 stop at 100. After the fatal 150 the body stands at 0
// and not at -50, so a healing of 40 that may revive it brings it to exactly 40.
TEST(PlayerBodyTest, HealIsCappedAtTheMaximumAndRevivesOnlyWhenAsked) {
    KitScene range("Range");
    range.Run(KitScene::kFrame);
    PlayerBody& body = range.body();
    body.ApplyDamage(50.0f);
    body.Heal(30.0f, false);
    EXPECT_FLOAT_EQ(body.hitPoints(), 80.0f);
    body.Heal(200.0f, false);
    EXPECT_FLOAT_EQ(body.hitPoints(), 100.0f);

    body.ApplyDamage(150.0f);
    body.Heal(200.0f, false);
    EXPECT_TRUE(body.dead());
    EXPECT_FLOAT_EQ(body.hitPoints(), 0.0f);
    body.Heal(40.0f, true);
    EXPECT_FALSE(body.dead());
    EXPECT_FLOAT_EQ(body.hitPoints(), 40.0f);
}

TEST(PlayerBodyTest, DamageFadesInPainAndDeathFailsTheLevelOnce) {
    KitScene range("Range");
    range.Run(KitScene::kFrame);
    PlayerBody& body = range.body();
    GameObject& pain = *body.painFadeOverlay();
    EXPECT_FALSE(pain.activeSelf());

    body.ApplyDamage(10.0f);
    EXPECT_TRUE(pain.activeSelf());
    EXPECT_FLOAT_EQ(Opacity(&pain), 0.6f);
    // Half of the opacity of 0.6 is gone after 0.4 s. By 0.9 s the fade has ended and the overlay
    // is switched off, not just invisible.
    range.Run(0.4f);
    EXPECT_NEAR(Opacity(&pain), 0.3f, 0.02f);
    range.Run(0.5f);
    EXPECT_FALSE(pain.activeSelf());

    const auto& deathSound = range.game().Component<KitSound>("Player/FPS Player/deathSound");
    const auto& hurtSound = range.game().Component<KitSound>("Player/FPS Player/hurtSound");
    EXPECT_EQ(hurtSound.playCount(), 1);
    // The first hit left 90, this one leaves 30 and the next one kills. The fourth strikes a dead
    // body and must neither fail the level again nor make a sound.
    body.ApplyDamage(60.0f);
    EXPECT_EQ(range.hooks().levelFailures, 0);
    EXPECT_EQ(hurtSound.playCount(), 2);
    EXPECT_EQ(deathSound.playCount(), 0);
    body.ApplyDamage(60.0f);
    body.ApplyDamage(60.0f);
    EXPECT_TRUE(body.dead());
    EXPECT_FLOAT_EQ(body.hitPoints(), 0.0f);
    EXPECT_EQ(range.hooks().levelFailures, 1);
    EXPECT_EQ(deathSound.playCount(), 1);
    EXPECT_EQ(hurtSound.playCount(), 2) << "the killing hit cries death only, and the dead make no sound";

    // The dead neither walk nor shoot.
    range.input().SetMove({0.0f, 1.0f});
    range.input().SetFireHeld(true);
    range.Run(0.5f);
    // Compared exactly, since a dead player must not move at all. The magazine is still full
    // because no shot was fired earlier in this test.
    EXPECT_EQ(range.player().transform().position(), Vector3::Zero());
    EXPECT_EQ(range.weapons().weaponInHand()->bulletsInMagazine(), 30);
}

}  // namespace
}  // namespace ashfront::kittest
