#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/ScratchFolder.h"
#include "support/SmallDisk.h"

namespace ashfront {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::GameProcess;

json Do(GameProcess& game, const std::string& command) {
    json answer = game.Send(command);
    EXPECT_EQ(answer["ok"], true) << command << " -> " << answer;
    return answer;
}

json Prefs(GameProcess& game) { return Do(game, "pref dump")["prefs"]; }

std::vector<std::string> AsideFiles(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            names.push_back(entry.path().filename().string());
    return names;
}

// The real game on a data folder that fills up, runs out of room or is shared.
class SavedDataSessionTest : public ::testing::Test {
protected:
    // Past the first run and the consent question, in the shop with the second gun picked.
    static void IntoTheShop(GameProcess& game) {
        Do(game, "step");
        Do(game, "press AdsManager.Personal");
        Do(game, "step");
        Do(game, "pref set int Cash 100");
        Do(game, "load Menu");
        Do(game, "step");
        Do(game, "click Canvas/menuScreen/ShopButton");
        Do(game, "click Canvas/inventoryScreen/inventoryContent/1/1");
    }

    // Fills the disk, then writes a key until a write is refused: the log's last block may take
    // a small unit or two. The refused write is taken back, as the automation promises.
    static void FillUp(testing::SmallDisk& disk, GameProcess& game) {
        disk.Fill();
        for (int padding = 1; padding <= 100; ++padding) {
            const json answer = game.Send("pref set int Padding " + std::to_string(padding));
            if (answer["ok"] == true) continue;
            EXPECT_NE(answer["error"].get<std::string>().find("disk is full"), std::string::npos) << answer;
            EXPECT_EQ(game.Send("pref get Padding")["value"], padding == 1 ? json() : json(padding - 1));
            return;
        }
        ADD_FAILURE() << "the full disk took every write";
    }

    static std::string NoticeShown(GameProcess& game) {
        const json notice = game.Send("get SaveNotice/Strip/Text");
        return notice["ok"] == true && notice["visible"] == true ? notice["text"].get<std::string>() : std::string();
    }

