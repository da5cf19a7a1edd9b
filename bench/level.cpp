// Level play: a steady fight frame (with its characters as boxes, and as their models), the
// animation of a real level's squad, loading a story scene, the autoplay bot's speed, and the heap
// the bot's levels keep when it plays one after another.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <vector>

#include "app/AutoplayRun.h"
#include "app/GameTypes.h"
#include "host/HostRuntime.h"
#include "host/MemoryPrefStore.h"
#include "model/ModelRenderer.h"
#include "platform/kits/EnemyKit.h"
#include "platform/reflection/TypeRegistry.h"
#include "promo/AdsManager.h"
#include "support/AllocationsPerFrame.h"
#include "support/ScratchFolder.h"


namespace ashfront {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A host over the given assets with the managers of its boot scene started and consent given.
class BenchGame {
public:
    BenchGame(const std::filesystem::path& assets, const std::string& boot) {
        RegisterGameTypes(types_);
        HostRuntime::Settings settings;
        settings.assets = assets;
        settings.adMode = LocalAdService::Mode::Instant;
        host_ = std::make_unique<HostRuntime>(settings, types_, [](AppShell&) { return std::make_unique<MemoryPrefStore>(); });
        host_->Start(boot);
        host_->RunFrame(kFrame);
        AdsManager::instance->Personal();
        host_->RunFrame(kFrame);
    }
    HostRuntime& host() { return *host_; }

private:
    TypeRegistry types_;
    std::unique_ptr<HostRuntime> host_;
};

const std::filesystem::path kFixture = std::filesystem::path(ASHFRONT_SOURCE_ASSETS) / ".." / "tests" / "fixtures" / "level";

void LevelFrameWithTwelveEnemiesFighting(benchmark::State& state) {
    BenchGame game(kFixture, "Boot");
    game.host().prefs().SetInt("LevelToPlay", 1);
    game.host().sceneManager().SwitchNow("Battle");
    for (int i = 0; i < 600; ++i) game.host().RunFrame(kFrame);  // the fight is well under way
    bench::RunFramesCountingAllocations(state, [&game] { game.host().RunFrame(kFrame); });
}
BENCHMARK(LevelFrameWithTwelveEnemiesFighting)->Unit(benchmark::kMicrosecond);

// The level fixture with the game's models beside it, in a scratch folder of links.
class FixtureWithModels {
public:
    FixtureWithModels() {
        for (const auto& entry : std::filesystem::directory_iterator(kFixture))
            std::filesystem::create_directory_symlink(std::filesystem::canonical(entry.path()), folder_.path() / entry.path().filename());
        std::filesystem::create_directory_symlink(std::filesystem::canonical(std::filesystem::path(ASHFRONT_SOURCE_ASSETS) / "models"),
                                                  folder_.path() / "models");
    }
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    bench::ScratchFolder folder_{"level-models"};
};

// The same fight with the twelve soldiers drawn as their model and three melee enemies among
// them: every character's clips sampled, crossfaded and posed, its hit boxes placed on its joints.
void LevelFrameWithTwelveModelledSoldiersAndThreeMelee(benchmark::State& state) {
    const FixtureWithModels assets;
    BenchGame game(assets.path(), "Boot");
    game.host().prefs().SetInt("LevelToPlay", 1);
    game.host().sceneManager().SwitchNow("ModelledBattle");
    for (int i = 0; i < 600; ++i) game.host().RunFrame(kFrame);
    bench::RunFramesCountingAllocations(state, [&game] { game.host().RunFrame(kFrame); });
}
BENCHMARK(LevelFrameWithTwelveModelledSoldiersAndThreeMelee)->Unit(benchmark::kMicrosecond);
// The Citadel's twelve modelled soldiers in a fight: each frame the game's frame runs untimed and
// then only the soldiers' models are timed, choosing their clips, sampling and crossfading them,
// turning the upper body and placing the hit boxes, as the level's frame does. Goal: at most
// 60 µs, and nothing allocated.
void TheCitadelsSquadAnimated(benchmark::State& state) {
    BenchGame game(ASHFRONT_SOURCE_ASSETS, "Splash");
    game.host().prefs().SetInt("LastStoryIndex", 2);
    game.host().prefs().SetInt("2LastLevelIndex", 4);
    game.host().prefs().SetInt("LevelToPlay", 5);
    game.host().sceneManager().SwitchNow("Story3");
    std::vector<ModelRenderer*> squad;
    EnemyKit::ForEachEnemy(game.host().objects(), [&squad](GameObject& enemy) {
        if (auto* shown = enemy.GetComponent<ModelRenderer>(); shown && enemy.activeInHierarchy()) squad.push_back(shown);
    });
    if (squad.size() != 12) state.SkipWithError("The Citadel's squad is not twelve modelled soldiers");
    for (int i = 0; i < 240; ++i) game.host().RunFrame(kFrame);  // in sight and fighting
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        game.host().RunFrame(kFrame);
        const std::uint64_t before = bench::HeapAllocations();
        const auto start = std::chrono::steady_clock::now();
        for (ModelRenderer* shown : squad) shown->Update();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        allocations += bench::HeapAllocations() - before;
    }
    state.counters["allocations_per_frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["soldiers"] = static_cast<double>(squad.size());
}
BENCHMARK(TheCitadelsSquadAnimated)->Unit(benchmark::kMicrosecond)->UseManualTime();

void LoadStoryScene(benchmark::State& state) {
    BenchGame game(ASHFRONT_SOURCE_ASSETS, "Splash");
    game.host().prefs().SetInt("LevelToPlay", 5);
    game.host().sceneManager().ValidateAll();  // parsed once at start, as the game does
    for (auto _ : state) game.host().sceneManager().SwitchNow("Story3");
}
BENCHMARK(LoadStoryScene)->Unit(benchmark::kMillisecond);

void AutoplayAgainstRealTime(benchmark::State& state) {
    double played = 0.0, wall = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchGame game(ASHFRONT_SOURCE_ASSETS, "Splash");
        game.host().sceneManager().ValidateAll();
        const std::int64_t firstFrame = game.host().frameLoop().frameCount();
        std::ostringstream report;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        AutoplayRun(game.host(), report).Run();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        played += static_cast<double>(game.host().frameLoop().frameCount() - firstFrame) * kFrame;
    }
    state.counters["times_real_time"] = benchmark::Counter(played / wall);
}
BENCHMARK(AutoplayAgainstRealTime)->Unit(benchmark::kMillisecond)->Iterations(5);

