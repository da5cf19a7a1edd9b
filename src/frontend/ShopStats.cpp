/*
 * Turns a weapon's figures into four lines of text and bar fills. The constructor scans the
 * catalogue once for its best accuracy, shortest fire interval, longest reload and largest
 * magazine, and RowsOf then measures one weapon against them. The figures are not refreshed, so a
 * changed catalogue needs a new ShopStats.
 */
#include "frontend/ShopStats.h"

#include <algorithm>
#include <cmath>

#include "shell/NumberText.h"

namespace ashfront {

namespace {

// A share of the catalogue's most, for a bar; a catalogue whose most is 0 shows empty bars.
float Share(float value, float most) { return most > 0.0f ? std::clamp(value / most, 0.0f, 1.0f) : 0.0f; }

}  // namespace

ShopStats::ShopStats(const std::vector<InventoryGame::InventoryInformation>& catalogue) {
    for (const auto& weapon : catalogue) {
        bestAccuracy_ = std::max(bestAccuracy_, AccuracyPercent(weapon));
        // Zero stands for no interval taken yet; without that test a minimum starting at 0 would
        // never pick up a real one.
        if (quickestInterval_ == 0.0f || weapon.fireInterval < quickestInterval_) quickestInterval_ = weapon.fireInterval;
        longestReload_ = std::max(longestReload_, weapon.reloadTime);
        largestMagazine_ = std::max(largestMagazine_, static_cast<float>(weapon.magazine));
    }
}

float ShopStats::AccuracyPercent(const InventoryGame::InventoryInformation& weapon) {
    // Spread 0 gives 100, 1 gives 50 and 3 gives 25; a negative spread counts as 0.
    return std::round(100.0f / (1.0f + std::max(weapon.spread, 0.0f)));
}

float ShopStats::FireRatePercent(const InventoryGame::InventoryInformation& weapon) const {
    if (weapon.fireInterval <= 0.0f) return 0.0f;
    // With a quickest interval of 0.1, a gun at 0.25 reads as 40.
    return std::round(100.0f * quickestInterval_ / weapon.fireInterval);
}

ShopStats::Rows ShopStats::RowsOf(const InventoryGame::InventoryInformation& weapon) const {
    const float accuracy = AccuracyPercent(weapon);
    const float fireRate = FireRatePercent(weapon);
    const auto magazine = static_cast<float>(weapon.magazine);
    // Fire rate is already relative to the quickest gun, so its bar only needs dividing by 100,
    // unlike the other three.
    return {Row{"ACCURCAY       " + NumberText::General(accuracy) + "%", Share(accuracy, bestAccuracy_)},
            Row{"FIRE RATE       " + NumberText::General(fireRate) + "%", fireRate / 100.0f},
            Row{"Reload Time     " + NumberText::General(weapon.reloadTime) + "s", Share(weapon.reloadTime, longestReload_)},
            Row{"Magezine         " + NumberText::General(magazine), Share(magazine, largestMagazine_)}};
}

}  // namespace ashfront
