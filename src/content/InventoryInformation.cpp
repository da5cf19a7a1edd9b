/*
 * Binds each text key of a shop weapon's record to the struct member that holds it, so the type
 * builder can handle the record by field name.
 */
#include "content/InventoryInformation.h"

namespace ashfront::InventoryGame {

void InventoryInformation::Reflect(TypeBuilder<InventoryInformation>& type) {
    // The keys are the names used in authored data, so renaming a member must leave its string as
    // it is. No field here passes a check of its own.
    type.Field("inventoryNo", &InventoryInformation::inventoryNo)
        .Field("inventoryTitle", &InventoryInformation::inventoryTitle)
        .Field("inventoryDescription", &InventoryInformation::inventoryDescription)
        .Field("inventorySprite", &InventoryInformation::inventorySprite)
        .Field("inventoryPrice", &InventoryInformation::inventoryPrice)
        .Field("gunType", &InventoryInformation::gunType)
        .Field("buyingType", &InventoryInformation::buyingType)
        .Field("RFPSWeaponOrderIndex", &InventoryInformation::RFPSWeaponOrderIndex)
        .Field("accuracy", &InventoryInformation::accuracy)
        .Field("fireRate", &InventoryInformation::fireRate)
        .Field("magazine", &InventoryInformation::magazine)
        .Field("reloadTime", &InventoryInformation::reloadTime);
}

}  // namespace ashfront::InventoryGame
