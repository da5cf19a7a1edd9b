#include "level/LevelResults.h"

#include <algorithm>

#include "content/LevelInformation.h"
#include "level/DecimalLabel.h"
#include "progress/GameEconomy.h"
#include "progress/SaturatingInt.h"

namespace ashfront {

namespace {

// Cash for every whole ten hit points kept and every whole ten seconds left.
constexpr int kBonusPerTen = 5;

// A bonus pays for what is left, so a level won after its clock ran out pays nothing for time
// rather than taking cash back.
std::int32_t BonusFor(float left) { return SaturatingMultiply(TruncateToInt(left / 10.0f), kBonusPerTen); }

}  // namespace

LevelResults::LevelResults(const Level::LevelInformation& record, float hitPoints, float secondsLeft, int enemies,
                           int headShots)
    : levelCash_(record.levelCashReward),
      levelMedals_(record.levelMedalReward),
      healthBonus_(std::max(0, TruncateToInt(hitPoints) / 10 * kBonusPerTen)),
      timeBonus_(std::max(0, BonusFor(secondsLeft))),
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
