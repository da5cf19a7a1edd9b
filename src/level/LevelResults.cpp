/*
 * Fixes a won level's figures once, in the constructor, so that Show and Pay work from the same
 * stored numbers.
 */
#include "level/LevelResults.h"

#include "content/LevelInformation.h"
#include "level/DecimalLabel.h"
#include "progress/GameEconomy.h"
#include "progress/SaturatingInt.h"

namespace ashfront {

namespace {

// Cash for every whole ten hit points kept and every whole ten seconds left.
constexpr int kBonusPerTen = 5;

}  // namespace

// Both bonuses count whole tens: 87.5 hit points give 8 * 5 = 40 and 95 seconds give 9 * 5 = 45, a
// total of 85. At -25 seconds the time bonus is -10. total_ is built from the two bonuses, so it
// must stay declared after them.
LevelResults::LevelResults(const Level::LevelInformation& record, float hitPoints, float secondsLeft, int enemies,
                           int headShots)
    : levelCash_(record.levelCashReward),
      levelMedals_(record.levelMedalReward),
      healthBonus_(TruncateToInt(hitPoints) / 10 * kBonusPerTen),
      timeBonus_(SaturatingMultiply(TruncateToInt(secondsLeft / 10.0f), kBonusPerTen)),
      total_(SaturatingAdd(healthBonus_, timeBonus_)),
      enemies_(enemies),
      headShots_(headShots) {}

void LevelResults::Show(const Board& board) const {
    SetDecimal(board.levelCash, levelCash_);
    SetDecimal(board.levelMedals, levelMedals_);
    SetDecimal(board.healthBonus, healthBonus_);
    SetDecimal(board.timeBonus, timeBonus_);
    SetDecimal(board.enemies, enemies_);
    SetDecimal(board.headShots, headShots_);
    SetDecimal(board.total, total_);
}

void LevelResults::Pay(GameEconomy& ledger) const {
    ledger.AddCash(total_);
    ledger.AddMedal(levelMedals_);
}

}  // namespace ashfront
