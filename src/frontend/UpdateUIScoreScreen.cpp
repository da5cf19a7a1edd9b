/*
 * Fills the score screen from stored preferences, with 0 standing in for a value not yet saved.
 * Nothing is computed here beyond cutting the accuracy down to a whole number; NumberText does the
 * formatting.
 */
#include <cmath>
#include <limits>

#include "platform/services/Host.h"
#include "platform/services/PrefStore.h"
#include "progress/StaticKey.h"
#include "shell/NumberText.h"
#include "shell/UpdateUI.h"

namespace ashfront {

namespace {

// Toward zero, kept inside the int range; a stored NaN shows as 0.
std::int64_t Truncated(float value) {
    // NaN fails both comparisons below and would reach the cast, where converting it is undefined.
    if (std::isnan(value)) return 0;
    // The limit lies just under 2^63, about 9.223e18, so what reaches the cast fits in 64 bits.
    if (value >= 9.2e18f) return std::numeric_limits<std::int64_t>::max();
    if (value <= -9.2e18f) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

}  // namespace

void UpdateUI::PaintScoreBalances(const PrefStore& prefs) {
    scoreMedalText->SetText(NumberText::Decimal(prefs.GetInt(StaticKey::Medal, 0)));
    scoreCashText->SetText(NumberText::Decimal(prefs.GetInt(StaticKey::Cash, 0)));
}

void UpdateUI::GameScoreScreenUI() {
    const PrefStore& prefs = host().prefs();
    PaintScoreBalances(prefs);
    scoreTotalKillsText->SetText(NumberText::Decimal(prefs.GetInt(StaticKey::TotalEnemyKillShot, 0)));
    scoreTotalHeadShotsText->SetText(NumberText::Decimal(prefs.GetInt(StaticKey::TotalEnemyKillHeadShot, 0)));
    // Cut, not rounded: 87.9 shows as 87.
    scoreOverallAccuracyText->SetText(NumberText::Decimal(Truncated(prefs.GetFloat(StaticKey::ShotAccuracy, 0.0f))));
    scoreLongestShotDistanceText->SetText(NumberText::General(prefs.GetFloat(StaticKey::LongestShot, 0.0f)));
    scoreTotalTimePlayedText->SetText(NumberText::Clock(prefs.GetInt(StaticKey::GamePlayTime, 0)));
    scoreTotalMedalsText->SetText(NumberText::Decimal(prefs.GetInt(StaticKey::TotalMedals, 0)));
}

}  // namespace ashfront

