/*
 * Runs the real game as a separate process and judges it by its JSON answers to text commands or
 * by its exit code. The long test is one session in a fixed order: consent, a won level with its
 * pay and statistics, the next level with a shot and a reload, then a defeat that must leave the
 * stored results alone. Each step there builds on the state left by the one before it. The two
 * autoplay tests send no commands to the run they judge and look only at how it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "support/GameProcess.h"
#include "support/ScratchFolder.h"

namespace ashfront {
namespace {

using testing::GameProcess;

class LevelSessionTest : public ::testing::Test {
protected:
    // An answer that carries no visible field compares as false and records no failure of its own,
    // so a false here doesn't prove that the path exists.
    static bool Visible(GameProcess& game, const std::string& path) { return game.Send("get " + path)["visible"] == true; }

    const testing::ScratchFolder scratch_ = testing::ScratchFolder::ForCurrentTest("level-e2e");
    // Members are initialised in the order they are declared, so this has to stay below scratch_,
    // whose path it refers to.
    const std::filesystem::path& dataDir_ = scratch_.path();
};

TEST_F(LevelSessionTest, OneLevelIsWonAndTheNextLostWithTheResultsStored) {
    GameProcess game(dataDir_);
    game.Send("step");
    ASSERT_EQ(game.Send("press AdsManager.Personal")["ok"], true) << "a first run asks for consent";
    game.Send("step");
    // Cash and medals are read after the first frames, so whatever a new store starts with belongs
    // to the baseline and isn't taken for pay.
    const int cash = game.Send("pref get Cash")["value"];
    const int medals = game.Send("pref get Medal")["value"];

    game.Send("pref set int LevelToPlay 1");
    ASSERT_EQ(game.Send("load Story1")["scene"], "Story1");
    game.Send("step");
    // The silent click that primes the UI sound may still be running beside the music.
    const auto sound = game.Send("sound");
    std::vector<nlohmann::json> music;
    for (const auto& track : sound["playing"])
        if (track["kind"] == "music") music.push_back(track);
    // An ASSERT, because the next lines read music[0].
    ASSERT_EQ(music.size(), 1u) << sound;
    EXPECT_EQ(music[0]["clip"], "music/story1.ogg");
    EXPECT_EQ(music[0]["volume"], 0.4);
    EXPECT_EQ(music[0]["persist"], false);
    EXPECT_EQ(game.Send("ads")["banner"], false) << "no banner during play";
    // A hit flashes the marker by its opacity, so it stands on screen, see-through, from the start.
    const auto marker = game.Send("get LevelCanvas/PlayerOverlays/hitMarker");
    EXPECT_EQ(marker["visible"], true);
    EXPECT_EQ(marker["color"][3], 0);
    EXPECT_EQ(game.Send("ai off")["ok"], true);
    const auto enemies = game.Send("enemies")["enemies"];
    // Two enemies are the least that give one head kill and one chest kill, which keeps the two
    // counters below apart.
    ASSERT_GE(enemies.size(), 2u);
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        // With n enemies this must store n kills but only 1 head shot. Every kill is at 18.5,
        // which LongestShot must then hold.
        const std::string part = i == 0 ? "NeckHead" : "Chest";
        EXPECT_EQ(game.Send("kill " + std::to_string(i) + " " + part + " 18.5 Player")["ok"], true);
    }
    EXPECT_FALSE(Visible(game, "LevelCanvas/gameCompleteScreen"));
    game.Send("step 121");
    ASSERT_TRUE(Visible(game, "LevelCanvas/gameCompleteScreen"));
    EXPECT_EQ(game.Send("step")["timeScale"], 0);
    // The won level's sting over the results music, and the figures counting up from 0.
    const auto results = game.Send("sound");
    bool sting = false;
    for (const auto& playing : results["playing"])
        sting = sting || (playing["clip"] == "music/level-complete.ogg" && playing["kind"] == "ui");
    EXPECT_TRUE(sting) << results;
    const std::string total = "get LevelCanvas/gameCompleteScreen/totalBounsTextRow/totalBounsText";
    EXPECT_EQ(game.Send(total)["text"], "0");
    // The time scale is 0 by now, yet the total has to climb from "0" to its end within these 180
    // frames.
    game.Send("step 180");

    const int earned = std::stoi(game.Send("get LevelCanvas/gameCompleteScreen/totalBounsTextRow/totalBounsText")["text"]
                                     .get<std::string>());
    EXPECT_GT(earned, 0);
    // The shown total and the stored cash must agree exactly, not just both grow.
    EXPECT_EQ(game.Send("pref get Cash")["value"], cash + earned);
    EXPECT_GT(game.Send("pref get Medal")["value"].get<int>(), medals);
    EXPECT_EQ(game.Send("pref get TotalEnemyKillShot")["value"], static_cast<int>(enemies.size()));
    EXPECT_EQ(game.Send("pref get TotalEnemyKillHeadShot")["value"], 1);
    EXPECT_EQ(game.Send("pref get LongestShot")["value"], 18.5);
    EXPECT_EQ(game.Send("pref get 0StoryLevelCompleted")["value"], 1);

    // Read right before the press, so the one more counted after it comes from NextLevel.
    const int interstitials = game.Send("ads")["interstitials"];
    EXPECT_EQ(game.Send("press GameController.NextLevel")["ok"], true);
    EXPECT_EQ(game.Send("ads")["interstitials"], interstitials + 1);
    game.Send("step 3");
    EXPECT_EQ(game.Send("pref get LevelToPlay")["value"], 2);
    EXPECT_TRUE(Visible(game, "AllLevels/Level2"));
    EXPECT_EQ(game.Send("step")["timeScale"], 1) << "the player sets the time scale back when it starts";

    game.Send("step 30");  // the gun is drawn
    // Kept as the full count: the shot must take it to one less, and the reload must bring it back
    // to this number.
    const int magazine = game.Send("player")["magazine"];
    EXPECT_EQ(game.Send("trigger fire")["ok"], true);
    game.Send("step");
    EXPECT_EQ(game.Send("player")["magazine"], magazine - 1);
    EXPECT_EQ(game.Send("trigger sideways")["ok"], false);

    // The arms play the gun's reload for as long as its rounds take to arrive, then stand easy.
    EXPECT_EQ(game.Send("trigger reload")["ok"], true);
    game.Send("step 2");
    const auto reloading = game.Send("player");
    EXPECT_EQ(reloading["clip"], "reload") << reloading;
    EXPECT_GT(reloading["clipTime"].get<float>(), 0.0f);
    game.Send("step 60");
    EXPECT_EQ(game.Send("player")["clip"], "reload") << "a second into it";
    // 362 frames have run since the trigger by the end of this step, against 62 at the check
    // before.
    game.Send("step 300");
    const auto reloaded = game.Send("player");
    EXPECT_EQ(reloaded["clip"], "idle") << reloaded;
    EXPECT_EQ(reloaded["magazine"], magazine);

    const int cashAfterWin = game.Send("pref get Cash")["value"];
    // The hit is far larger than the health left, and hp must stop at 0 instead of going negative.
    EXPECT_EQ(game.Send("damage 1000")["hp"], 0);
    game.Send("step 121");
    EXPECT_TRUE(Visible(game, "LevelCanvas/gameFailScreen"));
    EXPECT_FALSE(Visible(game, "LevelCanvas/gameCompleteScreen"));
    EXPECT_EQ(game.Send("pref get Cash")["value"], cashAfterWin);
    EXPECT_EQ(game.Send("pref get 0StoryLevelCompleted")["value"], 1);
    EXPECT_EQ(game.Send("pref get TotalEnemyKillShot")["value"], static_cast<int>(enemies.size()));
    EXPECT_EQ(game.Finish(), 0);
}

TEST_F(LevelSessionTest, AutoplayPlaysTheChosenLevelToItsResults) {
    std::string errors;
    const int code = GameProcess::RunToEnd({"--headless", "--autoplay", "--data-dir", dataDir_.string()}, errors);
    EXPECT_EQ(code, 0) << errors;
}

TEST_F(LevelSessionTest, AutoplayReadsAStoredPositionOutsideTheCatalogueAsTheNearestAsTheMenuDoes) {
    // Story 7 is past the end, and 2147483647 is the largest int, so adding 1 to it would
    // overflow. Both rounds share one folder, which is why the second puts LastStoryIndex back to
    // 0; the 7 would still be stored otherwise.
    for (const auto& stored : {std::vector<std::string>{"LastStoryIndex 7"},
                               std::vector<std::string>{"LastStoryIndex 0", "0LastLevelIndex 2147483647"}}) {
        GameProcess setUp(dataDir_);
        for (const std::string& pref : stored) setUp.Send("pref set int " + pref);
        // The game that stores the values has to end before the autoplay run opens the same
        // folder.
        ASSERT_EQ(setUp.Finish(), 0);
        std::string errors;
        const int code = GameProcess::RunToEnd({"--headless", "--autoplay", "--data-dir", dataDir_.string()}, errors);
        EXPECT_EQ(code, 0) << stored.back() << "\n" << errors;
    }
}

}  // namespace
}  // namespace ashfront
