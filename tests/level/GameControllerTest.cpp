/*
 * Plays whole levels through the fixture and checks the level controller from set-up to win, loss,
 * pause and the way out. A test seeds the stored preferences, calls Play, reports deaths or damage
 * by hand and steps frames, then reads back screens, texts and preferences. Preferences carry over
 * from one Play to the next within a test, so the table loops write their starting values again
 * before each case. A win or loss shows its screen only after two seconds of play, and many tests
 * set the clock just before that moment to fix the bonus.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "host/sound/SoundSystem.h"
#include "level/LevelFixture.h"
#include "platform/kits/EnemyKit.h"
#include "platform/kits/LookController.h"
#include "platform/kits/Weapon.h"
#include "platform/objects/SoundSource.h"
#include "shell/AudioClipFiles.h"

namespace ashfront {
namespace {

using testing::LevelFixture;

constexpr const char* kHud = "LevelCanvas/gameControllerUi/";
constexpr const char* kComplete = "LevelCanvas/gameCompleteScreen";
constexpr const char* kFail = "LevelCanvas/gameFailScreen";
// Counted in frames for Step, at 60 frames a second, and not in seconds.
constexpr int kTwoSeconds = 120;

class GameControllerTest : public ::testing::Test, public LevelFixture {};

// Searches the object itself and then its children, depth first, and stops at the first sound
// source that is on. It does not ask whether an object is active, so a sound on a hidden child
// counts too.
bool AnySoundOn(const GameObject& object) {
    for (const auto& component : object.components())
        if (auto* sound = dynamic_cast<SoundSource*>(component.get()); sound && sound->isOn()) return true;
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (AnySoundOn(object.child(i))) return true;
    return false;
}

TEST_F(GameControllerTest, SetUpShowsTheChosenLevelPlacesAndArmsThePlayer) {
    prefs().SetInt("RFPSPrimaryWeapon", 15);
    prefs().SetInt("RFPSSecondaryWeapon", 1);
    // The stored value is a tenth of the kit's: 0.9 here must arrive as a sensitivity of 9.0
    // below.
    prefs().SetFloat("AIMSensitivity", 0.9f);
    Play(1);
    const GameObject& levels = game().Get("AllLevels");
    EXPECT_FALSE(levels.child(0).activeSelf());
    EXPECT_TRUE(levels.child(1).activeSelf());
    EXPECT_FALSE(levels.child(2).activeSelf());

    const Vector3 at = player().transform().position();
    EXPECT_FLOAT_EQ(at.x, 1.0f);
    EXPECT_FLOAT_EQ(at.z, 3.0f);
    EXPECT_NEAR(player().transform().rotation().EulerAngles().y, 90.0f, 0.01f);

    EXPECT_TRUE(weapons().weapon(15).haveWeapon());
    EXPECT_EQ(weapons().weapon(15).ammo(), 60);
    EXPECT_TRUE(weapons().weapon(1).haveWeapon());
    EXPECT_EQ(weapons().weapon(1).ammo(), 24);
    EXPECT_TRUE(weapons().weapon(WeaponsHolder::kGrenadeSlot).haveWeapon());
    EXPECT_EQ(weapons().weapon(WeaponsHolder::kGrenadeSlot).ammo(), 2);
    EXPECT_EQ(weapons().firstWeaponSlot(), 15);
    EXPECT_FLOAT_EQ(ShooterKit::Look(player())->sensitivity(), 9.0f);
    // The count that accuracy is later worked out from takes in spare rounds and magazines of both
    // guns; the two grenades are left out.
    EXPECT_FLOAT_EQ(controller().totalBullets,
                    60.0f + weapons().weapon(15).bulletsInMagazine() + 24.0f + weapons().weapon(1).bulletsInMagazine());
    EXPECT_TRUE(AnySoundOn(player()));
}

// With no loadout stored, the gun that is armed and the slot named first differ: slot 7 gets the
// 30 rounds while firstWeaponSlot() reads 15. The ammunition total must follow the gun that was
// armed.
TEST_F(GameControllerTest, UnseededStoreArmsSlotSevenButNamesFifteenFirstAndSilencesOnRequest) {
    prefs().SetFloat("GlobalSoundsVolume", 0.0f);
    Play(2);  // a level that gives no grenades
    EXPECT_TRUE(weapons().weapon(7).haveWeapon());
    EXPECT_EQ(weapons().weapon(7).ammo(), 30);
    EXPECT_EQ(weapons().firstWeaponSlot(), 15);
    EXPECT_FALSE(weapons().weapon(WeaponsHolder::kGrenadeSlot).haveWeapon());
    EXPECT_FLOAT_EQ(controller().totalBullets, 30.0f + weapons().weapon(7).bulletsInMagazine())
        << "no secondary counted";
    EXPECT_FALSE(AnySoundOn(player()));
}

// The settings screen's AUTO FIRE, on unless the player switched it off, reaches the weapons.
TEST_F(GameControllerTest, TheStoredAutoFireChoiceArmsTheWeapons) {
    Play(1);
    EXPECT_TRUE(weapons().autoFire()) << "on by default";
    // The choice is read during set-up, so the level is played again before the change is checked.
    prefs().SetInt("AutoFireOnOff", 0);
    Play(1);
    EXPECT_FALSE(weapons().autoFire());
}

TEST_F(GameControllerTest, FirstFrameStartsTheLevelAndTheHudFollowsIt) {
    prefs().SetInt("RFPSPrimaryWeapon", 15);
    // A count left over from an earlier level; the start of this one must set it back to 0.
    prefs().SetInt("LevelKillShot", 9);
    Play(1, 2);
    EXPECT_EQ(controller().TotalEnemy, 2);
    EXPECT_EQ(controller().totalEnemykill, 2);
    EXPECT_EQ(prefs().GetInt("LevelKillShot", -1), 0);
    EXPECT_EQ(prefs().GetInt("MiniMapSize", 0), 1);
    EXPECT_TRUE(AudioClipFiles::instance->commingFromGame);
    EXPECT_TRUE(AdsManager::instance->dontShowBannerInGamePlay);
    EXPECT_FALSE(ads().banner().shown);

    const std::string goal = "Docks : Kill 2 More Enemey To Complete Level.";
    EXPECT_EQ(Text(std::string(kHud) + "levelText"), goal);
    EXPECT_EQ(Text("LevelCanvas/gamePauseScreen/levelText1"), goal);
    EXPECT_EQ(Text("LevelCanvas/gameFailScreen/levelText2"), goal);
    EXPECT_EQ(Text(std::string(kHud) + "TotalEnemyCountText"), "2");
    EXPECT_EQ(Text(std::string(kHud) + "TotalGrenadeCountText"), "2");
    const Weapon& gun = *weapons().weaponInHand();
    EXPECT_EQ(Text(std::string(kHud) + "TotalGunAmoCountText"),
              std::to_string(gun.bulletsInMagazine()) + " / " + std::to_string(gun.ammo()));
    EXPECT_EQ(Text(std::string(kHud) + "levelTimeText"), "02:06") << "125.6 s less one frame";

    const auto playing = game().host().soundSystem().Playing();
    bool storyMusic = false;
    for (const auto& entry : playing)
        storyMusic = storyMusic || (entry.clip.name() == "story0.wav" && !entry.stopping && entry.volume == 0.4f);
    EXPECT_TRUE(storyMusic);
}

// The hurt sound and the reload sound of the gun in hand (the sniper rifle), with the volumes the
// scene gives them, as the sound service has them playing; each is listed once, however many
// times it started.
std::vector<std::string> PlayerSoundsPlaying(const SoundSystem& sound) {
    std::vector<std::string> heard;
    for (const SoundEntry& entry : sound.Playing()) {
        const std::string clip(entry.clip.name());
        if (entry.kind != SoundKind::Sound || (clip != "sfx/hit.wav" && clip != "sfx/reload-sniper.wav")) continue;
        // std::to_string writes six decimals, so 0.7f becomes "0.700000" and its first three
        // characters "0.7". That hides the float's rounding error and lets the volumes be compared
        // as text.
        std::string line = clip + " " + std::to_string(entry.volume).substr(0, 3);
        if (std::find(heard.begin(), heard.end(), line) == heard.end()) heard.push_back(line);
    }
    // Sorted by clip name so that the result does not depend on which sound began first; the
    // expected lists below must be written in the same order.
    std::sort(heard.begin(), heard.end());
    return heard;
}

// One sound setting and the lines PlayerSoundsPlaying() must return under it; the name becomes the
// suffix of the test's name, so it has to be unique and made of letters and digits.
struct PlayerSoundsCase {
    const char* name;
    float savedSoundsVolume;
    std::vector<std::string> heard;
};

class PlayerSoundsTest : public ::testing::TestWithParam<PlayerSoundsCase>, public LevelFixture {};

TEST_P(PlayerSoundsTest, AHitAndAReloadAreHeardUnderTheSoundSetting) {
    prefs().SetFloat("GlobalSoundsVolume", GetParam().savedSoundsVolume);
    Play(1);
    EnemyKit::SetAiEnabled(game().host().world(), false);  // no enemy shot gets in first
    game().Step(30);                                        // the gun is drawn
    PlayerInput& input = *ShooterKit::Input(player());
    // The shot comes before the reload so that the magazine is no longer full when the reload is
    // asked for. The assertion on reloading() below keeps the silent case from passing merely
    // because no reload took place.
    input.PressFire();
    game().Step();
    body().ApplyDamage(5.0f);
    input.PressReload();
    game().Step();
    ASSERT_TRUE(weapons().reloading());
    EXPECT_EQ(PlayerSoundsPlaying(game().host().soundSystem()), GetParam().heard);
    EXPECT_FLOAT_EQ(game().host().soundSystem().globalVolume(SoundKind::Sound), GetParam().savedSoundsVolume);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, PlayerSoundsTest,
    ::testing::Values(PlayerSoundsCase{"SoundsOn", 1.0f, {"sfx/hit.wav 0.7", "sfx/reload-sniper.wav 0.8"}},
                      PlayerSoundsCase{"SoundsOff", 0.0f, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every gun of the level shoots and reloads with a clip of its own, none with another gun's.
TEST_F(GameControllerTest, EachGunPlaysItsOwnShotAndReload) {
    Play(1);
    EnemyKit::SetAiEnabled(game().host().world(), false);
    std::vector<std::string> shots, reloads;
    WeaponsHolder& holder = weapons();
    PlayerInput& input = *ShooterKit::Input(player());
    const SoundSystem& sound = game().host().soundSystem();
    // The clip of the newest sound playing whose name starts so.
    auto newest = [&sound](std::string_view prefix) {
        std::string clip;
        int id = 0;
        for (const SoundEntry& entry : sound.Playing())
            if (entry.id > id && std::string_view(entry.clip.name()).starts_with(prefix)) {
                id = entry.id;
                clip = entry.clip.name();
            }
        return clip;
    };
    for (const int slot : {1, 2, 3, 4, 5, 6, 7, 8, 9, 15}) {
        Weapon& gun = holder.weapon(slot);
        gun.SetHaveWeapon(true);
        // One spare magazine, so that the reload after the shot has rounds to draw on.
        gun.SetAmmo(gun.magazineSize());
        input.PressWeaponSlot(slot);
        game().Step(30);  // drawn
        input.PressFire();
        game().Step();
        shots.push_back(newest("sfx/shot-"));
        input.PressReload();
        game().Step();
        reloads.push_back(newest("sfx/reload-"));
        // Without this wait of 420 frames, a sound of the previous gun could still be listed when
        // the next gun is checked.
        game().Step(60 * 7);  // the longest reload, and every sound has ended
    }
    ASSERT_EQ(shots.size(), 10u);
    for (const auto* clips : {&shots, &reloads}) {
        std::vector<std::string> distinct = *clips;
        std::sort(distinct.begin(), distinct.end());
        // On a sorted list std::unique returns the end only if no two neighbours are equal, so
        // this holds exactly when the clips all differ. A single missing clip would still count as
        // distinct, hence the separate check for empty names.
        EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end());
        EXPECT_EQ(std::count(clips->begin(), clips->end(), std::string()), 0);
    }
}

TEST_F(GameControllerTest, ClockTextRoundsSecondsAndShowsZeroOnceTimeIsUp) {
    Play(1);
    struct Case {
        float levelTime, argument;
        const char* shown;
    };
    // The argument supplies the digits, and levelTime only decides whether time is up. 59.6 rounds
    // to 60 and must carry into the minutes as "01:00", not "00:60". Halves go to the even second:
    // 90.5 gives 90, shown as "01:30", while 91.5 gives 92, shown as "01:32". With levelTime at 0
    // or below the text is "00:00" whatever the argument.
    for (const Case& c : {Case{100, 125.6f, "02:06"}, Case{100, 59.7f, "01:00"}, Case{100, 59.6f, "01:00"},
                          Case{100, 90.5f, "01:30"}, Case{100, 91.5f, "01:32"}, Case{100, 754.0f, "12:34"},
                          Case{0, 59.6f, "00:00"}, Case{-3, 500, "00:00"}}) {
        controller().levelTime = c.levelTime;
        controller().UpdateLevelTimer(c.argument);
        EXPECT_EQ(Text(std::string(kHud) + "levelTimeText"), c.shown) << c.argument;
    }
    game().host().shell().SetTimeScale(0.0f);
    controller().levelTime = 50.0f;
    game().Step(30);
    EXPECT_FLOAT_EQ(controller().levelTime, 50.0f) << "a frozen game keeps its clock";
}

TEST_F(GameControllerTest, KillsCountByTagAndHitBoxAndTheLastOneCompletesAfterTwoSeconds) {
    prefs().SetFloat("LongestShot", 12.0f);
    Play(1);
    // The level holds two enemies, so these two reports end it. Only "NeckHead" is a head hit, and
    // only the tag "Player" credits the kill: one kill is stored, no head shot, and the record
    // rises from 12 to 30.
    controller().NPCDie("Head", 30.0f, "Player");   // a kill, not a head hit
    controller().NPCDie("NeckHead", 8.0f, "");      // no tag: counts down only
    EXPECT_EQ(prefs().GetInt("LevelKillShot", 0), 1);
    EXPECT_EQ(prefs().GetInt("LevelHeadShot", 0), 0);
    EXPECT_FLOAT_EQ(prefs().GetFloat("LongestShot", 0), 30.0f);
    EXPECT_EQ(controller().TotalEnemyCount, 0);

    // 119 frames must not yet show the results, and the 120th must; the pair of checks pins the
    // delay to the frame.
    game().Step(kTwoSeconds - 1);
    EXPECT_FALSE(Visible(kComplete)) << "two seconds of play run on first";
    EXPECT_EQ(timeScale(), 1.0f);
    game().Step();
    EXPECT_TRUE(Visible(kComplete));
    EXPECT_FALSE(Visible("LevelCanvas/gameControllerUi"));
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(game().host().soundSystem().globalVolume(SoundKind::Music), 1.0f)
        << "the results have music of their own, at the player's setting";
    EXPECT_FALSE(body().crosshairOverlay()->activeSelf());
}

TEST_F(GameControllerTest, APlayersKillPopsUpWhatItWasWithItsPointsForASecondAndAHalf) {
    const std::string popup = "LevelCanvas/HitReadout/Popup";
    Play(1);
    // Five deaths are reported in this test, so ten enemies leave five standing and the level
    // never completes.
    controller().TotalEnemyCount = 10;  // the results screen would freeze the clock of the pop-up
    EXPECT_FALSE(Visible(popup));
    controller().NPCDie("Chest", 10.0f, "");
    EXPECT_FALSE(Visible(popup)) << "not the player's kill";
    struct Case {
        const char* part;
        const char* shown;
        const char* points;
    };
    // The hit part alone decides the wording and the points: "NeckHead" is a head shot for 100, an
    // empty part a grenade kill for 50, and the leg an ordinary body shot for 50.
    for (const Case& c : {Case{"NeckHead", "Head Shot", "100"}, Case{"Leg", "Body Shot", "50"},
                          Case{"", "Grenade Kill", "50"}}) {
        controller().NPCDie(c.part, 10.0f, "Player");
        EXPECT_TRUE(Visible(popup)) << c.part;
        EXPECT_EQ(Text(popup + "/hitPointName"), c.shown);
        EXPECT_EQ(Text(popup + "/scoreValue"), c.points);
        game().Step(30);  // a later kill shows for the whole time again
    }
    const float authored = game().Component<Label>(popup + "/hitPointName").color.a;
    // The loop has already run 30 frames since the last kill, so this makes 89 of the 90 that the
    // pop-up lasts. The two frames after it reach 91, past the end.
    game().Step(59);
    EXPECT_TRUE(Visible(popup));
    EXPECT_LT(game().Component<Label>(popup + "/hitPointName").color.a, authored * 0.2f) << "fading out at the end";
    game().Step(2);
    EXPECT_FALSE(Visible(popup)) << "gone a second and a half after the last kill";
    // The fade has lowered the label's alpha, so a new kill must restore it as well as show the
    // pop-up again.
    controller().NPCDie("Leg", 10.0f, "Player");
    EXPECT_FLOAT_EQ(game().Component<Label>(popup + "/hitPointName").color.a, authored) << "a new kill shows in full";
}

TEST_F(GameControllerTest, HeadShotsByThePlayerCountAsBothAndAShorterShotKeepsTheRecord) {
    prefs().SetFloat("LongestShot", 35.5f);
    Play(1);
    // A shot of exactly the record length; the stored value must stay as it is.
    controller().NPCDie("NeckHead", 35.5f, "Player");
    EXPECT_EQ(prefs().GetInt("LevelHeadShot", 0), 1);
    EXPECT_EQ(controller().headShotCurrentLevel, 1);
    EXPECT_EQ(prefs().GetInt("LevelKillShot", 0), 1);
    EXPECT_FLOAT_EQ(prefs().GetFloat("LongestShot", 0), 35.5f);
    // At 35.6 this shot would beat the record, so an unchanged record shows that the tag's
    // spelling kept it out.
    controller().NPCDie("Chest", 35.6f, "player");  // the tag is case-sensitive
    EXPECT_EQ(prefs().GetInt("LevelKillShot", 0), 1);
    EXPECT_FLOAT_EQ(prefs().GetFloat("LongestShot", 0), 35.5f);
}

// Two enemies, yet three deaths and a failure are reported before the results show. The level must
// pay once, while the career total takes in all three kills: 10 + 3 = 13.
TEST_F(GameControllerTest, CompletionRecordsUnlocksAndPaysOnceEvenWhenMoreDeathsOrTheFailureFollow) {
    prefs().SetInt("RFPSPrimaryWeapon", 15);
    prefs().SetInt("Cash", 50);
    prefs().SetInt("Medal", 5);
    prefs().SetInt("TotalEnemyKillShot", 10);
    Play(1);
    EnemyKit::SetAiEnabled(game().host().world(), false);  // the health bonus counts on full health
    controller().NPCDie("NeckHead", 20.0f, "Player");
    controller().NPCDie("Chest", 20.0f, "Player");
    controller().NPCDie("Chest", 20.0f, "Player");  // a death more than the level held
    controller().LevelFaild();                       // and a death of the player: the win stands
    game().Step(kTwoSeconds - 2);
    // Set with two frames to go, so that the time bonus is worked out from a known clock and not
    // from what the earlier frames left.
    controller().levelTime = 45.2f;
    game().Step(2);
    ASSERT_TRUE(Visible(kComplete));
    EXPECT_FALSE(Visible(kFail));
    // Four more seconds give a second completion the time to pay again, if one had been started by
    // the extra death.
    game().Step(kTwoSeconds * 2);

    EXPECT_EQ(controller().healthBouns, 50);
    EXPECT_EQ(controller().timeBouns, 20);
    EXPECT_EQ(controller().totalBouns, 70);
    EXPECT_EQ(Text(std::string(kComplete) + "/totalBounsTextRow/totalBounsText"), "70");
    EXPECT_EQ(Text(std::string(kComplete) + "/levelBounsTextRow/levelBounsText"), "40");
    // 50 stored + 50 for health + 20 for time = 120. The level bonus of 40 is shown on its row but
    // is neither in the total of 70 nor in this payment.
    EXPECT_EQ(prefs().GetInt("Cash", 0), 120) << "the health and time bonus, once";
    EXPECT_EQ(prefs().GetInt("Medal", 0), 7) << "the level's medal reward, once";
    EXPECT_EQ(prefs().GetInt("TotalEnemyKillShot", 0), 13);
    EXPECT_EQ(prefs().GetInt("TotalEnemyKillHeadShot", 0), 1);
    EXPECT_EQ(prefs().GetInt("0StoryLevelCompleted", 0), 1);
}

// The game is frozen under the results, yet the figures count up, each from 0 in turn; a level
// finished after its time ran out counts its time bonus down to what it cost.
TEST_F(GameControllerTest, TheResultsFiguresCountUpWhileTheGameIsFrozen) {
    Play(1);
    EnemyKit::SetAiEnabled(game().host().world(), false);
    controller().NPCDie("Chest", 20.0f, "Player");
    controller().NPCDie("Chest", 20.0f, "Player");
    controller().levelTime = 12.0f;
    game().Step(kTwoSeconds);
    ASSERT_TRUE(Visible(kComplete));
    const std::string time = std::string(kComplete) + "/timeBounsTextRow/timeBounsText";
    const std::string total = std::string(kComplete) + "/totalBounsTextRow/totalBounsText";
    // Read in the frame the results appear, before any figure has begun to turn.
    EXPECT_EQ(Text(time), "0");
    EXPECT_EQ(Text(total), "0");
    const std::int64_t ticks = game().host().soundSystem().clicks();
    game().Step(kTwoSeconds * 2);
    // The time scale is still 0 after 240 frames, so the count cannot be running on game time.
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(Text(time), "5");
    EXPECT_EQ(Text(total), std::to_string(controller().totalBouns));
    EXPECT_GT(game().host().soundSystem().clicks(), ticks) << "the count ticks as it turns";
}

// A clock far past anything a level needs must not wrap the time bonus round to the other sign
// and take the balance with it: the bonus stops at the 32-bit limits, as the ledger does, and a
// clock run out far past zero pays nothing for time.
TEST_F(GameControllerTest, TimeBonusOfAHugeClockSaturatesInsteadOfWrapping) {
    struct Case {
        float secondsLeft;
        std::int32_t timeBonus, totalBonus, cashAfter;
    };
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // 5e9 seconds lie far beyond 2147483647, the 32-bit maximum. The bonus stops there, and adding
    // 50 for health or the 50 already in Cash must leave it there. At -5e9 the time bonus is 0, so
    // the total is 50 and Cash goes from 50 to 100.
    for (const Case& c : {Case{5e9f, kMax, kMax, kMax}, Case{-5e9f, 0, 50, 100}}) {
        prefs().SetInt("Cash", 50);
        Play(1);
        EnemyKit::SetAiEnabled(game().host().world(), false);  // full health: a health bonus of 50
        // Counts down a copy of TotalEnemyCount, because each reported death lowers the field
        // itself; a loop that compared against the field would stop halfway.
        for (int i = controller().TotalEnemyCount; i > 0; --i) controller().NPCDie("Chest", 5, "Player");
        game().Step(kTwoSeconds - 1);
        controller().levelTime = c.secondsLeft;
        game().Step(2);
        EXPECT_EQ(controller().timeBouns, c.timeBonus) << c.secondsLeft;
        EXPECT_EQ(controller().totalBouns, c.totalBonus) << c.secondsLeft;
        EXPECT_EQ(prefs().GetInt("Cash", 0), c.cashAfter) << c.secondsLeft;
        // The results left the time scale at 0; the next case needs a running game.
        game().host().shell().SetTimeScale(1.0f);
    }
}

// A win opens the next level and chooses it for the campaign screen; the last level changes
// neither.
TEST_F(GameControllerTest, UnlockingNeverLowersProgressAndTheLastLevelChangesNothing) {
    struct Case {
        int levelToPlay, storedBefore, storedAfter, chosenAfter;
    };
    // LevelToPlay counts from 1 and the chosen index from 0. Winning level 1 with nothing stored
    // gives 1 and 1; with 2 already stored the progress stays 2, though the choice still moves to
    // 1. Level 3 is the last, so both its values must stay at 1 and 2.
    for (const Case& c : {Case{1, 0, 1, 1}, Case{1, 2, 2, 1}, Case{3, 1, 1, 2}}) {
        prefs().SetInt("0StoryLevelCompleted", c.storedBefore);
        prefs().SetInt("0LastLevelIndex", c.levelToPlay - 1);
        Play(c.levelToPlay);
        for (int i = controller().TotalEnemyCount; i > 0; --i) controller().NPCDie("Chest", 5, "Player");
        game().Step(kTwoSeconds + 1);
        EXPECT_EQ(prefs().GetInt("0StoryLevelCompleted", -1), c.storedAfter) << "level " << c.levelToPlay;
        EXPECT_EQ(prefs().GetInt("0LastLevelIndex", -1), c.chosenAfter) << "level " << c.levelToPlay;
        game().host().shell().SetTimeScale(1.0f);
    }
}

// Wins level 1 (two enemies, a clock of 125.6 s) with the given hit points and seconds left.
void WinLevelOne(LevelFixture& level, float hitPoints, float secondsLeft) {
    level.Play(1);
    EnemyKit::SetAiEnabled(level.game().host().world(), false);
    // The damage is worked out from the wanted remainder: for 40 of 100 hit points it is 60, and
    // for full health 0.
    level.body().ApplyDamage(level.body().maximumHitPoints() - hitPoints);
    for (int i = level.controller().TotalEnemyCount; i > 0; --i) level.controller().NPCDie("Chest", 5, "Player");
    level.game().Step(kTwoSeconds - 1);
    level.controller().levelTime = secondsLeft;
    level.game().Step(2);
    ASSERT_TRUE(level.Visible(kComplete));
    level.game().host().shell().SetTimeScale(1.0f);
}

// The results draw the stars of this win; the level keeps its best, and the star balance grows
// by what a replay improves on it, never shrinks.
TEST_F(GameControllerTest, AWinShowsItsStarsAndTheLevelKeepsItsBestInTheStarBalance) {
    prefs().SetInt("0StoryLevelStars1", 2);  // the second level's best, already in the balance
    prefs().SetInt("Star", 2);
    struct Case {
        float hitPoints, secondsLeft;
        int earned, best, balance;
    };
    // A third of the clock is 41.87 s.
    for (const Case& c : {Case{100, 42, 3, 3, 5}, Case{40, 10, 1, 3, 5}, Case{60, 20, 2, 3, 5}}) {
        WinLevelOne(*this, c.hitPoints, c.secondsLeft);
        for (int i = 0; i < 3; ++i) {
            const Color shown = game().Component<Image>(std::string(kComplete) + "/Stars/star" + std::to_string(i)).color;
            // Checked in both directions: the earned stars must have the lit colour and the others
            // must not.
            EXPECT_EQ(shown == controller().starColor, i < c.earned) << "star " << i << " of " << c.earned;
        }
        EXPECT_EQ(prefs().GetInt("0StoryLevelStars0", 0), c.best);
        EXPECT_EQ(prefs().GetInt("Star", 0), c.balance);
    }
    // A best of 1 here and 2 on the second level make the balance of 3. Full health with 30
    // seconds left, less than a third of the clock, earns two stars, so the balance grows by 2 -
    // 1.
    prefs().SetInt("0StoryLevelStars0", 1);
    prefs().SetInt("Star", 3);
    WinLevelOne(*this, 100, 30);
    EXPECT_EQ(prefs().GetInt("0StoryLevelStars0", 0), 2);
    EXPECT_EQ(prefs().GetInt("Star", 0), 4) << "only the improvement of one star is added";
}

// The results screen's balances read what the win paid at once; the cash and medals paid fly
// onto them once the figures have counted up, and go.
TEST_F(GameControllerTest, AWinsPaymentsFlyOntoTheResultsBalancesOnceCounted) {
    const std::string cash = std::string(kComplete) + "/cashBalanceTextChip/cashBalanceText";
    const std::string medals = std::string(kComplete) + "/medalBalanceTextChip/medalBalanceText";
    // Looks the child up afresh at each call, since it exists only while a payment is in flight.
    const auto flight = [&](const std::string& balance) { return game().Get(balance).FindChild("RewardFlight"); };
    prefs().SetInt("Cash", 50);
    prefs().SetInt("Medal", 5);
    Play(1);
    EnemyKit::SetAiEnabled(game().host().world(), false);
    for (int i = controller().TotalEnemyCount; i > 0; --i) controller().NPCDie("Chest", 5, "Player");
    game().Step(kTwoSeconds - 1);
    controller().levelTime = 45.2f;
    game().Step(2);
    ASSERT_TRUE(Visible(kComplete));
    EXPECT_EQ(Text(cash), "120");
    EXPECT_EQ(Text(medals), "7");
    EXPECT_FALSE(flight(cash)) << "the figures count up first";

    const ResultsCountUp& countUp = game().Component<ResultsCountUp>(kComplete);
    // The limit of 600 frames turns a count that never ends into a failed check instead of a test
    // that hangs.
    for (int frame = 0; frame < 600 && countUp.counting(); ++frame) game().Step();
    game().Step();
    ASSERT_TRUE(flight(cash));
    // The label carries the amount paid, 50 for health and 20 for time, and not the new balance of
    // 120.
    EXPECT_EQ(flight(cash)->GetComponent<Label>()->text(), "+70");
    ASSERT_TRUE(flight(medals));
    EXPECT_EQ(flight(medals)->GetComponent<Label>()->text(), "+2");
    game().Step(40);
    EXPECT_FALSE(flight(cash));
    EXPECT_FALSE(flight(medals));
    EXPECT_EQ(Text(cash), "120");
}

// A lost level says why on the fail screen and earns no stars; a clock run past zero decides
// nothing, so the level is still won by its last kill.
TEST_F(GameControllerTest, TheFailScreenNamesTheDeathAndTheClockDecidesNothing) {
    const std::string reason = std::string(kFail) + "/failReasonText";
    Play(1);
    // Far more than the player's 100 hit points, so the hit kills at once.
    body().ApplyDamage(1000.0f);
    game().Step(kTwoSeconds + 1);
    ASSERT_TRUE(Visible(kFail));
    EXPECT_EQ(Text(reason), "Killed in action");
    EXPECT_FALSE(prefs().HasKey("0StoryLevelStars0"));

    Play(1);
    EXPECT_FALSE(Visible(kFail));
    EnemyKit::SetAiEnabled(game().host().world(), false);
    // Thirty frames use up this half second, and the two seconds of waiting after the last kill
    // then run with the clock already past zero.
    controller().levelTime = 0.5f;
    game().Step(30);
    EXPECT_FALSE(Visible(kFail));
    controller().NPCDie("Chest", 5, "Player");
    controller().NPCDie("Chest", 5, "Player");
    game().Step(kTwoSeconds + 1);
    EXPECT_TRUE(Visible(kComplete));
    EXPECT_FALSE(Visible(kFail));
}

// The enemy count starts at 0, but reaching 0 is only acted on when a death is reported. Even a
// death with no hit part, distance or tag will do.
TEST_F(GameControllerTest, ALevelWithNoEnemiesCompletesOnlyWhenADeathIsReported) {
    Play(2);
    EXPECT_EQ(controller().TotalEnemyCount, 0);
    game().Step(kTwoSeconds * 2);
    EXPECT_FALSE(Visible(kComplete));
    controller().NPCDie("", 0.0f, "");
    game().Step(kTwoSeconds + 1);
    EXPECT_TRUE(Visible(kComplete));
}

TEST_F(GameControllerTest, ThePlayersDeathFailsTheLevelAndStoresNothing) {
    prefs().SetInt("Cash", 50);
    Play(1);
    body().ApplyDamage(1000.0f);
    game().Step(kTwoSeconds + 1);
    EXPECT_TRUE(Visible(kFail));
    EXPECT_FALSE(Visible(kComplete));
    // Kills for both enemies arrive after the loss; they would have won the level had it still
    // been open.
    controller().NPCDie("Chest", 1, "Player");
    controller().NPCDie("Chest", 1, "Player");
    game().Step(kTwoSeconds + 1);
    EXPECT_FALSE(Visible(kComplete)) << "a lost level stays lost";
    EXPECT_EQ(prefs().GetInt("Cash", 0), 50);
    EXPECT_EQ(prefs().GetInt("0StoryLevelCompleted", 0), 0);
    EXPECT_FALSE(prefs().HasKey("TotalEnemyKillShot"));
}

TEST_F(GameControllerTest, HealthBarAndButtonFollowTheHitPoints) {
    Play(1);
    Image& bar = game().Component<Image>(std::string(kHud) + "PlayerHealth/Health");
    // At exactly 40 the button must stay hidden, and one point less must bring it up.
    body().ApplyDamage(60.0f);  // 40 of 100: the float 0.4 lies just above 0.4
    game().Step();
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.4f);
    EXPECT_FALSE(Visible(std::string(kHud) + "healthBtn"));
    body().ApplyDamage(1.0f);
    game().Step();
    EXPECT_TRUE(Visible(std::string(kHud) + "healthBtn"));
}

TEST_F(GameControllerTest, HealthButtonUsesAStoredPackOrAsksForAVideo) {
    Play(1);
    body().ApplyDamage(70.0f);
    game().Step();
    // With a pack in store the button spends it at once, 2 to 1, and no advert is needed. With
    // none it shows a rewarded video, and the healing waits for the payment; that healing is
    // applied directly, so the stored count stays 0.
    prefs().SetInt("HealthPack", 2);
    controller().ShowRewardedVideoHealthPack();
    EXPECT_FLOAT_EQ(body().hitPoints(), body().maximumHitPoints()) << "200 healed, capped at the maximum";
    EXPECT_EQ(prefs().GetInt("HealthPack", 0), 1);
    EXPECT_FALSE(Visible(std::string(kHud) + "healthBtn"));

    body().ApplyDamage(70.0f);
    prefs().SetInt("HealthPack", 0);
    const int rewardedBefore = ads().rewardedVideosShown();
    controller().ShowRewardedVideoHealthPack();
    EXPECT_EQ(ads().rewardedVideosShown(), rewardedBefore + 1);
    EXPECT_FLOAT_EQ(body().hitPoints(), 30.0f) << "nothing healed before the video ends";
    game().Step(2);  // the instant video completes; its payment arrives in a later frame
    EXPECT_FLOAT_EQ(body().hitPoints(), body().maximumHitPoints());
    EXPECT_EQ(prefs().GetInt("HealthPack", -1), 0);
}

TEST_F(GameControllerTest, ADeadPlayerHasNoHealthButtonAndTheirHealSpendsNothing) {
    prefs().SetInt("HealthPack", 2);
    Play(1);
    EnemyKit::SetAiEnabled(game().host().world(), false);
    body().ApplyDamage(1000.0f);
    game().Step();
    EXPECT_FALSE(Visible(std::string(kHud) + "healthBtn")) << "in the two seconds before the fail screen";
    // Both ways of healing are tried on the dead player: first with packs in store, which must not
    // be spent, then without, which must not start a video.
    controller().ShowRewardedVideoHealthPack();
    EXPECT_EQ(prefs().GetInt("HealthPack", 0), 2);
    prefs().SetInt("HealthPack", 0);
    const int rewarded = ads().rewardedVideosShown();
    controller().ShowRewardedVideoHealthPack();
    EXPECT_EQ(ads().rewardedVideosShown(), rewarded) << "no video for a heal that cannot help";
    EXPECT_EQ(body().hitPoints(), 0.0f);
    game().Step(kTwoSeconds);
    EXPECT_TRUE(Visible(kFail));
}

TEST_F(GameControllerTest, PauseFreezesAndResumeRestoresTheSavedMusicVolume) {
    // Music is switched off in the settings, so a resume that simply turned the volume up to full
    // would be caught here.
    prefs().SetFloat("GlobalMusicVolume", 0.0f);
    Play(1);
    const int interstitials = ads().interstitialsShown();
    controller().PauseGame();
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(Visible("LevelCanvas/gamePauseScreen"));
    EXPECT_FALSE(Visible("LevelCanvas/gameControllerUi"));
    EXPECT_FALSE(body().crosshairOverlay()->activeSelf());
    EXPECT_EQ(ads().interstitialsShown(), interstitials + 1);
    // Frames go by while the game is paused, so the resume is tested after a real stay on the
    // pause screen.
    game().Step(kTwoSeconds);

    controller().ResumeGame();
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(Visible("LevelCanvas/gamePauseScreen"));
    EXPECT_TRUE(body().crosshairOverlay()->activeSelf());
    EXPECT_EQ(game().host().soundSystem().globalVolume(SoundKind::Music), 0.0f)
        << "a player who switched music off does not hear it after resuming";
}

TEST_F(GameControllerTest, TheWayBackAsksForOneInterstitialInAll) {
    Play(1);
    int before = ads().interstitialsShown();
    controller().PauseGame();
    game().Step();
    // Leaving from the pause must not ask again, so the count stays one above the start. The
    // second half leaves without pausing, and there the way out has to show the advert itself.
    controller().GoToMenu();
    EXPECT_EQ(ads().interstitialsShown(), before + 1) << "the pause showed it already";
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(Visible("LevelCanvas/gameLoadingScreen"));

    Play(1);
    before = ads().interstitialsShown();
    controller().GoToMenu();
    EXPECT_EQ(ads().interstitialsShown(), before + 1);
}

TEST_F(GameControllerTest, NextLevelMovesOnOrReplaysTheLastAndRestartKeepsTheLevel) {
    Play(1);
    int before = ads().interstitialsShown();
    // Moves both stored values on together: the level from 1 to 2, and its index, which counts
    // from 0, from 0 to 1.
    controller().NextLevel();
    EXPECT_EQ(ads().interstitialsShown(), before + 1);
    EXPECT_EQ(prefs().GetInt("LevelToPlay", 0), 2);
    EXPECT_EQ(prefs().GetInt("0LastLevelIndex", 0), 1);
    game().Step(3);
    EXPECT_EQ(game().host().sceneManager().activeSceneName(), "Level");
    EXPECT_TRUE(game().Get("AllLevels").child(2).activeSelf());

    // Level 3 is the last, so NextLevel() has nowhere to go and must leave both values as they
    // are.
    prefs().SetInt("LevelToPlay", 3);
    prefs().SetInt("0LastLevelIndex", 2);
    game().Load("Level");
    game().Step();
    controller().NextLevel();
    EXPECT_EQ(prefs().GetInt("LevelToPlay", 0), 3);
    EXPECT_EQ(prefs().GetInt("0LastLevelIndex", 0), 2);

    before = ads().interstitialsShown();
    controller().RestartLevel();
    EXPECT_EQ(ads().interstitialsShown(), before + 1);
}

// A player's first minutes, with the adverts a player meets: every ask the level makes is
// declined, and each way on goes on without it.
class FirstSessionLevelTest : public ::testing::Test, public LevelFixture {
protected:
    // In manual mode the advert service does not complete an advert by itself, unlike in the other
    // tests, where a video pays out within two frames.
    FirstSessionLevelTest() : LevelFixture(LocalAdService::Mode::Manual) {}
};

TEST_F(FirstSessionLevelTest, TheLevelsAsksShowNothingAndHoldNothingUp) {
    Play(1);
    controller().PauseGame();
    EXPECT_TRUE(Visible("LevelCanvas/gamePauseScreen"));
    controller().ResumeGame();
    EXPECT_EQ(timeScale(), 1.0f);
    controller().NextLevel();
    game().Step(3);
    EXPECT_EQ(prefs().GetInt("LevelToPlay", 0), 2);
    EXPECT_TRUE(game().Get("AllLevels").child(2).activeSelf());

    // One ask comes from the pause and one from the next level. Both are counted as asked, yet
    // none is shown, and no warning or error is logged for it.
    EXPECT_EQ(ads().interstitialsAsked(), 2);
    EXPECT_EQ(ads().interstitialsShown(), 0);
    EXPECT_EQ(ads().showing(), LocalAdService::Showing::Nothing);
    EXPECT_TRUE(game().TakeLines(LogLevel::Warning).empty());
    EXPECT_TRUE(game().TakeErrors().empty());
}

TEST_F(GameControllerTest, TheScopeFollowsTheKitsFlag) {
    Play(1);
    controller().SetShowSlider(true);
    // The slider's value becomes the field of view of the gun in hand on the next step, in the
    // same frame that swaps the gun view for the scope.
    game().Component<Slider>(std::string(kHud) + "ScopeSlider").SetValue(20.0f);
    game().Step();
    EXPECT_TRUE(Visible(std::string(kHud) + "ScopeSlider"));
    EXPECT_TRUE(Visible("LevelCanvas/Scope"));
    EXPECT_FALSE(Visible(std::string(kHud) + "GunView"));
    EXPECT_FLOAT_EQ(weapons().weaponInHand()->zoomFieldOfView(), 20.0f);
    controller().SetShowSlider(false);
    game().Step();
    EXPECT_FALSE(Visible(std::string(kHud) + "ScopeSlider"));
    EXPECT_FALSE(Visible("LevelCanvas/Scope"));
    EXPECT_TRUE(Visible(std::string(kHud) + "GunView"));
}

// The figure is the share of spare bullets left, where the enemies' number is taken off the start:
// 66 / (120 - 10) is 60 percent. A stored value is averaged with it: 88 / 110 is 80, and with 60
// that makes 70. The limit of 100 comes after the averaging, as 70 / 50 is 140, and with 90 that
// gives 115, stored as 100. A stored 0 counts as no earlier figure. When the divisor is 0 or less
// the stored value stays.
TEST_F(GameControllerTest, AccuracyAveragesLevelsAndKeepsItsValueWhenALevelHasNoFigure) {
    Play(1);
    struct Case {
        float stored, start, left;
        int enemies;
        float expected;
    };
    for (const Case& c : {Case{0, 120, 66, 10, 60}, Case{60, 120, 88, 10, 70}, Case{0, 60, 70, 10, 100},
                          Case{90, 60, 70, 10, 100}, Case{42, 10, 10, 10, 42},
                          // Fewer bullets than enemies: a negative divisor would wipe the career.
                          Case{42, 5, 5, 10, 42}, Case{73, 9, 2, 10, 73}, Case{42, 0, 0, 10, 42}}) {
        prefs().SetFloat("ShotAccuracy", c.stored);
        controller().totalBullets = c.start;
        controller().TotalEnemy = c.enemies;
        // The bullets held now: the primary's spare ammunition and magazine.
        Weapon& primary = weapons().weapon(7);
        // Magazine and spare rounds are added together, so an empty magazine makes the sum exactly
        // the case's number.
        primary.SetBulletsInMagazine(0);
        primary.SetAmmo(static_cast<int>(c.left));
        controller().UpdateShotAccuracy();
        EXPECT_FLOAT_EQ(prefs().GetFloat("ShotAccuracy", -1), c.expected) << c.stored << " " << c.left;
    }
}

TEST_F(GameControllerTest, AMissingLevelChildStopsTheSetUpWithAClearLineAndStoresNothing) {
    prefs().SetInt("LevelToPlay", 9);
    game().Load("Level");
    game().Step(3);
    const auto errors = game().TakeErrors();
    // Stops the test here if nothing was logged, since front() on an empty list is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("\"AllLevels\" has no level child 9"), std::string::npos) << errors.front();
    EXPECT_FALSE(prefs().HasKey("LevelKillShot"));
    controller().PauseGame();
    controller().GoToMenu();
    EXPECT_TRUE(Visible("LevelCanvas/gameLoadingScreen")) << "the way back still works";
}

// A stored loadout the level's kit cannot arm stops the set-up with a line that names the slot;
// such a level then decides nothing and stores nothing, whatever the kits report.
struct StoppedSetUpCase {
    const char* name;
    const char* key;
    int slot;
    const char* logged;
};

class StoppedSetUpTest : public ::testing::TestWithParam<StoppedSetUpCase>, public LevelFixture {};

TEST_P(StoppedSetUpTest, NamesTheSlotAndNeitherWinsNorLosesNorStores) {
    const StoppedSetUpCase& c = GetParam();
    prefs().SetInt(c.key, c.slot);
    prefs().SetInt("Cash", 50);
    // A normal start would reset this to 0, so a 4 at the end shows that the set-up stopped before
    // storing anything.
    prefs().SetInt("LevelKillShot", 4);  // left over from the level played before
    Play(1, 2);
    const auto errors = game().TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find(c.logged), std::string::npos) << errors.front();

    // Two kills would win this level and the failure would lose it. Four seconds are then stepped,
    // twice the usual delay, so a screen that was merely late would be seen.
    controller().NPCDie("NeckHead", 30.0f, "Player");
    controller().NPCDie("Chest", 30.0f, "Player");
    controller().LevelFaild();
    game().Step(kTwoSeconds * 2);
    EXPECT_FALSE(Visible(kComplete));
    EXPECT_FALSE(Visible(kFail));
    EXPECT_EQ(prefs().GetInt("Cash", 0), 50);
    EXPECT_EQ(prefs().GetInt("LevelKillShot", 0), 4);
    for (const char* key : {"TotalEnemyKillShot", "LongestShot", "0StoryLevelCompleted"})
        EXPECT_FALSE(prefs().HasKey(key)) << key;

    controller().PauseGame();
    controller().GoToMenu();
    EXPECT_TRUE(Visible("LevelCanvas/gameLoadingScreen")) << "the way back still works";
}

// Slots 0 and 12 are in the weapon order but hold no weapon, while 99 lies outside it, which gives
// a different message. The last case stores no primary, so the default gun is armed and the
// secondary is the only thing to complain about.
INSTANTIATE_TEST_SUITE_P(
    Loadouts, StoppedSetUpTest,
    ::testing::Values(
        StoppedSetUpCase{"EmptyPrimary", "RFPSPrimaryWeapon", 0,
                         "slot 0 of the weapon order, the primary gun (\"RFPSPrimaryWeapon\"), holds no weapon"},
        StoppedSetUpCase{"EmptyPrimaryBesideTheGrenade", "RFPSPrimaryWeapon", 12,
                         "slot 12 of the weapon order, the primary gun (\"RFPSPrimaryWeapon\"), holds no weapon"},
        StoppedSetUpCase{"MissingSecondary", "RFPSSecondaryWeapon", 99,
                         "slot 99 of the weapon order, the secondary gun (\"RFPSSecondaryWeapon\"), does not exist"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ashfront
