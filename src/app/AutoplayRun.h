#pragma once

#include <cstdint>
#include <iosfwd>

#include "platform/objects/Ref.h"

namespace ashfront {

class GameController;
class HostRuntime;

// The bot plays the level the player has chosen and reports how it ended with the results
// figures. Headless it plays one level as fast as the machine goes (Run); a host that owns its
// frames hands it one frame at a time (Frame), and a run that keeps playing presses the results
// screen's own way on (the next level after a win, the same level again after a loss) for as
// long as the host runs it, as a soak of the whole game does.
class AutoplayRun {
public:
    enum class AtResults { Stop, PlayOn };

    // Game time the bot is given before a level is called off.
    static constexpr float kGiveUpSeconds = 30.0f * 60.0f;
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // How long the results stand on screen before a run that keeps playing goes on.
    static constexpr float kResultsSeconds = 3.0f;
    // Game time the results screen's way on is given to bring the next level up.
    static constexpr float kLoadGiveUpSeconds = 60.0f;

    AutoplayRun(HostRuntime& host, std::ostream& out, AtResults atResults = AtResults::Stop);

    // Plays until the first level ends; answers the exit code: 0 when the level reached a
    // results screen, 1 otherwise (or the game's own code when it quit).
    int Run();
    // One frame of the game with the bot at the controls; false once the run is over.
    bool Frame(float seconds);

    int levelsPlayed() const { return levelsPlayed_; }
    int exitCode() const { return exitCode_; }

private:
    enum class Phase { Consent, Playing, Results, Loading, Over };

    void AnswerConsent();
    bool ChosenSceneWaiting() const;
    bool EnterChosenLevel();
    bool TakeOverLevel();
    bool LevelEnded() const;
    void ReportLevel(bool ended);
    void GoOn();
    void Finish(int exitCode);
    void RunGameFrame(float seconds);

    HostRuntime& host_;
    std::ostream& out_;
    AtResults atResults_;
    Phase phase_ = Phase::Consent;
    int consentFramesLeft_ = 2;
    Ref<GameController> level_;
    float played_ = 0.0f;  // of the level, or waiting for the next one to load
    float resultsLeft_ = 0.0f;
    bool won_ = false;
    int levelsPlayed_ = 0;
    int exitCode_ = 0;
};

}  // namespace ashfront
