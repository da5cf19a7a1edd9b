#pragma once

#include <cstdint>
#include <string>

#include "content/ContentEnums.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/services/Picture.h"

namespace ashfront::InventoryGame {

// One weapon of the shop, with the gun's own figures: the story scenes' guns are written from
// them (tools/scenegen), and the shop tells them as a player reads them (ShopStats).
struct InventoryInformation {
    std::string inventoryNo;  // as authored; the catalogue is indexed by position
    std::string inventoryTitle;
    std::string inventoryDescription;
    Picture inventorySprite;
    std::int32_t inventoryPrice = 0;  // in the currency that buyingType names
    ::ashfront::gunType gunType = ::ashfront::gunType::Primary;
    ::ashfront::buyingType buyingType = ::ashfront::buyingType::Cash;
    std::int32_t RFPSWeaponOrderIndex = 0;  // slot in the kit's weapon order; slot 10 is the grenade
    std::int32_t magazine = 1;  // rounds
    float damage = 0.0f;        // hit points a body shot takes
    float fireInterval = 1.0f;  // seconds between shots
    float range = 0.0f;         // metres
    float reloadTime = 0.0f;    // seconds
    float spread = 0.0f;        // the rest scatter's half-angle, in degrees

    const std::string& getInventoryNo() const { return inventoryNo; }
    const std::string& getInventoryTitle() const { return inventoryTitle; }
    const std::string& getInventoryDescription() const { return inventoryDescription; }
    const Picture& getInventorySprite() const { return inventorySprite; }
    std::int32_t getInventoryPrice() const { return inventoryPrice; }
    ::ashfront::gunType getGunType() const { return gunType; }

    static void Reflect(TypeBuilder<InventoryInformation>& type);
};

}  // namespace ashfront::InventoryGame