// The bot goes on from each results screen, as the browser's soak does. The allocator's bytes in
// use are read once the first levels have grown what they grow once (pools and lists that reach
// their high-water mark), and again after many more: a level that allocates and keeps shows as
// bytes kept per level. What is left is the log's bounded buffer filling with a line a level.
void AutoplayLevelsKeepNoHeap(benchmark::State& state) {
    constexpr int kWarmLevels = 50, kLevels = 250;
    for (auto _ : state) {
        BenchGame game(ASHFRONT_SOURCE_ASSETS, "Splash");
        game.host().sceneManager().ValidateAll();
        std::ostream discarded(nullptr);  // the levels' reports would be kept bytes of their own
        AutoplayRun run(game.host(), discarded, AutoplayRun::AtResults::PlayOn);
        while (run.levelsPlayed() < kWarmLevels && run.Frame(kFrame)) {
        }
        const auto warm = static_cast<double>(mallinfo2().uordblks);
        while (run.levelsPlayed() < kLevels && run.Frame(kFrame)) {
        }
        if (run.levelsPlayed() < kLevels) state.SkipWithError("the bot stopped before its levels were played");
        state.counters["bytes_kept_per_level"] =
            (static_cast<double>(mallinfo2().uordblks) - warm) / (kLevels - kWarmLevels);
    }
}
BENCHMARK(AutoplayLevelsKeepNoHeap)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace ashfront

BENCHMARK_MAIN();
