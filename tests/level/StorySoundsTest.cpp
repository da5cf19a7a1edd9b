/*
 * Parses the three story scenes as plain JSON, without running the game, and follows the sound
 * paths stored in the components to the objects that carry the clips. Child steps down by one
 * name, ComponentOf finds a component by type, and SoundAt chains the two and checks the clip's
 * file on the way, so looking a sound up is itself a check. The test finds the Player and
 * AllLevels roots first, since the later lookups start from them. A missing child or sound throws
 * and ends the test, while a shared clip or a wrong count is recorded and the walk goes on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

// What the player hears in every story scene, as the scene files wire it: each gun its own shot,
// reload and empty click, the grenade its pin and throw with the blast the loudest of all, and
// every level a ground that has steps of its own.
namespace ashfront {
namespace {

const std::filesystem::path kAssets = ASHFRONT_SOURCE_ASSETS;

// Takes the first child of that name and throws when there is none, so callers use the reference
// unchecked. It points into the parsed scene, which has to outlive it.
const nlohmann::json& Child(const nlohmann::json& object, const std::string& name) {
    for (const auto& child : object.at("children"))
        if (child.value("name", "") == name) return child;
    throw std::runtime_error("no child " + name + " under " + object.value("name", "?"));
}

// Null means either no components at all or none of this type. The weapon loop tells guns from
// grenades by it, so absence is no failure here.
const nlohmann::json* ComponentOf(const nlohmann::json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (const auto& component : object.at("components"))
        if (component.value("type", "") == type) return &component;
    return nullptr;
}

// The KitSound a field names, by its path from the scene's root "Player/...".
const nlohmann::json& SoundAt(const nlohmann::json& player, const std::string& path) {
    const nlohmann::json* object = &player;
    // Skips the leading "Player", as the caller already passes that object. For "Player/A/B" from
    // is 7, then 9, then 0, which ends the loop. Without a slash npos + 1 wraps to 0 and the
    // player itself is searched.
    std::size_t from = path.find('/') + 1;
    while (from != 0) {
        const std::size_t end = path.find('/', from);
        object = &Child(*object, path.substr(from, end == std::string::npos ? std::string::npos : end - from));
        from = end == std::string::npos ? 0 : end + 1;
    }
    const nlohmann::json* sound = ComponentOf(*object, "KitSound");
    if (!sound) throw std::runtime_error(path + " is no sound");
    EXPECT_TRUE(std::filesystem::exists(kAssets / "audio" / (*sound)["clip"].get<std::string>())) << (*sound)["clip"];
    return *sound;
}

TEST(StorySoundsTest, EveryGunTheGrenadeAndEveryGroundSoundAsTheirOwn) {
    for (const char* story : {"Story1", "Story2", "Story3"}) {
        SCOPED_TRACE(story);
        std::ifstream file(kAssets / "scenes" / (std::string(story) + ".json"));
        const nlohmann::json scene = nlohmann::json::parse(file);
        const nlohmann::json* player = nullptr;
        const nlohmann::json* levels = nullptr;
        for (const auto& root : scene["objects"]) {
            if (root["name"] == "Player") player = &root;
            if (root["name"] == "AllLevels") levels = &root;
        }
        ASSERT_TRUE(player && levels);
        const nlohmann::json& holder = Child(*player, "FPS Weapons");

        std::map<std::string, std::set<std::string>> clipsOf;  // field -> the clips of every gun
        float loudestShot = 0.0f;
        int guns = 0;
        for (const auto& weapon : holder["children"]) {
            if (const nlohmann::json* gun = ComponentOf(weapon, "Gun")) {
                ++guns;
                // Each field has its own set, so insert reports false only when an earlier gun of
                // this story brought the same clip to the same field. The sets start empty for
                // each story, so stories may share clips.
                for (const char* field : {"fireSound", "reloadSound", "dryFireSound"})
                    EXPECT_TRUE(clipsOf[field].insert(SoundAt(*player, (*gun)[field])["clip"]).second)
                        << weapon["name"] << "'s " << field << " is another gun's";
                // A sound without a volume counts as 1, the same default the blast gets, so both
                // compare on one scale.
                loudestShot = std::max(loudestShot, SoundAt(*player, (*gun)["fireSound"]).value("volume", 1.0f));
            } else if (const nlohmann::json* grenade = ComponentOf(weapon, "GrenadeWeapon")) {
                // Called for their checks alone: the path must resolve, end at a KitSound and name
                // a clip that exists.
                SoundAt(*player, (*grenade)["pinSound"]);
                SoundAt(*player, (*grenade)["fireSound"]);
            }
        }
        EXPECT_EQ(guns, 10);
        const float blast = SoundAt(*player, ComponentOf(holder, "FPSWeapons")->at("explosionSound")).value("volume", 1.0f);
        EXPECT_GT(blast, loudestShot);

        const nlohmann::json* motor = ComponentOf(*player, "FPSMotor");
        ASSERT_TRUE(motor);
        // Child searches direct children only, so the footsteps object has to sit right under the
        // player: "Player/X" is cut to "X".
        const nlohmann::json& steps = Child(*player, (*motor)["footsteps"].get<std::string>().substr(std::string("Player/").size()));
        for (const auto& level : (*levels)["children"]) {
            const nlohmann::json* surfaces = ComponentOf(level, "LevelSurfaces");
            if (!surfaces) continue;  // the empty first child
            // A footing takes precedence over the ground. The fallback is worked out before the
            // call, so a level needs its ground even when it names a footing.
            const std::string footing = surfaces->value("footing", (*surfaces)["ground"].get<std::string>());
            const nlohmann::json& surface = Child(steps, footing);
            EXPECT_GE(surface["children"].size(), 3u) << level["name"] << " on " << footing;
            for (const auto& step : surface["children"])
                EXPECT_TRUE(std::filesystem::exists(kAssets / "audio" / ComponentOf(step, "KitSound")->at("clip").get<std::string>()));
        }
    }
}

}  // namespace
}  // namespace ashfront
