#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/InventoryInformation.h"

namespace ashfront {

// What the shop's four stat rows tell of a weapon, worked out from the gun's own figures: its
// accuracy from its rest scatter, its fire rate against the quickest gun of the catalogue, its
// reload time and its magazine as they are. Each bar is scaled across the catalogue, so the gun
// that leads the shop in a figure fills that bar.
class ShopStats {
public:
    // One row: its text, prefix included, and how full its bar is (0..1).
    struct Row {
        std::string text;
        float fill = 0.0f;
    };
    // The rows in the shop's order: accuracy, fire rate, reload time, magazine.
    using Rows = std::array<Row, 4>;

    explicit ShopStats(const std::vector<InventoryGame::InventoryInformation>& catalogue);

    Rows RowsOf(const InventoryGame::InventoryInformation& weapon) const;

    // A gun that scatters by d degrees at rest reads as 100 / (1 + d) per cent accurate.
    static float AccuracyPercent(const InventoryGame::InventoryInformation& weapon);
    // Shots a second, as a share of the quickest gun's.
    float FireRatePercent(const InventoryGame::InventoryInformation& weapon) const;

private:
    float bestAccuracy_ = 0.0f;
    float quickestInterval_ = 0.0f;
    float longestReload_ = 0.0f;
    float largestMagazine_ = 0.0f;
};

}  // namespace ashfront
