#pragma once

#include <cstdint>
#include <string>

#include "content/ContentEnums.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/services/Picture.h"

namespace ashfront::InventoryGame {

// One weapon of the shop. The four figures are what the shop displays; how the gun really
// behaves is the shooter kit's business, found through its slot.
struct InventoryInformation {
    std::string inventoryNo;  // as authored; the catalogue is indexed by position
    std::string inventoryTitle;
    std::string inventoryDescription;
    Picture inventorySprite;
    std::int32_t inventoryPrice = 0;  // in the currency that buyingType names
    ::ashfront::gunType gunType = ::ashfront::gunType::Primary;
    ::ashfront::buyingType buyingType = ::ashfront::buyingType::Cash;
    std::int32_t RFPSWeaponOrderIndex = 0;  // slot in the kit's weapon order; slot 10 is the grenade
    float accuracy = 0.0f;    // 0..100
    float fireRate = 0.0f;    // 0..100
    float magazine = 0.0f;    // the shop's bar is full at 10
    float reloadTime = 0.0f;  // seconds; the shop's bar is full at 60

    const std::string& getInventoryNo() const { return inventoryNo; }
    const std::string& getInventoryTitle() const { return inventoryTitle; }
    const std::string& getInventoryDescription() const { return inventoryDescription; }
    const Picture& getInventorySprite() const { return inventorySprite; }
    std::int32_t getInventoryPrice() const { return inventoryPrice; }
    ::ashfront::gunType getGunType() const { return gunType; }

    static void Reflect(TypeBuilder<InventoryInformation>& type);
};

}  // namespace ashfront::InventoryGame
