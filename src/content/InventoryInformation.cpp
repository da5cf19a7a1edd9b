/*
 * Ties the fields of a shop weapon to their names in the authored data and adds a range check to
 * the gun's own figures. A check returns an empty string to accept a value, or the reason for
 * refusing it.
 */
#include "content/InventoryInformation.h"

#include <string>

namespace ashfront::InventoryGame {

namespace {

std::string AtLeastOne(const std::int32_t& rounds) { return rounds >= 1 ? "" : "must be at least 1"; }
// Not a number compares false, so it is refused here and in NotNegative as well.
std::string Positive(const float& seconds) { return seconds > 0.0f ? "" : "must be more than 0"; }
// Zero passes, so a gun may have no spread or reload at once, while a fireInterval of 0 is refused
// by Positive.
std::string NotNegative(const float& figure) { return figure >= 0.0f ? "" : "must not be negative"; }

}  // namespace

void InventoryInformation::Reflect(TypeBuilder<InventoryInformation>& type) {
    type.Field("inventoryNo", &InventoryInformation::inventoryNo)
        .Field("inventoryTitle", &InventoryInformation::inventoryTitle)
        .Field("inventoryDescription", &InventoryInformation::inventoryDescription)
        .Field("inventorySprite", &InventoryInformation::inventorySprite)
        .Field("inventoryPrice", &InventoryInformation::inventoryPrice)
        .Field("gunType", &InventoryInformation::gunType)
        .Field("buyingType", &InventoryInformation::buyingType)
        .Field("RFPSWeaponOrderIndex", &InventoryInformation::RFPSWeaponOrderIndex)
        .Field("magazine", &InventoryInformation::magazine, AtLeastOne)
        .Field("damage", &InventoryInformation::damage, NotNegative)
        .Field("fireInterval", &InventoryInformation::fireInterval, Positive)
        .Field("range", &InventoryInformation::range, NotNegative)
        .Field("reloadTime", &InventoryInformation::reloadTime, NotNegative)
        .Field("spread", &InventoryInformation::spread, NotNegative);
}

}  // namespace ashfront::InventoryGame
