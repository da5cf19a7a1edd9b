/*
 * Runs the start-up checks on a scratch copy of the shipped assets, once untouched and once for
 * each Fault with a single JSON file altered. A Fault's spoil function edits the parsed document
 * and returns the end of the message it should cause; scene pointers that depend on the layout are
 * taken from where the object was found. The test writes the document back, runs the checks and
 * compares the whole text of the FieldError, so a refusal for another reason fails too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ContentCheck.h"
#include "app/GameTypes.h"
#include "app/SceneFlowCheck.h"
#include "host/HostRuntime.h"
#include "host/MemoryPrefStore.h"
#include "platform/reflection/FieldSource.h"
#include "platform/reflection/TypeRegistry.h"
#include "support/ScratchFolder.h"

// Content that reads well but would leave the player stuck later (on the splash, behind the
// consent panel, at the first menu button) or pay a bonus past the balances is refused when
// the game starts, with the file and the JSON pointer of the fault.
namespace ashfront {
namespace {

// The first object, depth first, for which `match` holds; its JSON pointer in `pointer`.
nlohmann::json* FindObject(nlohmann::json& objects, const std::string& at,
                           const std::function<bool(const nlohmann::json&)>& match, std::string& pointer) {
    // `at` is the pointer of the array itself, so the second child of the first root object
    // becomes /objects/0/children/1. The result points into the document, which lets callers spoil
    // the object in place.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        nlohmann::json& object = objects[i];
        const std::string here = at + "/" + std::to_string(i);
        if (match(object)) {
            pointer = here;
            return &object;
        }
        // Asking first matters: on a document that is not const, operator[] would add a null
        // "children" member to every object without one.
        if (object.contains("children"))
            if (nlohmann::json* found = FindObject(object["children"], here + "/children", match, pointer)) return found;
    }
    // `pointer` is left as it was when nothing matches.
    return nullptr;
}

// The index of the object's first component of that type.
std::optional<std::size_t> ComponentOf(const nlohmann::json& object, const std::string& type) {
    // The object is const here, and operator[] on a const object requires the key to exist.
    if (!object.contains("components")) return std::nullopt;
    for (std::size_t i = 0; i < object["components"].size(); ++i)
        if (object["components"][i]["type"] == type) return i;
    return std::nullopt;
}

bool HasComponent(const nlohmann::json& object, const std::string& type) { return ComponentOf(object, type).has_value(); }

// Looks only at the object's first Button. A button with no onClick counts as having an empty
// list, so it is bound to nothing.
bool BoundTo(const nlohmann::json& object, const std::string& handler) {
    const auto button = ComponentOf(object, "Button");
    if (!button) return false;
    for (const auto& binding : object["components"][*button].value("onClick", nlohmann::json::array()))
        if (binding["method"] == handler) return true;
    return false;
}

struct Fault {
    // Also the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    const char* file;  // below assets/
    // Spoils the document and answers the message the check must give.
    std::function<std::string(nlohmann::json& document)> spoil;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the bytes of
// the struct.
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class StartCheckTest : public ::testing::TestWithParam<Fault> {
protected:
    // The shipped assets with one file spoilt; pictures and sounds are the shipped ones.
    void SetUp() override {
        const std::filesystem::path shipped = ASHFRONT_SOURCE_ASSETS;
        std::filesystem::create_directories(assets());
        // Content and scenes are real copies because a test overwrites one of their files; through
        // a link the write would land in the shipped assets. With no recursive option, only files
        // directly in each folder are copied.
        std::filesystem::copy(shipped / "content", assets() / "content");
        std::filesystem::copy(shipped / "scenes", assets() / "scenes");
        std::filesystem::create_directory_symlink(shipped / "art", assets() / "art");
        std::filesystem::create_directory_symlink(shipped / "audio", assets() / "audio");
    }

    std::filesystem::path assets() const { return scratch_.path() / "assets"; }

    // The game's own order: the content, then every scene as the first frames check them.
    void CheckAsTheGameDoes() const {
        // A fault in the content throws here, before any host is built, so the scenes are not
        // reached.
        CheckContent(assets());
        TypeRegistry types;
        RegisterGameTypes(types);
        HostRuntime::Settings settings;
        settings.assets = assets();
        HostRuntime host(settings, types, [](AppShell&) { return std::make_unique<MemoryPrefStore>(); });
        host.sceneManager().SetSceneCheck(CheckSceneFlow);
        host.sceneManager().ValidateAll();
    }

    const testing::ScratchFolder scratch_ = testing::ScratchFolder::ForCurrentTest("start-check");
};

// The baseline for the faults below: if the untouched copy were refused, their failures would say
// nothing about the spoilt file.
TEST_F(StartCheckTest, TheShippedAssetsPass) { EXPECT_NO_THROW(CheckAsTheGameDoes()); }

TEST_P(StartCheckTest, RefusesWithTheFileAndThePointer) {
    const Fault& fault = GetParam();
    const std::filesystem::path file = assets() / fault.file;
    nlohmann::json document = nlohmann::json::parse(std::ifstream(file));
    // spoil changes `document` as well as giving the message, so this must come before the file is
    // written. For NoStories the result is "assets/content/stories.json: /: the game needs at
    // least one story".
    const std::string expected = std::string("assets/") + fault.file + ": " + fault.spoil(document);
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the checks read it.
    std::ofstream(file, std::ios::trunc) << document.dump(1);
    try {
        CheckAsTheGameDoes();
        FAIL() << fault.name << " passed";
    } catch (const FieldError& error) {
        // Any exception other than a FieldError passes this handler and fails the test.
        EXPECT_EQ(std::string(error.what()), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StartCheckTest,
    ::testing::Values(
        Fault{"NoStories", "content/stories.json",
              [](nlohmann::json& stories) {
                  stories = nlohmann::json::array();
                  return "/: the game needs at least one story";
              }},
        Fault{"NoWeapons", "content/weapons.json",
              [](nlohmann::json& weapons) {
                  weapons = nlohmann::json::array();
                  return "/: the game needs at least one weapon";
              }},
        // 5e9 seconds left would pay a time bonus of 2.5 billion, past any balance.
        Fault{"LevelClockOfFiveBillionSeconds", "content/stories.json",
              [](nlohmann::json& stories) {
                  // Indexes count from 0, so this is the third level of the second story, which
                  // gives the pointer /1/allLevelInformation/2.
                  stories[1]["allLevelInformation"][2]["timeToCompleteLevel"] = 5e9;
                  return "/1/allLevelInformation/2/timeToCompleteLevel: a level's time is more than 0 and at most "
                         "86400 seconds";
              }},
        Fault{"SplashObjectWithoutComponents", "scenes/Splash.json",
              [](nlohmann::json& scene) {
                  std::string at;
                  FindObject(scene["objects"], "/objects", [](const auto& o) { return HasComponent(o, "Splash"); }, at)
                      ->erase("components");
                  // What is missing has no place of its own, so the pointer names the scene's
                  // object list, not the object that lost its components.
                  return "/objects: the first scene needs the Splash hand-over, or the game never leaves it";
              }},
        Fault{"ConsentButtonWithoutHandler", "scenes/Splash.json",
              [](nlohmann::json& scene) {
                  std::string panel, button;
                  nlohmann::json* gdpr =
                      FindObject(scene["objects"], "/objects", [](const auto& o) { return o["name"] == "GDPR"; }, panel);
                  // The search starts inside the panel, with the panel's pointer as its prefix.
                  // The button itself stays and only its bindings are emptied; the message
                  // therefore names the panel, and `button` goes unused.
                  nlohmann::json* personal = FindObject(
                      (*gdpr)["children"], panel + "/children",
                      [](const auto& o) { return BoundTo(o, "AdsManager.Personal"); }, button);
                  (*personal)["components"][*ComponentOf(*personal, "Button")]["onClick"] = nlohmann::json::array();
                  return panel + ": the consent panel needs a button bound to AdsManager.Personal: the game waits "
                                 "behind the panel until it is answered";
              }},
        Fault{"LoadingSceneWithoutItsHandOver", "scenes/Loading.json",
              [](nlohmann::json& scene) {
                  std::string at;
                  nlohmann::json* loading =
                      FindObject(scene["objects"], "/objects", [](const auto& o) { return HasComponent(o, "Loading"); }, at);
                  (*loading)["components"].erase(*ComponentOf(*loading, "Loading"));
                  return "/objects: the loading scene needs the Loading hand-over, or the game never leaves it";
              }},
        Fault{"MenuWithoutItsLoadingScreen", "scenes/Menu.json",
              [](nlohmann::json& scene) {
                  std::string at;
                  nlohmann::json* menu =
                      FindObject(scene["objects"], "/objects", [](const auto& o) { return HasComponent(o, "Menu"); }, at);
                  // The index goes into the expected pointer: a Menu that is the second component
                  // of /objects/2 gives /objects/2/components/1/loadingScreen. Only a member of
                  // the component is erased, so the index still holds afterwards.
                  const std::size_t index = *ComponentOf(*menu, "Menu");
                  (*menu)["components"][index].erase("loadingScreen");
                  return at + "/components/" + std::to_string(index) + "/loadingScreen: the menu needs its \"loadingScreen\"";
              }}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ashfront
