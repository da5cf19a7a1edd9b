/*
 * Runs the saved-progress code in a test host whose preference store can be read and written
 * directly. The first-run tests load the Managers scene and step one frame to see what gets
 * written for a given GameFirstRun flag. The ledger tests set that flag beforehand, so balances
 * start out missing, then call the economy and score managers through their instances, or let
 * frames pass for the play time, and read the results back from the store.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "progress/GameEconomy.h"
#include "progress/GamePlayTime.h"
#include "progress/GameScore.h"
#include "progress/StaticKey.h"
#include "progress/StoredInt.h"
#include "support/TestHost.h"

namespace ashfront {
namespace {

using testing::TestHost;

TestHost::Options ProgressFixture() { return TestHost::OverFixture("progress"); }

TEST(StaticKeyTest, ComposedKeysPutStoryNumbersFirstAndOtherNumbersLast) {
    EXPECT_EQ(StaticKey::StoryKey(2, StaticKey::LastLevelIndex), "2LastLevelIndex");
    EXPECT_EQ(StaticKey::StoryKey(10, StaticKey::LastLevelIndex), "10LastLevelIndex");
    EXPECT_EQ(StaticKey::StoryKey(1, StaticKey::LastLevelIndex), "1LastLevelIndex");
    EXPECT_EQ(StaticKey::StoryKey(0, StaticKey::StoryLevelCompleted), "0StoryLevelCompleted");
    EXPECT_EQ(StaticKey::NumberedKey(StaticKey::ItemBuyStatus, 3), "ItemBuyStatus3");
    // The sign is part of the key, so -4 and 4 do not share one.
    EXPECT_EQ(StaticKey::NumberedKey(StaticKey::QuestCompleted, -4), "QuestCompleted-4");
    EXPECT_EQ(StaticKey::NumberedKey(StaticKey::RewardClaimed, 12), "RewardClaimed12");
}

TEST(FirstRunSeedingTest, FreshStoreGetsExactlyTheStartingValues) {
    TestHost game(ProgressFixture());
    game.Load("Managers");
    game.Step();

    // Each value is tagged with the type it was stored as, so an int 0 in place of a float 0
    // fails. Comparing whole maps also catches a key that should not be there.
    std::map<std::string, std::string> seeded;
    for (const auto& entry : game.prefs().Dump()) {
        std::visit([&](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) seeded[entry.key] = "s:" + v;
            else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) seeded[entry.key] = "f:" + std::to_string(v);
            else seeded[entry.key] = "i:" + std::to_string(v);
        }, entry.value);
    }
    const std::map<std::string, std::string> expected = {
        {"GameFirstRun", "i:1"}, {"Cash", "i:50"}, {"Medal", "i:5"}, {"Star", "i:0"}, {"Grenade", "i:5"},
        {"Armor", "i:2"}, {"TotalEnemyKillShot", "i:0"}, {"TotalEnemyKillHeadShot", "i:0"},
        {"ShotAccuracy", "f:0.000000"}, {"LongestShot", "f:0.000000"},
        // The play-time counter's first minute lands on the same first frame.
        {"GamePlayTime", "i:60"}, {"ItemBuyStatus0", "i:1"}, {"RFPSPrimaryWeapon", "i:15"},
        {"RFPSSecondaryWeapon", "i:-1"}};
    EXPECT_EQ(seeded, expected);
}

TEST(FirstRunSeedingTest, ZeroFlagSeedsAgainAndLeavesOtherKeysAlone) {
    TestHost game(ProgressFixture());
    // A stored 0 counts like a missing flag: Cash falls from 999 to 50 and the secondary weapon
    // goes from 4 to -1, while keys outside the starting set keep their values.
    game.prefs().SetInt("GameFirstRun", 0);
    game.prefs().SetInt("Cash", 999);
    game.prefs().SetInt("RFPSSecondaryWeapon", 4);
    game.prefs().SetInt("HealthPack", 3);
    game.prefs().SetInt("0StoryLevelCompleted", 2);
    game.Load("Managers");
    game.Step();
    EXPECT_EQ(game.prefs().GetInt("GameFirstRun", 0), 1);
    EXPECT_EQ(game.prefs().GetInt("Cash", 0), 50);
    EXPECT_EQ(game.prefs().GetInt("RFPSSecondaryWeapon", 0), -1);
    EXPECT_EQ(game.prefs().GetInt("HealthPack", 0), 3);
    EXPECT_EQ(game.prefs().GetInt("0StoryLevelCompleted", 0), 2);
}

TEST(FirstRunSeedingTest, NonZeroFlagNeverSeedsEvenWithoutBalances) {
    TestHost game(ProgressFixture());
    // The flag is compared with 0, not with 1, so 7 also means the seeding is done.
    game.prefs().SetInt("GameFirstRun", 7);
    game.Load("Managers");
    game.Step();
    EXPECT_FALSE(game.prefs().HasKey("Cash"));
    EXPECT_FALSE(game.prefs().HasKey("ItemBuyStatus0"));
}

class LedgerTest : public ::testing::Test {
protected:
    LedgerTest() : game_(ProgressFixture()) {
        // This must be stored before the scene loads and steps, since the seeding happens by the
        // end of that first frame.
        game_.prefs().SetInt("GameFirstRun", 1);  // keep the seeding out of these balances
        game_.Load("Managers");
        game_.Step();
    }
    // Dereferences the instance that the loaded scene sets up, so it can be used only after the
    // constructor's load and step.
    GameEconomy& ledger() { return *GameEconomy::instance; }
    PrefStore& prefs() { return game_.prefs(); }
    TestHost game_;
};

TEST_F(LedgerTest, ChecksAreGreaterOrEqualAndAMissingBalanceIsZero) {
    EXPECT_TRUE(ledger().CheckRequiredCash(0));
    EXPECT_FALSE(ledger().CheckRequiredCash(1));
    prefs().SetInt("Cash", 50);
    EXPECT_TRUE(ledger().CheckRequiredCash(50));
    EXPECT_FALSE(ledger().CheckRequiredCash(51));
    prefs().SetInt("Medal", 3);
    EXPECT_TRUE(ledger().CheckRequiredMedal(3));
    EXPECT_FALSE(ledger().CheckRequiredMedal(4));
}

TEST_F(LedgerTest, AmountsAreUncheckedAndBalancesMayGoNegative) {
    prefs().SetInt("Medal", 3);
    ledger().SubtractMedal(10);
    EXPECT_EQ(prefs().GetInt("Medal", 0), -7);
    prefs().SetInt("Cash", 100);
    ledger().AddCash(-20);
    EXPECT_EQ(prefs().GetInt("Cash", 0), 80);
    // Neither key has been stored, so both count from 0 and end at 2 and -1.
    ledger().AddGrenade(2);
    ledger().SubtractArmor(1);
    EXPECT_EQ(prefs().GetInt("Grenade", 0), 2);
    EXPECT_EQ(prefs().GetInt("Armor", 0), -1);
}

TEST_F(LedgerTest, StarsStopAtTheCapAndAnOverflowingAdditionIsDroppedWhole) {
    struct Case {
        int start, add, expected;
    };
    // A sum of exactly 105 is stored, but 104 + 2 = 106 leaves 104 instead of filling up to the
    // cap. There is no lower limit, so 10 - 20 gives -10.
    for (const Case& c : {Case{100, 5, 105}, Case{105, 1, 105}, Case{104, 2, 104}, Case{0, 105, 105}, Case{10, -20, -10}}) {
        prefs().SetInt("Star", c.start);
        ledger().AddStar(c.add);
        EXPECT_EQ(prefs().GetInt("Star", 0), c.expected) << c.start << " + " << c.add;
    }
}

TEST_F(LedgerTest, BalancesSaturateInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    prefs().SetInt("Cash", kMax - 10);
    ledger().AddCash(50);
    EXPECT_EQ(prefs().GetInt("Cash", 0), kMax);
    prefs().SetInt("Cash", -5);
    // The exact result lies four below the smallest int, so the balance stops there.
    ledger().SubtractCash(kMax);
    EXPECT_EQ(prefs().GetInt("Cash", 0), kMin);
    prefs().SetInt("Medal", 0);
    ledger().SubtractMedal(kMin);  // minus the most negative int is one past the top
    EXPECT_EQ(prefs().GetInt("Medal", 0), kMax);
    prefs().SetInt("Star", kMax);
    // In 32 bits this sum would wrap to -2, which is under the cap and would be stored.
    ledger().AddStar(kMax);
    EXPECT_EQ(prefs().GetInt("Star", 0), kMax);  // over the cap: nothing written
}

TEST_F(LedgerTest, EveryWriteIsToldOnceAfterItIsStoredAndARefusedStarIsNot) {
    std::string told;
    // The subscription has to be held in a variable, because the listener is dropped when it is
    // destroyed.
    const auto subscription = ledger().balancesChanged().Subscribe([&] {
        told += std::to_string(prefs().GetInt("Cash", 0)) + "/" + std::to_string(prefs().GetInt("HealthPack", 0)) + " ";
    });
    ledger().AddCash(10);
    ledger().SubtractCash(4);
    ledger().AddHealthPack(2);
    ledger().SubtractHealthPack(1);
    EXPECT_EQ(told, "10/0 6/0 6/2 6/1 ") << "each listener reads the balance just written";
    EXPECT_TRUE(ledger().CheckRequiredHealthPack(1));
    EXPECT_FALSE(ledger().CheckRequiredHealthPack(2));

    told.clear();
    ledger().AddMedal(1);
    ledger().SubtractGrenade(1);
    ledger().AddArmor(1);
    prefs().SetInt("Star", 100);
    ledger().AddStar(6);  // past the cap: nothing written, nothing told
    ledger().AddStar(5);
    // Four tellings: medal, grenade, armor and the star addition that lands on 105. Writing Star
    // straight to the store tells nobody, and the texts repeat because neither Cash nor HealthPack
    // changes.
    EXPECT_EQ(told, "6/1 6/1 6/1 6/1 ");
}

TEST_F(LedgerTest, StoredIntsGrowFromZeroAndStopAtTheLimits) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    EXPECT_EQ(AddToStoredInt(prefs(), "LevelKillShot", 1), 1) << "a missing key counts from 0";
    // The fallback of -1 would show up here if the sum had been returned but not stored.
    EXPECT_EQ(prefs().GetInt("LevelKillShot", -1), 1);
    prefs().SetInt("HealthPack", kMin + 1);
    EXPECT_EQ(AddToStoredInt(prefs(), "HealthPack", -2), kMin);
    EXPECT_EQ(prefs().GetInt("HealthPack", 0), kMin);
    prefs().SetInt("TotalEnemyKillShot", kMax - 1);
    // The amount is 64 bits wide, so one too large for an int arrives whole and the stored sum
    // stops at the top.
    EXPECT_EQ(AddToStoredInt(prefs(), "TotalEnemyKillShot", std::int64_t{kMax} * 2), kMax);
    EXPECT_EQ(prefs().GetInt("TotalEnemyKillShot", 0), kMax);
}

TEST_F(LedgerTest, ASecondManagerRemovesItselfAndTheFirstStays) {
    // Taken before the second load, so that the checks below can tell the surviving manager from a
    // newcomer.
    GameEconomy* first = GameEconomy::instance.get();
    game_.Load("Managers");  // every manager of the scene again
    game_.Step();
    EXPECT_EQ(GameEconomy::instance.get(), first);
    // Six roots would mean that the second set of managers had stayed.
    EXPECT_EQ(game_.host().world().keptRoots().size(), 3u) << "economy, score and play time, once each";
    EXPECT_EQ(game_.Get("GameEconomy").GetComponent<GameEconomy>(), first);
}

TEST_F(LedgerTest, PlayTimeCountsWholeMinutesOfGameTimeFromTheFirstFrame) {
    EXPECT_EQ(prefs().GetInt("GamePlayTime", 0), 60);  // counted at once
    game_.Step(60 * 60);                               // one minute of play
    EXPECT_EQ(prefs().GetInt("GamePlayTime", 0), 120);
    game_.host().shell().SetTimeScale(0.0f);
    // With the time scale at 0 frames still pass but game time does not, so the counter must not
    // count frames.
    game_.Step(60 * 120);  // two frozen minutes count nothing
    EXPECT_EQ(prefs().GetInt("GamePlayTime", 0), 120);
    game_.host().shell().SetTimeScale(1.0f);
    // Minutes are counted at 0, 60 and 120 seconds of game time. The 60 seconds before the freeze
    // and these 90 make 150, so three counts of 60 give 180.
    game_.Step(60 * 90);  // a second minute, then a part-minute that is not counted
    EXPECT_EQ(prefs().GetInt("GamePlayTime", 0), 180) << "2 min 30 s of game time adds 180 in all";
}

TEST_F(LedgerTest, ScoreHolderKeepsItsOwnRules) {
    GameScore& score = *GameScore::instance;
    score.updateEnemyKillShot(3);
    score.updateEnemyKillHeadShot(1);
    EXPECT_EQ(prefs().GetInt("TotalEnemyKillShot", 0), 3);
    EXPECT_EQ(prefs().GetInt("TotalEnemyKillHeadShot", 0), 1);
    prefs().SetFloat("ShotAccuracy", 0.0f);
    // The new accuracy is averaged with the stored one, (0 + 60) / 2 = 30, even when the stored
    // value is 0.
    score.updateShotAccuracy(60.0f);  // no first-level rule: averaged with 0
    EXPECT_FLOAT_EQ(prefs().GetFloat("ShotAccuracy", -1.0f), 30.0f);
    prefs().SetFloat("LongestShot", 35.5f);
    score.updateLongestShot(35.5f);
    EXPECT_FLOAT_EQ(prefs().GetFloat("LongestShot", 0.0f), 35.5f);
    score.updateLongestShot(35.6f);
    EXPECT_FLOAT_EQ(prefs().GetFloat("LongestShot", 0.0f), 35.6f);
}

}  // namespace
}  // namespace ashfront
