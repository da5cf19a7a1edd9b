/*
 * Runs the game as a child process on a scratch data folder and judges it from outside: by the
 * JSON answers to command lines, the exit code, the error output and the files left in the folder.
 * Sessions are driven line by line through a GameProcess, while RunToEnd serves the runs that are
 * expected to stop by themselves. Tests of bad data work on a copy of the shipped assets, spoil
 * one part of it, and expect exit code 2 with an error that names the file and mostly the JSON
 * pointer too. Where one test tries several faults in Splash.json in turn, the good scene is put
 * back before a fault elsewhere is tried, so that the old fault cannot stop the run first.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/ScratchFolder.h"

namespace ashfront {
namespace {

using testing::GameProcess;

class FoundationSessionTest : public ::testing::Test {
protected:
    // Has to stay above dataDir_, which is bound to what path() gives: members are initialised in
    // the order of their declaration. Tests that put files in the folder before the game starts
    // create it themselves.
    const testing::ScratchFolder scratch_ = testing::ScratchFolder::ForCurrentTest("foundation-e2e");
    const std::filesystem::path& dataDir_ = scratch_.path();
};

// The commands of docs/automation.md's tables as lines to send: optional parts left out, the
// first of a set of choices, and a placeholder for each value to fill in. A FILE is left out too:
// the command is known all the same, and no frame is drawn (the sanitizer build's leak check
// cannot tell the GL driver's own allocations from the game's).
std::vector<std::string> DocumentedCommands(const std::filesystem::path& page) {
    // A page that cannot be opened gives an empty list, not an error; the caller's check on the
    // count catches that.
    std::ifstream in(page);
    std::vector<std::string> commands;
    for (std::string row; std::getline(in, row);) {
        // Takes just the table rows whose first cell opens with a backtick, which leaves out
        // headings, separator rows and prose.
        if (row.rfind("| `", 0) != 0) continue;
        // Index 3 is the first character after the opening "| `", so the search finds the closing
        // backtick. A row "| `step N` | ..." has it at 9, and substr(3, 6) gives "step N".
        const std::size_t end = row.find('`', 3);
        std::istringstream form(row.substr(3, end - 3));
        std::string line;
        for (std::string word; form >> word;) {
            // Works on single words, so an optional part has to be written without spaces to be
            // dropped whole.
            if (word.front() == '[') continue;
            // A pipe inside a Markdown table cell is escaped, so choices are parted by a backslash
            // and a pipe: "int\|float" is cut to "int".
            if (const std::size_t choice = word.find("\\|"); choice != std::string::npos) word.resize(choice);
            // Must come before the test for capitals, which would otherwise turn FILE into "1" and
            // have a picture written under that name.
            if (word == "FILE") continue;
            // A word all in capitals is a placeholder. "1" reads as a number and as a name alike,
            // so one value does for both kinds.
            if (word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos) word = "1";
            line += (line.empty() ? "" : " ") + word;
        }
        commands.push_back(line);
    }
    return commands;
}

// Sends the documented lines in page order to one session. A command may well fail on its
// placeholder values; the test objects to nothing but the answer "unknown command".
TEST_F(FoundationSessionTest, EveryDocumentedCommandIsKnownToTheGame) {
    const std::filesystem::path page = std::filesystem::path(ASHFRONT_SOURCE_ASSETS).parent_path() / "docs/automation.md";
    const std::vector<std::string> commands = DocumentedCommands(page);
    // Without this a missing page would leave nothing to loop over and the test would pass, and
    // back() below must not be called on an empty list.
    ASSERT_GE(commands.size(), 30u) << page;
    ASSERT_EQ(commands.back(), "quit") << "the session ends with the last one";
    GameProcess game(dataDir_);
    // Shows that the game really uses this wording for a command it lacks; if the text changed,
    // the comparisons in the loop would pass whatever the game answered.
    EXPECT_EQ(game.Send("frobnicate")["error"], "unknown command");
    for (const std::string& command : commands) {
        const auto answer = game.Send(command);
        // An answer without an "error" member counts as an empty string here, so success passes as
        // well as any other failure.
        EXPECT_NE(answer.value("error", ""), "unknown command") << command;
    }
    EXPECT_EQ(game.Finish(), 0);
}

TEST_F(FoundationSessionTest, FreshDataFolderHoldsExactlyTheSeededKeysAfterTheFirstFrame) {
    GameProcess game(dataDir_);
    // Seeding belongs to the first frame, not to the start of the process, so the dump is taken
    // once before the step and once after it.
    EXPECT_EQ(game.Send("pref dump")["prefs"], nlohmann::json::object()) << "no frame has run yet";
    const auto step = game.Send("step");
    EXPECT_EQ(step["frame"], 1);
    EXPECT_EQ(step["scene"], "Splash");

    const auto dump = game.Send("pref dump")["prefs"];
    // The float keys are given as whole zeros: the JSON library compares integers and
    // floating-point numbers by value, so 0 equals 0.0.
    const nlohmann::json expected = {
        {"GameFirstRun", {{"type", "int"}, {"value", 1}}},   {"Cash", {{"type", "int"}, {"value", 50}}},
        {"Medal", {{"type", "int"}, {"value", 5}}},          {"Star", {{"type", "int"}, {"value", 0}}},
        {"Grenade", {{"type", "int"}, {"value", 5}}},        {"Armor", {{"type", "int"}, {"value", 2}}},
        {"TotalEnemyKillShot", {{"type", "int"}, {"value", 0}}},
        {"TotalEnemyKillHeadShot", {{"type", "int"}, {"value", 0}}},
        {"ShotAccuracy", {{"type", "float"}, {"value", 0}}}, {"LongestShot", {{"type", "float"}, {"value", 0}}},
        {"GamePlayTime", {{"type", "int"}, {"value", 60}}},  {"ItemBuyStatus0", {{"type", "int"}, {"value", 1}}},
        {"RFPSPrimaryWeapon", {{"type", "int"}, {"value", 15}}},
        {"RFPSSecondaryWeapon", {{"type", "int"}, {"value", -1}}}};
    // The two loops check both directions: this one finds seeded keys with a wrong type or value,
    // the next one finds keys that should not be there.
    for (const auto& [key, value] : expected.items()) EXPECT_EQ(dump[key], value) << key;
    // Later work adds keys of its own (the advert consent, sound settings) only when a player acts.
    for (const auto& [key, value] : dump.items()) EXPECT_TRUE(expected.contains(key)) << "unexpected key " << key;
    EXPECT_EQ(game.Send("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

TEST_F(FoundationSessionTest, FailedCommandsAnswerWhyAndTheSessionGoesOn) {
    GameProcess game(dataDir_);
    const auto unknown = game.Send("fly to the moon");
    EXPECT_EQ(unknown["ok"], false);
    EXPECT_EQ(unknown["error"], "unknown command");
    EXPECT_EQ(game.Send("get Nowhere/Nothing")["ok"], false);
    EXPECT_EQ(game.Send("click Nowhere")["ok"], false);
    // The type is given but the key and value are left out.
    EXPECT_EQ(game.Send("pref set int")["ok"], false);

    EXPECT_EQ(game.Send("pref set float ShotAccuracy 12.5")["ok"], true);
    const auto accuracy = game.Send("pref get ShotAccuracy");
    EXPECT_EQ(accuracy["type"], "float");
    // 12.5 has an exact binary form, so it comes back equal without a tolerance, even through a
    // 32-bit float.
    EXPECT_EQ(accuracy["value"], 12.5);
    // Read before any step: the first scene's objects are already there when the session opens.
    const auto title = game.Send("get SplashCanvas/Title");
    EXPECT_EQ(title["text"], "ASHFRONT");
    // No earlier line in this session stepped, so three steps must end at frame 3; a refused
    // command that ran a frame would show up here.
    EXPECT_EQ(game.Send("step 3")["frame"], 3);
    EXPECT_EQ(game.Send("scene")["scene"], "Splash");
    EXPECT_EQ(game.Finish(), 0) << "end of input ends the game";
}

// The "ok" to a pref set is taken as a promise that the value is already stored: the game is
// killed straight after the answer, with no step and no quit in between.
TEST_F(FoundationSessionTest, AValueWrittenJustBeforeAKillIsThereAfterARestart) {
    {
        GameProcess game(dataDir_);
        ASSERT_EQ(game.Send("pref set int LastStoryIndex 2")["ok"], true);
        game.Kill();
    }
    // Starts on the same folder after the block above has ended the first process, so the value
    // can have come from nowhere but the disk.
    GameProcess again(dataDir_);
    EXPECT_EQ(again.Send("pref get LastStoryIndex")["value"], 2);
    EXPECT_EQ(again.Finish(), 0);
}

TEST_F(FoundationSessionTest, ADamagedStoreIsMovedAsideAndTheGameStartsFresh) {
    std::filesystem::create_directories(dataDir_);
    // Plain text under the store's own name. The folder is created first because an ofstream does
    // not create missing folders and would fail without a word.
    std::ofstream(dataDir_ / "prefs.sqlite3") << "this is not a database, whatever it once was";
    GameProcess game(dataDir_);
    game.Send("step");
    // 50 is the amount a fresh folder is seeded with. The step before it is needed, since seeding
    // happens in the first frame.
    EXPECT_EQ(game.Send("pref get Cash")["value"], 50) << "seeded again";
    bool movedAside = false;
    // Looks for the prefix alone, so the test does not depend on what follows "corrupt-" in the
    // name.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir_))
        movedAside = movedAside || entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-");
    EXPECT_TRUE(movedAside);
    EXPECT_EQ(game.Finish(), 0);
    EXPECT_NE(game.ErrorOutput().find("[error]"), std::string::npos) << game.ErrorOutput();
}

// Tries one kind of bad data after another on a single copy of the assets: a wrong type, broken
// JSON, nesting too deep, a duplicate component and a number out of range. Each must end the run
// with code 2.
TEST_F(FoundationSessionTest, BadGameDataStopsTheStartWithTheFileAndPointer) {
    const auto assets = dataDir_ / "assets";
    std::filesystem::create_directories(dataDir_);
    std::filesystem::copy(ASHFRONT_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
    // "active" holds a string where a boolean belongs. The temporary stream is closed at the end
    // of the statement, so the text is on disk before the game is started; the writes below rely
    // on the same.
    std::ofstream(assets / "scenes" / "Splash.json") << R"({"objects": [{"name": "X", "active": "yes"}]})";
    std::string errors;
    EXPECT_EQ(GameProcess::RunToEnd({"--headless", "--data-dir", dataDir_.string(), "--assets", assets.string()}, errors), 2);
    EXPECT_NE(errors.find("scenes/Splash.json: /objects/0/active"), std::string::npos) << errors;

    std::ofstream(assets / "scenes" / "Splash.json") << "{ not json";
    EXPECT_EQ(GameProcess::RunToEnd({"--headless", "--data-dir", dataDir_.string(), "--assets", assets.string()}, errors), 2);
    EXPECT_NE(errors.find("Splash.json"), std::string::npos) << errors;

    // Ten thousand objects, each the only child of the one before: refused, not a crash.
    std::string deep = R"({"objects": [)";
    // Each turn opens an object and its "children" list, and the second loop closes them in pairs
    // with "]}". The last "]}" written to the file closes the outer "objects" list, so the text is
    // well-formed JSON and depth is its one fault.
    for (int i = 0; i < 10'000; ++i) deep += R"({"name": "d", "children": [)";
    for (int i = 0; i < 10'000; ++i) deep += "]}";
    std::ofstream(assets / "scenes" / "Splash.json", std::ios::trunc) << deep << "]}";
    EXPECT_EQ(GameProcess::RunToEnd({"--headless", "--data-dir", dataDir_.string(), "--assets", assets.string()}, errors), 2);
    // Checks just the start of the pointer, so the depth at which the game gives up can change
    // without breaking the test.
    EXPECT_NE(errors.find("assets/scenes/Splash.json: /objects/0/children/0/"), std::string::npos) << errors;
    EXPECT_NE(errors.find("nested deeper"), std::string::npos) << errors;
    std::filesystem::copy_file(std::filesystem::path(ASHFRONT_SOURCE_ASSETS) / "scenes" / "Splash.json",
                               assets / "scenes" / "Splash.json", std::filesystem::copy_options::overwrite_existing);

    // A thousand copies of the advert manager on its object: the first start names the second.
    nlohmann::json splash = nlohmann::json::parse(std::ifstream(assets / "scenes" / "Splash.json"));
    // A fixed path into the shipped scene. If its objects are reordered, the assertion on the type
    // fails here instead of the test copying some other component.
    nlohmann::json& adsComponents = splash["objects"][0]["children"][5]["components"];
    ASSERT_EQ(adsComponents[0]["type"], "AdsManager");
    // Adds 999 copies to the one already there. The expected message puts the second at
    // components/1, which holds as long as the manager is the only component on its object.
    for (int i = 1; i < 1000; ++i) adsComponents.push_back(adsComponents[0]);
    std::ofstream(assets / "scenes" / "Splash.json", std::ios::trunc) << splash.dump();
    EXPECT_EQ(GameProcess::RunToEnd({"--headless", "--data-dir", dataDir_.string(), "--assets", assets.string()}, errors), 2);
    EXPECT_NE(errors.find("scenes/Splash.json: /objects/0/children/5/components/1: a second AdsManager (the first is at "
                          "/objects/0/children/5/components/0)"),
              std::string::npos)
        << errors;
    std::filesystem::copy_file(std::filesystem::path(ASHFRONT_SOURCE_ASSETS) / "scenes" / "Splash.json",
                               assets / "scenes" / "Splash.json", std::filesystem::copy_options::overwrite_existing);

    // 1e999 is valid JSON grammar but far above the largest double, about 1.8e308, so the fault
    // arises while the number is parsed.
    std::ofstream(assets / "content" / "quests.json", std::ios::trunc) << R"([{"questsNo": "1", "target": 1e999}])";
    EXPECT_EQ(GameProcess::RunToEnd({"--headless", "--data-dir", dataDir_.string(), "--assets", assets.string()}, errors), 2);
    EXPECT_NE(errors.find("assets/content/quests.json: /0/target: number overflow parsing '1e999'"), std::string::npos)
        << errors;
}

// Scenes after the first are parsed beside the game and checked at the end of its second frame: a
// bad one stops the run just the same, in every way of running it, before a player could reach it.
TEST_F(FoundationSessionTest, ABadLaterSceneStopsTheRunInItsFirstFrames) {
    // Splash stays good, so the game does start; two later scenes are spoilt, one with a wrong
    // value and one cut off in the middle. The error looked for is the one about Loading.
    const auto assets = dataDir_ / "assets";
    std::filesystem::create_directories(dataDir_);
    std::filesystem::copy(ASHFRONT_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets / "scenes" / "Loading.json") << R"({"objects": [{"name": "X", "layer": "top"}]})";
    std::ofstream(assets / "scenes" / "Story2.json") << "[1, 2";
    std::string errors;
    EXPECT_EQ(GameProcess::RunToEnd({"--headless", "--data-dir", dataDir_.string(), "--assets", assets.string()}, errors), 2);
    EXPECT_NE(errors.find("scenes/Loading.json: /objects/0/layer"), std::string::npos) << errors;

    // The same faults in a session driven by commands, with a data folder of its own. 600 steps go
    // well past the second frame, where the check falls, and the verdict is read from the exit
    // code and error output, not from the answer.
    GameProcess game(dataDir_ / "session", {"--assets", assets.string()});
    game.Send("step 600");
    EXPECT_EQ(game.Finish(), 2);
    EXPECT_NE(game.ErrorOutput().find("The game cannot go on"), std::string::npos) << game.ErrorOutput();
}

// The index of the first root object with a component of that type, and the component's.
std::pair<std::size_t, std::size_t> RootWith(const nlohmann::json& scene, const std::string& type) {
    const nlohmann::json& roots = scene["objects"];
    for (std::size_t at = 0; at < roots.size(); ++at) {
        // An object without components counts as having an empty list, so it is passed over.
        // Children are not searched.
        const nlohmann::json components = roots[at].value("components", nlohmann::json::array());
        for (std::size_t index = 0; index < components.size(); ++index)
            if (components[index]["type"] == type) return {at, index};
    }
    // Ends the calling test with a clear message if the shipped scene no longer has the component,
    // so no made-up index is ever used to edit it.
    throw std::runtime_error("no root object has a " + type);
}

// Scenes that read well but would strand the player are refused by the executable itself, as
// the browser's page refuses them: the first scene at the start, a later one in the first frames.
TEST_F(FoundationSessionTest, AScenesFlowFaultStopsTheRunWithTheFileAndPointer) {
    const auto assets = dataDir_ / "assets";
    std::filesystem::create_directories(dataDir_);
    std::filesystem::copy(ASHFRONT_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
    // Spoils the scene and answers the line it must be refused with.
    const auto spoilt = [&](const std::string& scene, const std::function<std::string(nlohmann::json&)>& spoil) {
        const auto file = assets / "scenes" / (scene + ".json");
        nlohmann::json document = nlohmann::json::parse(std::ifstream(file));
        // The call to spoil both changes the document and returns the pointer and reason, so it
        // has to run before the document is written back.
        const std::string why = "assets/scenes/" + scene + ".json: " + spoil(document);
        std::ofstream(file, std::ios::trunc) << document.dump(1);
        return why;
    };
    const std::vector<std::string> headless = {"--headless", "--data-dir", dataDir_.string(), "--assets", assets.string()};
    std::string errors;

    const std::string splash = spoilt("Splash", [](nlohmann::json& scene) {
        // Removes the components but leaves the object in place. No single object is at fault
        // then, which is why the expected pointer stops at "/objects".
        scene["objects"][RootWith(scene, "Splash").first].erase("components");
        return "/objects: the first scene needs the Splash hand-over, or the game never leaves it";
    });
    EXPECT_EQ(GameProcess::RunToEnd(headless, errors), 2);
    // The line break at the end pins the whole message: extra text after the reason would fail the
    // test. A fault in the first scene says "cannot start", one in a later scene "cannot go on".
    EXPECT_NE(errors.find("ashfront: cannot start: " + splash + "\n"), std::string::npos) << errors;
    // With the good Splash back, the next run gets past the start and reaches the fault in Menu.
    std::filesystem::copy_file(std::filesystem::path(ASHFRONT_SOURCE_ASSETS) / "scenes" / "Splash.json",
                               assets / "scenes" / "Splash.json", std::filesystem::copy_options::overwrite_existing);

    const std::string menu = spoilt("Menu", [](nlohmann::json& scene) {
        // The indices are looked up and built into the expected pointer, so moving the menu object
        // within the scene does not break the test.
        const auto [at, index] = RootWith(scene, "Menu");
        scene["objects"][at]["components"][index].erase("loadingScreen");
        return "/objects/" + std::to_string(at) + "/components/" + std::to_string(index) +
               "/loadingScreen: the menu needs its \"loadingScreen\"";
    });
    EXPECT_EQ(GameProcess::RunToEnd(headless, errors), 2);
    EXPECT_NE(errors.find("[error] The game cannot go on: " + menu + "\n"), std::string::npos) << errors;
}

// Needs no data folder or session: help and version end with 0, an unknown option and a seed that
// is no number with 2. "minus one" is passed as a single argument.
TEST(CommandLineTest, HelpVersionAndBadOptions) {
    std::string errors;
    EXPECT_EQ(GameProcess::RunToEnd({"--help"}, errors), 0);
    EXPECT_EQ(GameProcess::RunToEnd({"--version"}, errors), 0);
    EXPECT_EQ(GameProcess::RunToEnd({"--no-such-option"}, errors), 2);
    EXPECT_NE(errors.find("--no-such-option"), std::string::npos);
    EXPECT_EQ(GameProcess::RunToEnd({"--seed", "minus one"}, errors), 2);
}

}  // namespace
}  // namespace ashfront
