#include "app/AutoplayRun.h"

#include <ostream>

#include "content/GameData.h"
#include "frontend/GameStoryAndLevel.h"
#include "host/HostRuntime.h"
#include "kits/shooter/AutoplayBot.h"
#include "level/GameController.h"
#include "platform/LevelHooks.h"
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

bool AutoplayRun::RunUntil(const auto& condition, float seconds) {
    for (float played = 0.0f; played < seconds; played += kFrameSeconds) {
        if (condition()) return true;
        host_.RunFrame(kFrameSeconds);
        if (host_.shellService().quitRequested()) return false;
    }
    return condition();
}

void AutoplayRun::AnswerConsent() {
    // The first frames show the consent panel on a first run; the bot declines personalised adverts.
    RunUntil([] { return false; }, 2 * kFrameSeconds);
    if (AdsManager* ads = AdsManager::instance.get(); ads && ads->GDPR && ads->GDPR->activeInHierarchy()) ads->Random();
}

bool AutoplayRun::EnterChosenLevel(std::ostream& out) {
    // The play button's hand-over: the story and level the menu would show decide the scene
    // and the child.
    const auto& stories = GameData::instance->allStoryInformation;
    if (stories.empty()) {
        out << "autoplay: the catalogue holds no story\n";
        return false;
    }
    const int story = GameStoryAndLevel::StoreLevelToPlay(host_);
    host_.sceneManager().SwitchNow(stories[static_cast<std::size_t>(story)].storySceneName);
    return AutoplayBot::TakeOver(host_.world());
}

int AutoplayRun::Run(std::ostream& out) {
    AnswerConsent();
    if (!EnterChosenLevel(out)) {
        out << "autoplay: no level to play\n";
        return 1;
    }
    GameController* controller = LevelController(host_);
    if (!controller) {
        out << "autoplay: the level has no controller\n";
        return 1;
    }
    const Ref<GameController> level(controller);
    const std::int64_t firstFrame = host_.frameLoop().frameCount();
    const bool ended = RunUntil(
        [&] { return !level || Showing(level->gameCompleteScreen) || Showing(level->gameFailScreen); }, kGiveUpSeconds);
    if (const int stopped = host_.shellService().exitCode(); stopped != 0) return stopped;
    const float seconds = static_cast<float>(host_.frameLoop().frameCount() - firstFrame) * kFrameSeconds;
    if (!level) {
        out << "autoplay: the level left its scene\n";
        return 1;
    }
    const Level::LevelInformation& record =
        GameData::instance->allStoryInformation.at(static_cast<std::size_t>(level->lastStoryIndex))
            .allLevelInformation.at(static_cast<std::size_t>(level->lastLevelIndex));
    const char* outcome = !ended ? "not finished" : Showing(level->gameCompleteScreen) ? "complete" : "failed";
    out << "Level \"" << record.levelTitle << "\" (story " << level->lastStoryIndex + 1 << ", level "
        << level->LevelToPlay << "): " << outcome << " after " << seconds << " s of play\n";
    out << "  enemies left " << level->TotalEnemyCount << " of " << level->TotalEnemy << ", kills "
        << host_.prefs().GetInt(StaticKey::LevelKillShot, 0) << ", headshots "
        << host_.prefs().GetInt(StaticKey::LevelHeadShot, 0) << ", time left " << level->levelTime << " s\n";
    if (Showing(level->gameCompleteScreen)) {
        out << "  level bonus " << level->levelBouns << ", medals " << level->levelMedal << ", health bonus "
            << level->healthBouns << ", time bonus " << level->timeBouns << ", cash earned " << level->totalBouns
            << "\n";
    }
    return ended ? 0 : 1;
}

}  // namespace ashfront
