/*
 * Checks the text of the shop's four stat rows against strings built afresh from the scene JSON.
 * ReadScene parses one story scene, and GunOnSlot walks from its Player object down to the Gun
 * component that a catalogue weapon's slot leads to. The test goes over the catalogue twice for
 * each scene: the first pass finds the shortest fire interval, and the second needs it to work out
 * every weapon's fire rate as a percentage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/CatalogueReader.h"
#include "content/InventoryInformation.h"
#include "frontend/ShopStats.h"
#include "shell/NumberText.h"

// The shop tells each weapon as the gun the player fires with has it: the guns of every story
// scene, read straight from the scene files, against what the shop's rows say of the catalogue.
namespace ashfront {
namespace {

using InventoryGame::InventoryInformation;

const std::filesystem::path kAssets = ASHFRONT_SOURCE_ASSETS;

// A scene that cannot be opened leaves the stream without input, so parse throws and the test
// fails instead of going on with an empty scene.
nlohmann::json ReadScene(const std::string& name) {
    std::ifstream file(kAssets / "scenes" / (name + ".json"));
    return nlohmann::json::parse(file);
}

// Gives a pointer into the array passed in, so that JSON must outlive the result. The first object
// of a name wins, and null means there is none.
const nlohmann::json* Child(const nlohmann::json& objects, const std::string& name) {
    for (const auto& object : objects)
        if (object.value("name", "") == name) return &object;
    return nullptr;
}

const nlohmann::json* ComponentOf(const nlohmann::json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (const auto& component : object["components"])
        if (component.value("type", "") == type) return &component;
    return nullptr;
}

// The Gun the player's weapons hold in the kit slot, as the scene authors it.
nlohmann::json GunOnSlot(const nlohmann::json& scene, int slot) {
    const nlohmann::json* player = Child(scene["objects"], "Player");
    if (!player) return nullptr;
    const nlohmann::json* holder = Child((*player)["children"], "FPS Weapons");
    const nlohmann::json* weapons = holder ? ComponentOf(*holder, "FPSWeapons") : nullptr;
    if (!weapons || !(*weapons)["weaponOrder"][slot].is_string()) return nullptr;
    // Only the part after the last slash names the gun. A path with no slash is taken whole,
    // because rfind gives npos and adding 1 wraps it to 0.
    const std::string path = (*weapons)["weaponOrder"][slot];
    const nlohmann::json* gun = Child((*holder)["children"], path.substr(path.rfind('/') + 1));
    const nlohmann::json* component = gun ? ComponentOf(*gun, "Gun") : nullptr;
    // The component is copied out, so the result does not depend on the scene. Each failed step
    // above gives a null JSON value, which the caller's is_object check turns into a failure.
    return component ? *component : nullptr;
}

TEST(ShopFiguresTest, EveryWeaponTellsTheFiguresOfTheGunItFires) {
    const auto catalogue = testing::ReadCatalogue<InventoryInformation>(kAssets, "weapons.json");
    ASSERT_EQ(catalogue.size(), 10u);
    const ShopStats stats(catalogue);
    for (const char* story : {"Story1", "Story2", "Story3"}) {
        const nlohmann::json scene = ReadScene(story);
        // Zero stands for no gun seen yet, so the first interval is taken whatever its size.
        float quickest = 0.0f;
        for (const auto& weapon : catalogue) {
            const nlohmann::json gun = GunOnSlot(scene, weapon.RFPSWeaponOrderIndex);
            ASSERT_TRUE(gun.is_object()) << story << " has no gun on slot " << weapon.RFPSWeaponOrderIndex;
            const float interval = gun["fireInterval"];
            if (quickest == 0.0f || interval < quickest) quickest = interval;
        }
        for (const auto& weapon : catalogue) {
            SCOPED_TRACE(std::string(story) + ": " + weapon.inventoryTitle);
            const nlohmann::json gun = GunOnSlot(scene, weapon.RFPSWeaponOrderIndex);
            const int magazine = gun["magazineSize"];
            const float reload = gun["reloadTime"];
            const float spread = gun["spread"];
            const float interval = gun["fireInterval"];
            const ShopStats::Rows rows = stats.RowsOf(weapon);
            // A spread of 0.25 gives 100 / 1.25, which reads as 80%.
            EXPECT_EQ(rows[0].text, "ACCURCAY       " + NumberText::General(std::round(100.0f / (1.0f + spread))) + "%");
            // The gun with the shortest interval reads 100%, and one that takes twice as long
            // between shots reads 50%.
            EXPECT_EQ(rows[1].text, "FIRE RATE       " + NumberText::General(std::round(100.0f * quickest / interval)) + "%");
            EXPECT_EQ(rows[2].text, "Reload Time     " + NumberText::General(reload) + "s");
            EXPECT_EQ(rows[3].text, "Magezine         " + std::to_string(magazine));
            // What the shop keeps of the gun and does not show is the gun's too.
            EXPECT_FLOAT_EQ(weapon.damage, gun["damage"].get<float>());
            EXPECT_FLOAT_EQ(weapon.range, gun["range"].get<float>());
            for (const auto& row : rows) EXPECT_TRUE(row.fill > 0.0f && row.fill <= 1.0f) << row.text;
        }
    }
}

}  // namespace
}  // namespace ashfront