    const testing::ScratchFolder scratch_ = testing::ScratchFolder::ForCurrentTest("saved-data-e2e");
};

// A purchase and a won level made while the disk is full: the game goes on with them, tells the
// player once that progress cannot be saved, and saves each whole once there is room again; a
// game that ends before then keeps none of either.
TEST_F(SavedDataSessionTest, AFullDiskHoldsEachActionWholeUntilThereIsRoom) {
    testing::SmallDisk disk(scratch_.path() / "disk", 1024);
    if (!disk.mounted()) GTEST_SKIP() << "no small disk: " << disk.why();
    const fs::path data = scratch_.path() / "disk" / "data";
    json beforePurchase;
    {
        GameProcess game(data);
        IntoTheShop(game);
        FillUp(disk, game);
        beforePurchase = Prefs(game);
        Do(game, "click Canvas/inventoryScreen/Detail/gunBuyButton");
        Do(game, "step");
        const json bought = Prefs(game);
        EXPECT_EQ(bought["ItemBuyStatus1"]["value"], 1) << "the session goes on with the purchase";
        EXPECT_EQ(NoticeShown(game), "Progress cannot be saved: the disk is full");
        Do(game, "load Menu");
        Do(game, "step");
        Do(game, "click Canvas/menuScreen/ExitButton");
        Do(game, "step");
        const std::string farewell = Do(game, "get Canvas/exitScreen/Panel/Message")["text"];
        EXPECT_EQ(farewell.find("is saved"), std::string::npos) << farewell;
        EXPECT_NE(farewell.find("the disk is full"), std::string::npos) << farewell;
        EXPECT_EQ(game.Finish(), 0);
    }
    disk.Free();
    {
        GameProcess game(data);
        EXPECT_EQ(Prefs(game), beforePurchase) << "a game that ended on the full disk keeps none of the purchase";
        Do(game, "pref set int LevelToPlay 1");
        Do(game, "load Menu");
        Do(game, "step");
        Do(game, "click Canvas/menuScreen/ShopButton");
        Do(game, "click Canvas/inventoryScreen/inventoryContent/1/1");
        FillUp(disk, game);
        Do(game, "click Canvas/inventoryScreen/Detail/gunBuyButton");
        Do(game, "step");

        // A level won and paid on the full disk, then room again.
        Do(game, "load Story1");
        Do(game, "step");
        Do(game, "ai off");
        const json enemies = Do(game, "enemies")["enemies"];
        for (std::size_t i = 0; i < enemies.size(); ++i) Do(game, "kill " + std::to_string(i) + " Chest 12 Player");
        const json unpaid = Prefs(game);
        for (int frame = 0; frame < 600 && Prefs(game)["Medal"] == unpaid["Medal"]; ++frame) Do(game, "step");
        ASSERT_NE(Prefs(game)["Medal"], unpaid["Medal"]) << "the level never paid";
        disk.Free();
        Do(game, "step");
        Do(game, "load Menu");
        Do(game, "step");
        Do(game, "click Canvas/menuScreen/ExitButton");
        Do(game, "step");
        EXPECT_EQ(Do(game, "get Canvas/exitScreen/Panel/Message")["text"], "Your progress is saved. Come back soon, soldier.");
        const json played = Prefs(game);
        EXPECT_EQ(game.Finish(), 0);

        GameProcess again(data);
        EXPECT_EQ(Prefs(again), played) << "the purchase and the level, both whole, once there was room";
        EXPECT_EQ(again.Finish(), 0);
        EXPECT_TRUE(AsideFiles(data).empty());
    }
}

// A store damaged between two runs comes back from the copy the last clean exit made.
TEST_F(SavedDataSessionTest, ADamagedStoreIsRestoredFromTheCopyAndThePlayerIsTold) {
    const fs::path data = scratch_.path() / "data";
    json saved;
    {
        GameProcess game(data);
        IntoTheShop(game);
        Do(game, "click Canvas/inventoryScreen/Detail/gunBuyButton");
        Do(game, "step");
        saved = Prefs(game);
        EXPECT_EQ(game.Finish(), 0);
    }
    ASSERT_TRUE(fs::exists(data / "prefs.sqlite3.backup"));
    fs::resize_file(data / "prefs.sqlite3", fs::file_size(data / "prefs.sqlite3") / 2);

    GameProcess game(data);
    EXPECT_EQ(Prefs(game), saved);
    Do(game, "step");
    EXPECT_TRUE(NoticeShown(game).starts_with("Progress restored from 20")) << NoticeShown(game);
    EXPECT_FALSE(AsideFiles(data).empty()) << "the damaged store is kept aside";
    EXPECT_EQ(game.Finish(), 0);
    EXPECT_NE(game.ErrorOutput().find("restored"), std::string::npos) << game.ErrorOutput();
}

// Two games started at once on one empty folder: one plays, the other stops at once with exit
// code 2, and neither takes the other's store for damaged.
TEST_F(SavedDataSessionTest, OfTwoGamesStartedAtOnceOnOneFolderTheSecondStopsAndNothingIsMovedAside) {
    constexpr int kPairs = 20;
    int firstPlayed = 0;
    for (int pair = 0; pair < kPairs; ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        const fs::path data = scratch_.path() / ("pair" + std::to_string(pair));
        std::vector<std::unique_ptr<GameProcess>> games;
        games.push_back(std::make_unique<GameProcess>(data));
        games.push_back(std::make_unique<GameProcess>(data));
        int playing = 0;
        for (std::size_t index = 0; index < games.size(); ++index) {
            GameProcess& game = *games[index];
            try {
                if (game.Send("step")["ok"] == true) {
                    ++playing;
                    if (index == 0) ++firstPlayed;
                    continue;
                }
            } catch (const std::runtime_error&) {
                // It stopped before it answered.
            }
            EXPECT_EQ(game.Finish(), 2);
            const std::string errors = game.ErrorOutput();
            EXPECT_NE(errors.find("another Ashfront is using " + data.string()), std::string::npos) << errors;
            EXPECT_EQ(errors.find("damaged"), std::string::npos) << errors;
            games[index].reset();
        }
        EXPECT_EQ(playing, 1);
        for (const auto& game : games) {
            if (game) {
                EXPECT_EQ(game->Finish(), 0);
            }
        }
        EXPECT_TRUE(AsideFiles(data).empty());
        GameProcess after(data);
        EXPECT_EQ(Do(after, "pref get GameFirstRun")["value"], 1) << "the store the first game made is whole";
        EXPECT_EQ(after.Finish(), 0);
        EXPECT_EQ(after.ErrorOutput().find("[error]"), std::string::npos) << after.ErrorOutput();
    }
    std::cout << kPairs << " pairs: the first started won " << firstPlayed << ", the second " << kPairs - firstPlayed
              << "\n";
}

}  // namespace
}  // namespace ashfront
