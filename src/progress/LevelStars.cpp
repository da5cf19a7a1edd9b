/*
 * Rates a won level, keeps its best rating in the saved progress and pays any gain into the star
 * balance. Record reads the old best before it overwrites it, as the payment is the difference
 * between the two.
 */
#include "progress/LevelStars.h"

#include <algorithm>

#include "platform/services/PrefStore.h"
#include "progress/GameEconomy.h"
#include "progress/StaticKey.h"

namespace ashfront {

namespace {

constexpr float kHealthShareForStar = 0.5f;
constexpr float kClockShareForStar = 1.0f / 3.0f;

}  // namespace

int LevelStars::Earned(float healthShare, float clockShareLeft) {
    int stars = 1;
    // Strictly more than half: a health share of exactly 0.5 earns nothing here, while 0.6 with a
    // clock share of 0.2 makes two stars.
    if (healthShare > kHealthShareForStar) ++stars;
    if (clockShareLeft > kClockShareForStar) ++stars;
    return stars;
}

std::string LevelStars::Key(std::int32_t story, std::int32_t level) {
    // Story 2, level 4 gives "2StoryLevelStars4".
    return StaticKey::NumberedKey(StaticKey::StoryKey(story, StaticKey::StoryLevelStars), level);
}

int LevelStars::Best(const PrefStore& prefs, std::int32_t story, std::int32_t level) {
    // A damaged store could hold anything; a row never draws more stars than a level can earn.
    return std::clamp(prefs.GetInt(Key(story, level), 0), 0, kMost);
}

int LevelStars::Record(PrefStore& prefs, GameEconomy& ledger, std::int32_t story, std::int32_t level, int stars) {
    const int best = Best(prefs, story, level);
    stars = std::clamp(stars, 0, kMost);
    // An equal result stops here too, so replaying a level cannot earn the same stars twice.
    if (stars <= best) return 0;
    prefs.SetInt(Key(story, level), stars);
    // A best of 1 beaten by 3 pays 2.
    const int improvement = stars - best;
    ledger.AddStar(improvement);
    return improvement;
}

}  // namespace ashfront
