#pragma once

#include <cstdint>
#include <string>

namespace ashfront {

class GameEconomy;
class PrefStore;

// The stars of the campaign's levels. A won level earns one to three; each level keeps the best
// it ever earned, and the star balance is the sum of those bests, so a replay only adds what it
// improves on and a worse one takes nothing back.
class LevelStars {
public:
    static constexpr int kMost = 3;

    // One for the win, one for more than half the health kept, one for more than a third of the
    // level's clock left. The shares are of the maximum hit points and of the clock at the start.
    static int Earned(float healthShare, float clockShareLeft);

    // Level numbers are the catalogue's, from 0 within the story.
    static std::string Key(std::int32_t story, std::int32_t level);
    static int Best(const PrefStore& prefs, std::int32_t story, std::int32_t level);

    // Stores stars as the level's best when they beat it and pays the improvement into the star
    // balance; answers the improvement (0 when the best stands).
    static int Record(PrefStore& prefs, GameEconomy& ledger, std::int32_t story, std::int32_t level, int stars);
};

}  // namespace ashfront
