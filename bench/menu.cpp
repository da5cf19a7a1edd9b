// The menu: an idle frame, loading the menu scene, and each screen's filler over the real scenes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include "app/GameTypes.h"
#include "host/HostRuntime.h"
#include "host/MemoryPrefStore.h"
#include "platform/reflection/TypeRegistry.h"
#include "promo/AdsManager.h"
#include "promo/AutoRunScript.h"
#include "promo/PromoSettings.h"
#include "shell/UpdateUI.h"
#include "support/AllocationsPerFrame.h"

namespace ashfront {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The real game from its splash, with the promotion objects of its start-up hook, consent given,
// standing in the menu after its first frames. The store holds a player some way into the
// campaign, so that every screen has rows to paint. The promotion server is a local port that
// refuses at once, as a phone without network would: the catalogue never arrives.
class MenuGame {
public:
    MenuGame() {
        promo_.serverUrl = "https://127.0.0.1:9/GamesData/Velmarin/";
        RegisterGameTypes(types_);
        HostRuntime::Settings settings;
        settings.assets = ASHFRONT_SOURCE_ASSETS;
        settings.adMode = LocalAdService::Mode::Instant;
        host_ = std::make_unique<HostRuntime>(settings, types_, [](AppShell&) { return std::make_unique<MemoryPrefStore>(); });
        host_->Start("Splash", [this](HostRuntime& host) { AutoRunScript::OnRuntimeMethodLoad(host, promo_); });
        host_->RunFrame(kFrame);
        AdsManager::instance->Personal();
        host_->RunFrame(kFrame);
        PrefStore& prefs = host_->prefs();
        prefs.SetInt("0StoryLevelCompleted", 4);
        prefs.SetInt("TotalEnemyKillShot", 37);
        prefs.SetInt("TotalEnemyKillHeadShot", 9);
        prefs.SetInt("QuestCompleted0", 1);
        prefs.SetInt("ItemBuyStatus2", 1);
        // The first switch parses the file, as the start-up check does once in the game; the
        // loads measured below only build.
        host_->sceneManager().SwitchNow("Menu");
        // Past the refused download, the first frame, the header's delayed badge refresh and the
        // more-games panel's first retry, which finds no catalogue and ends its chain.
        while (host_->webFetch().pendingCount() > 0) {
            host_->RunFrame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (int i = 0; i < 400; ++i) host_->RunFrame(kFrame);
    }
    HostRuntime& host() { return *host_; }

private:
    PromoSettings promo_;
    TypeRegistry types_;
    std::unique_ptr<HostRuntime> host_;
};

void IdleMenuFrame(benchmark::State& state) {
    MenuGame game;
    bench::RunFramesCountingAllocations(state, [&game] { game.host().RunFrame(kFrame); });
}
BENCHMARK(IdleMenuFrame)->Unit(benchmark::kMicrosecond);

// The switch to the menu and its first frame, where the shop, quest and story rows are built and
// every screen is painted once.
void LoadMenuScene(benchmark::State& state) {
    MenuGame game;
    for (auto _ : state) {
        game.host().sceneManager().SwitchNow("Menu");
        game.host().RunFrame(kFrame);
    }
}
BENCHMARK(LoadMenuScene)->Unit(benchmark::kMillisecond);

void ScreenFiller(benchmark::State& state, void (UpdateUI::*filler)()) {
    MenuGame game;
    for (auto _ : state) {
        (UpdateUI::instance.get()->*filler)();
        state.PauseTiming();
        // The header starts a delayed badge refresh each time; a long frame lets it finish so
        // that they do not pile up over the run.
        game.host().RunFrame(1.5f);
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(ScreenFiller, GameMenuScreenUI, &UpdateUI::GameMenuScreenUI)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ScreenFiller, GameQuestScreenUI, &UpdateUI::GameQuestScreenUI)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ScreenFiller, GameScoreScreenUI, &UpdateUI::GameScoreScreenUI)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ScreenFiller, GameInventoryScreenUI, &UpdateUI::GameInventoryScreenUI)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ScreenFiller, GameStoryAndLevleScreenUI, &UpdateUI::GameStoryAndLevleScreenUI)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ScreenFiller, GameSettingScreenUI, &UpdateUI::GameSettingScreenUI)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ashfront

BENCHMARK_MAIN();
