#pragma once

#include <cstdint>

namespace ashfront {

class GameEconomy;
class Label;

namespace Level {
struct LevelInformation;
}

// The figures of a won level's results screen. The health and time bonuses make the cash paid;
// the level's own cash reward is shown beside them and not paid, its medal reward is paid apart.
class LevelResults {
public:
    // The results screen's labels, one for each figure.
    struct Board {
        Label& levelCash;
        Label& levelMedals;
        Label& healthBonus;
        Label& timeBonus;
        Label& enemies;
        Label& headShots;
        Label& total;
    };

    // hitPoints are the player's at the moment of completion; secondsLeft may be below 0 when the
    // level's time ran out, which makes the time bonus negative.
    LevelResults(const Level::LevelInformation& record, float hitPoints, float secondsLeft, int enemies, int headShots);

    void Show(const Board& board) const;
    void Pay(GameEconomy& ledger) const;

    std::int32_t levelCash() const { return levelCash_; }
    std::int32_t levelMedals() const { return levelMedals_; }
    std::int32_t healthBonus() const { return healthBonus_; }
    std::int32_t timeBonus() const { return timeBonus_; }
    std::int32_t total() const { return total_; }

private:
    std::int32_t levelCash_;
    std::int32_t levelMedals_;
    std::int32_t healthBonus_;
    std::int32_t timeBonus_;
    std::int32_t total_;
    std::int32_t enemies_;
    std::int32_t headShots_;
};

}  // namespace ashfront
