/*
 * Lets a bot play the game by stepping a phase machine: Consent enters the chosen level, Playing
 * lasts until a results screen or the time limit, and a run that plays on goes through Results and
 * Loading back to Playing. One call of Frame runs at most one game frame, and Finish is what moves
 * the run to Over. The reference level_ ties the phases together: it empties when its controller
 * goes, which ends play or shows that the old scene has left. Playing and Loading share played_ as
 * their clock.
 */
#include "app/AutoplayRun.h"

#include <algorithm>
#include <ostream>

#include "content/GameData.h"
#include "frontend/GameStoryAndLevel.h"
#include "host/HostRuntime.h"
#include "kits/shooter/AutoplayBot.h"
#include "level/GameController.h"
#include "platform/kits/LevelHooks.h"
#include "progress/StaticKey.h"
#include "promo/AdsManager.h"

namespace ashfront {

namespace {

GameController* LevelController(HostRuntime& host) {
    GameObject* object = host.world().Find(LevelHooks::kObjectName);
    return object ? object->GetComponent<GameController>() : nullptr;
}

bool Showing(const Ref<GameObject>& screen) { return screen && screen->activeInHierarchy(); }

}  // namespace

AutoplayRun::AutoplayRun(HostRuntime& host, std::ostream& out, AtResults atResults)
    : host_(host), out_(out), atResults_(atResults) {}

int AutoplayRun::Run() {
    // The body is empty because Frame does the work. Steps are of game time with no waiting, so
    // the 30 minute limit is about 108,000 calls at 1/60 s.
    while (Frame(kFrameSeconds)) {
    }
    return exitCode_;
}

bool AutoplayRun::Frame(float seconds) {
    switch (phase_) {
    case Phase::Consent:
        // The first frames show the consent panel on a first run.
        // In the browser the chosen story's scene may still be on its way in its asset pack.
        if (consentFramesLeft_ > 0 || ChosenSceneWaiting()) {
            consentFramesLeft_ = std::max(0, consentFramesLeft_ - 1);
            RunGameFrame(seconds);
            break;
        }
        AnswerConsent();
        if (!EnterChosenLevel()) {
            out_ << "autoplay: no level to play\n";
            Finish(1);
            break;
        }
        if (!TakeOverLevel()) {
            out_ << "autoplay: the level has no controller\n";
            Finish(1);
            break;
        }
        // The controller must already exist when the scene switch returns, as no frame runs in
        // between. Falling through gives the new level its first frame within this same call.
        [[fallthrough]];
    case Phase::Playing:
        if (const bool ended = LevelEnded(); ended || played_ >= kGiveUpSeconds) {
            ReportLevel(ended);
            ++levelsPlayed_;
            // A lost level still gives 0, since it reached a results screen. A controller that
            // vanished gives 1 even when playing on, because there is no level left to continue
            // from. A level called off at the limit goes to Results when playing on, and is then
            // restarted.
            if (!level_ || atResults_ == AtResults::Stop) Finish(ended && level_ ? 0 : 1);
            else {
                phase_ = Phase::Results;
                resultsLeft_ = kResultsSeconds;
            }
            break;
        }
        RunGameFrame(seconds);
        played_ += seconds;
        break;
    case Phase::Results:
        if (resultsLeft_ <= 0.0f) GoOn();
        resultsLeft_ -= seconds;
        RunGameFrame(seconds);
        break;
    case Phase::Loading:
        // The results screen's way on loads the level's scene afresh, with a controller of its own.
        if (!level_ && !host_.sceneManager().loadPending() && LevelController(host_)) {
            // The old controller has to be gone first, or the bot would take over the level it has
            // just finished. Success resets the clock and sets Playing, and the frame below
            // already counts as play.
            if (!TakeOverLevel()) {
                out_ << "autoplay: the next level has no player\n";
                Finish(1);
                break;
            }
        } else if (played_ >= kLoadGiveUpSeconds) {
            out_ << "autoplay: the next level did not load\n";
            Finish(1);
            break;
        }
        RunGameFrame(seconds);
        played_ += seconds;
        break;
    case Phase::Over:
        break;
    }
    return phase_ != Phase::Over;
}

void AutoplayRun::RunGameFrame(float seconds) {
    host_.RunFrame(seconds);
    // A quit ends the run in whatever phase it comes. The game's own code 3 stays 3, but a plain 0
    // becomes 1, because the run was cut short.
    if (!host_.shellService().quitRequested()) return;
    if (phase_ == Phase::Playing && host_.shellService().exitCode() == 0) ReportLevel(false);
    Finish(host_.shellService().exitCode() != 0 ? host_.shellService().exitCode() : 1);
}

void AutoplayRun::Finish(int exitCode) {
    exitCode_ = exitCode;
    phase_ = Phase::Over;
}

void AutoplayRun::AnswerConsent() {
    // The bot declines personalised adverts.
    if (AdsManager* ads = AdsManager::instance.get(); ads && ads->GDPR && ads->GDPR->activeInHierarchy()) ads->Random();
}

bool AutoplayRun::ChosenSceneWaiting() const {
    const auto& stories = GameData::instance->allStoryInformation;
    // With no story there is nothing to wait for. Answering false lets Frame go on to
    // EnterChosenLevel, which reports the empty catalogue.
    if (stories.empty()) return false;
    const int story = GameStoryAndLevel::ChosenStory(host_);
    return host_.sceneManager().SceneWaiting(stories[static_cast<std::size_t>(story)].storySceneName);
}

bool AutoplayRun::EnterChosenLevel() {
    // The play button's hand-over: the story and level the menu would show decide the scene
    // and the child.
    const auto& stories = GameData::instance->allStoryInformation;
    if (stories.empty()) {
        out_ << "autoplay: the catalogue holds no story\n";
        return false;
    }
    const int story = GameStoryAndLevel::StoreLevelToPlay(host_);
    host_.sceneManager().SwitchNow(stories[static_cast<std::size_t>(story)].storySceneName);
    return true;
}

bool AutoplayRun::TakeOverLevel() {
    GameController* controller = LevelController(host_);
    // On failure the phase, clock and level_ stay as they were, and the caller decides how to end
    // the run.
    if (!controller || !AutoplayBot::TakeOver(host_.world())) return false;
    level_ = Ref<GameController>(*controller);
    played_ = 0.0f;
    phase_ = Phase::Playing;
    return true;
}

bool AutoplayRun::LevelEnded() const {
    // The empty check comes first, so the screens are read only through a live controller.
    return !level_ || Showing(level_->gameCompleteScreen) || Showing(level_->gameFailScreen);
}

void AutoplayRun::ReportLevel(bool ended) {
    if (!level_) {
        out_ << "autoplay: the level left its scene\n";
        return;
    }
    // GoOn reads won_ later to choose between the next level and a restart, so the report has to
    // come before it.
    won_ = ended && Showing(level_->gameCompleteScreen);
    const Level::LevelInformation& record =
        GameData::instance->allStoryInformation.at(static_cast<std::size_t>(level_->lastStoryIndex))
            .allLevelInformation.at(static_cast<std::size_t>(level_->lastLevelIndex));
    const char* outcome = !ended ? "not finished" : won_ ? "complete" : "failed";
    out_ << "Level \"" << record.levelTitle << "\" (story " << level_->lastStoryIndex + 1 << ", level "
         << level_->LevelToPlay << "): " << outcome << " after " << played_ << " s of play\n";
    out_ << "  enemies left " << level_->TotalEnemyCount << " of " << level_->TotalEnemy << ", kills "
         << host_.prefs().GetInt(StaticKey::LevelKillShot, 0) << ", headshots "
         << host_.prefs().GetInt(StaticKey::LevelHeadShot, 0) << ", time left " << level_->levelTime << " s\n";
    if (won_) {
        out_ << "  level bonus " << level_->levelBouns << ", medals " << level_->levelMedal << ", health bonus "
             << level_->healthBouns << ", time bonus " << level_->timeBouns << ", cash earned "
             << level_->totalBouns << "\n";
    }
    out_.flush();
}

void AutoplayRun::GoOn() {
    // The results screen's own buttons: on to the next level after a win, the same level again
    // after a loss or a level called off.
    if (won_) level_->NextLevel();
    else level_->RestartLevel();
    // level_ is left set on purpose: Loading waits for it to empty. The clock restarts to time the
    // load.
    phase_ = Phase::Loading;
    played_ = 0.0f;
}

}  // namespace ashfront
