#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>

#include "support/GameProcess.h"
#include "support/ScratchFolder.h"

namespace ashfront {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using nlohmann::json;
using testing::GameProcess;

constexpr int kKills = 60;
constexpr int kSweep = 20;

json Do(GameProcess& game, const std::string& command) {
    json answer = game.Send(command);
    EXPECT_EQ(answer["ok"], true) << command << " -> " << answer;
    return answer;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

json Prefs(GameProcess& game) { return Do(game, "pref dump")["prefs"]; }

// The real game killed again and again while it carries out one action that writes several
// keys. After each kill a new game opens the same data and must find the action saved whole or
// not at all: exactly the keys of before the action, or exactly those of after it.
class KilledGameSessionTest : public ::testing::Test {
protected:
    using Setup = std::function<void(GameProcess&)>;

    // A data folder past the first run and the consent question, with cash to spend.
    void MakePlayedFolder() {
        GameProcess game(played_);
        Do(game, "step");
        Do(game, "press AdsManager.Personal");
        Do(game, "step");
        Do(game, "pref set int Cash 100");
        EXPECT_EQ(game.Finish(), 0);
    }

    void StartFrom(const fs::path& folder) const {
        fs::remove_all(run_);
        if (!folder.empty()) fs::copy(folder, run_, fs::copy_options::recursive);
    }

    // setup leads the game to the moment before the action; action is the one command that
    // performs it.
    void ExpectAllOrNothing(const fs::path& startFolder, const Setup& setup, const std::string& action) {
        StartFrom(startFolder);
        json before;
        json after;
        Clock::duration actionTime{};
        {
            GameProcess game(run_);
            setup(game);
            before = Prefs(game);
            const Clock::time_point sent = Clock::now();
            Do(game, action);
            actionTime = Clock::now() - sent;
            after = Prefs(game);
        }
        ASSERT_NE(before, after) << "the action writes nothing";

        // A first sweep, from before the game has read the command to well after it has
        // answered, finds when the action reaches the file; the rest of the kills crowd round
        // that moment.
        int unsaved = 0;
        int saved = 0;
        int halfSaved = 0;
        Clock::duration lastUnsaved{};
        Clock::duration firstSaved = actionTime * 3 / 2;
        for (int kill = 0; kill < kKills; ++kill) {
            Clock::duration delay{};
            if (kill < kSweep) {
                delay = actionTime * 3 / 2 * kill / kSweep;
            } else {
                const Clock::duration low = std::min(lastUnsaved, firstSaved);
                const Clock::duration high = std::max(lastUnsaved, firstSaved);
                const Clock::duration margin = std::max<Clock::duration>(high - low, std::chrono::microseconds(200));
                const Clock::duration start = std::max<Clock::duration>(low - margin, {});
                delay = start + (high + margin - start) * (kill - kSweep) / (kKills - kSweep);
            }
            StartFrom(startFolder);
            {
                GameProcess game(run_);
                setup(game);
                game.SendWithoutAnswer(action);
                std::this_thread::sleep_for(delay);
                game.Kill();
            }
            GameProcess again(run_);
            const json found = Prefs(again);
            if (found == before) {
                ++unsaved;
                if (kill < kSweep) lastUnsaved = std::max(lastUnsaved, delay);
            } else if (found == after) {
                ++saved;
                if (kill < kSweep) firstSaved = std::min(firstSaved, delay);
            } else {
                ++halfSaved;
                ADD_FAILURE() << "kill " << kill << " left part of " << action << ":\n"
                              << json::diff(before, found).dump() << "\nwhere the whole action is\n"
                              << json::diff(before, after).dump();
            }
            EXPECT_EQ(again.Finish(), 0) << again.ErrorOutput();
        }
        std::cout << action << ": " << kKills << " kills, " << halfSaved << " half-saved (" << unsaved
                  << " before the action was saved, " << saved << " after)\n";
        // Both outcomes show that the kills did land around the action.
        EXPECT_GT(unsaved, 0);
        EXPECT_GT(saved, 0);
    }

    const testing::ScratchFolder scratch_ = testing::ScratchFolder::ForCurrentTest("killed-e2e");
    const fs::path played_ = scratch_.path() / "played";
    const fs::path run_ = scratch_.path() / "run";
};

TEST_F(KilledGameSessionTest, FirstRunSeedingIsSavedWholeOrNotAtAll) {
    ExpectAllOrNothing({}, [](GameProcess& game) { Do(game, "scene"); }, "step");
}

TEST_F(KilledGameSessionTest, APurchaseIsSavedWholeOrNotAtAll) {
    MakePlayedFolder();
    const Setup intoTheShop = [](GameProcess& game) {
        Do(game, "load Menu");
        Do(game, "step");
        Do(game, "click Canvas/menuScreen/ShopButton");
        Do(game, "click Canvas/inventoryScreen/inventoryContent/1/1");
    };
    ExpectAllOrNothing(played_, intoTheShop, "click Canvas/inventoryScreen/Detail/gunBuyButton");
}

TEST_F(KilledGameSessionTest, AWonLevelsPayIsSavedWholeOrNotAtAll) {
    MakePlayedFolder();
    const auto wonLevel = [](GameProcess& game) {
        Do(game, "pref set int LevelToPlay 1");
        Do(game, "load Story1");
        Do(game, "step");
        Do(game, "ai off");
        const json enemies = Do(game, "enemies")["enemies"];
        for (std::size_t i = 0; i < enemies.size(); ++i) Do(game, "kill " + std::to_string(i) + " Chest 12 Player");
    };
    // The frame that pays comes a fixed count of frames after the last kill.
    int framesBeforePay = 0;
    {
        StartFrom(played_);
        GameProcess game(run_);
        wonLevel(game);
        const json unpaid = Prefs(game);
        while (framesBeforePay < 600 && Prefs(game) == unpaid) {
            Do(game, "step");
            ++framesBeforePay;
        }
        ASSERT_LT(framesBeforePay, 600) << "the level never paid";
        --framesBeforePay;
    }
    const Setup beforePay = [&](GameProcess& game) {
        wonLevel(game);
        Do(game, "step " + std::to_string(framesBeforePay));
    };
    ExpectAllOrNothing(played_, beforePay, "step");
}

TEST_F(KilledGameSessionTest, APictureHalfWrittenByAKilledRunIsClearedAtTheNextStart) {
    fs::create_directories(run_ / "files");
    std::ofstream(run_ / "files" / ".writing-fg_l_2.jpg") << "half a pict";
    std::ofstream(run_ / "files" / "icon_1.jpg") << "a whole picture";
    GameProcess game(run_);
    EXPECT_EQ(Do(game, "files")["files"], (json{{"icon_1.jpg", 15}}));
    EXPECT_EQ(game.Finish(), 0);
    EXPECT_FALSE(fs::exists(run_ / "files" / ".writing-fg_l_2.jpg"));
    EXPECT_NE(game.ErrorOutput().find(".writing-fg_l_2.jpg"), std::string::npos) << game.ErrorOutput();
}

// Going back to an older build must not cost the progress a newer one saved.
TEST_F(KilledGameSessionTest, AStoreOfANewerBuildStopsTheStartAndIsLeftAsItWas) {
    {
        GameProcess game(run_);
        Do(game, "step");
        EXPECT_EQ(game.Finish(), 0);
    }
    const fs::path store = run_ / "prefs.sqlite3";
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, "PRAGMA user_version = 3", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(database);
    const std::string bytes = ReadBytes(store);

    std::string errors;
    EXPECT_EQ(GameProcess::RunToEnd({"--headless", "--data-dir", run_.string()}, errors), 2);
    EXPECT_NE(errors.find("saved by a newer version of the game"), std::string::npos) << errors;
    EXPECT_NE(errors.find(store.string()), std::string::npos) << errors;
    EXPECT_EQ(ReadBytes(store), bytes);
    for (const auto& entry : fs::directory_iterator(run_))
        EXPECT_FALSE(entry.path().filename().string().starts_with("prefs.sqlite3.corrupt")) << entry.path();
}

}  // namespace
}  // namespace ashfront
