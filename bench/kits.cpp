#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "host/HostRuntime.h"
#include "host/MemoryPrefStore.h"
#include "platform/kits/EnemyKit.h"
#include "platform/kits/LevelHooks.h"
#include "platform/kits/ShooterKit.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/reflection/TypeRegistry.h"
#include "support/HeapCounter.h"


namespace {

using namespace ashfront;

// The level controller's part in the fight: it hears the kits and does nothing else.
class QuietHooks : public Component, public LevelHooks {
public:
    void NPCDie(const std::string&, float, const std::string&) override {}
    void LevelFaild() override {}
    void SetShowSlider(bool) override {}
    void HealthPackRewarded() override {}
    static void Reflect(TypeBuilder<QuietHooks>&) {}
};

constexpr float kFrame = 1.0f / 60.0f;

// A host over the kits' fixture scenes with one of them loaded.
class BenchHost {
public:
    explicit BenchHost(const std::string& scene) {
        RegisterGameTypes(types_);
        // The fixtures name the tests' recording hooks; here a silent stand-in takes its place.
        types_.Register<QuietHooks>("RecordingHooks");
        HostRuntime::Settings settings;
        settings.assets = std::filesystem::path(ASHFRONT_SOURCE_ASSETS).parent_path() / "tests/fixtures/kits";
        settings.shell.seed = 1;
        host_ = std::make_unique<HostRuntime>(settings, types_,
                                              [](AppShell&) { return std::make_unique<MemoryPrefStore>(); });
        host_->sceneManager().SwitchNow(scene);
    }
    HostRuntime& host() { return *host_; }

private:
    TypeRegistry types_;
    std::unique_ptr<HostRuntime> host_;
};

// Runs the frames of the benchmark, one frame per iteration, and reports the median frame and
// the heap allocations per frame next to Google Benchmark's own mean.
void MeasureFrames(benchmark::State& state, HostRuntime& host) {
    std::vector<double> frameMicroseconds;
    frameMicroseconds.reserve(1 << 20);
    const std::uint64_t allocationsBefore = bench::HeapAllocations();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        host.RunFrame(kFrame);
        const auto end = std::chrono::steady_clock::now();
        if (frameMicroseconds.size() < frameMicroseconds.capacity())
            frameMicroseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    const std::uint64_t allocations = bench::HeapAllocations() - allocationsBefore;
    const auto middle = frameMicroseconds.begin() + static_cast<std::ptrdiff_t>(frameMicroseconds.size() / 2);
    std::nth_element(frameMicroseconds.begin(), middle, frameMicroseconds.end());
    state.counters["median_us"] = frameMicroseconds.empty() ? 0.0 : *middle;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}

// The player's bot against twelve soldiers, some strafing and some taking cover, everyone
// shooting and no one able to die, after ten seconds of play to settle into the fight.
void BM_KitsBattleFrame(benchmark::State& state) {
    const std::uint64_t setupBefore = bench::HeapAllocations();
    BenchHost battle("Battle");
    state.counters["setup_allocs"] = static_cast<double>(bench::HeapAllocations() - setupBefore);
    HostRuntime& host = battle.host();
    for (int frame = 0; frame < 600; ++frame) host.RunFrame(kFrame);

    GameObject& player = *ShooterKit::FindPlayer(host.objects());
    const Weapon& rifle = ShooterKit::Weapons(player)->weapon(1);
    const int roundsBefore = rifle.ammo() + rifle.bulletsInMagazine();
    const float playerBefore = ShooterKit::Body(player)->hitPoints();

    MeasureFrames(state, host);

    int fighting = 0;
    float enemyDamage = 0.0f;
    EnemyKit::ForEachEnemy(host.objects(), [&](GameObject& enemy) {
        const NPCDamage& damage = *EnemyKit::Damage(enemy);
        if (!damage.dead() && EnemyKit::Brain(enemy)->state() == EnemyBrain::State::Attack) ++fighting;
        enemyDamage += damage.maximumHitPoints() - damage.hitPoints();
    });
    const double seconds = static_cast<double>(state.iterations()) * kFrame;
    state.counters["enemies_attacking"] = fighting;
    state.counters["player_shots_per_s"] = (roundsBefore - rifle.ammo() - rifle.bulletsInMagazine()) / seconds;
    state.counters["player_hp_lost_per_s"] = (playerBefore - ShooterKit::Body(player)->hitPoints()) / seconds;
    benchmark::DoNotOptimize(enemyDamage);
}
BENCHMARK(BM_KitsBattleFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same host and frame with nothing in the scene: what the kits' share is measured against.
void BM_EmptyFrame(benchmark::State& state) {
    BenchHost empty("Empty");
    for (int frame = 0; frame < 60; ++frame) empty.host().RunFrame(kFrame);
    MeasureFrames(state, empty.host());
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
