#pragma once

#include <iosfwd>

namespace ashfront {

class HostRuntime;

// The bot plays the level the player has chosen, headless and as fast as the machine goes,
// and reports how it ended with the results figures.
class AutoplayRun {
public:
    // Game time the bot is given before the run is called off.
    static constexpr float kGiveUpSeconds = 30.0f * 60.0f;
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit AutoplayRun(HostRuntime& host) : host_(host) {}

    // Answers the exit code: 0 when the level reached a results screen, 1 otherwise.
    int Run(std::ostream& out);

private:
    bool RunUntil(const auto& condition, float seconds);
    void AnswerConsent();
    bool EnterChosenLevel(std::ostream& out);

    HostRuntime& host_;
};

}  // namespace ashfront
