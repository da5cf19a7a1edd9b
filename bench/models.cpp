// Models on the game thread: twelve soldiers' clips (and three melee enemies' beside them)
// sampled, crossfaded, turned to their target over the upper body and solved into joint matrices
// every frame, as a fight with that many enemies asks. Goal: at most 40 µs a frame for the
// soldiers, and nothing allocated.

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <span>
#include <vector>

#include "model/AimOffset.h"
#include "model/ClipPlayer.h"
#include "model/ModelFile.h"
#include "model/ModelPose.h"
#include "support/AllocationsPerFrame.h"

namespace ashfront {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSoldiers = 12;
constexpr int kMelee = 3;

void TwelveSoldiersPosed(benchmark::State& state) {
    const Model soldier = ModelFile::Read(std::filesystem::path(ASHFRONT_SOURCE_ASSETS) / "models" / "soldier.glb");
    std::vector<ClipPlayer> players;
    std::vector<ModelPose> poses;
    const AimOffset aim(soldier, {"spine", "chest"});
    for (int i = 0; i < kSoldiers; ++i) {
        players.emplace_back(soldier);
        poses.emplace_back(soldier);
        players.back().Play(i % static_cast<int>(soldier.clips.size()), true, 0.0f);
        players.back().Advance(0.1f * static_cast<float>(i));
    }
    // Each soldier changes clip four times a second with a 0.2 s crossfade, so most frames blend
    // two clips: harder than a real fight, where a soldier keeps to one clip for a while.
    int frame = 0;
    bench::RunFramesCountingAllocations(state, [&] {
        for (int i = 0; i < kSoldiers; ++i) {
            ClipPlayer& player = players[static_cast<std::size_t>(i)];
            if ((frame + i) % 15 == 0) player.Play((player.clip() + 1) % static_cast<int>(soldier.clips.size()), true, 0.2f);
            player.SetRate(0.9f);  // a stride at a little under its clip's speed
            player.Advance(kFrame);
            const std::span<NodePose> local = player.Sample();
            aim.Apply(local, {0.5f * static_cast<float>(i - kSoldiers / 2), 3.0f, 15.0f}, 1.0f);
            poses[static_cast<std::size_t>(i)].Solve(local);
        }
        ++frame;
        benchmark::DoNotOptimize(poses.front().joints(0).front());
    });
    state.counters["joints"] = static_cast<double>(soldier.jointCount());
}
BENCHMARK(TwelveSoldiersPosed)->Unit(benchmark::kMicrosecond);

// The same twelve soldiers and three melee enemies beside them, each melee enemy also changing
// clip four times a second. Goal: at most 60 µs a frame, and nothing allocated.
void TwelveSoldiersAndThreeMeleePosed(benchmark::State& state) {
    const std::filesystem::path models = std::filesystem::path(ASHFRONT_SOURCE_ASSETS) / "models";
    const Model soldier = ModelFile::Read(models / "soldier.glb");
    const Model melee = ModelFile::Read(models / "melee.glb");
    std::vector<const Model*> shown(static_cast<std::size_t>(kSoldiers), &soldier);
    shown.insert(shown.end(), static_cast<std::size_t>(kMelee), &melee);
    std::vector<ClipPlayer> players;
    std::vector<ModelPose> poses;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        players.emplace_back(*shown[i]);
        poses.emplace_back(*shown[i]);
        players.back().Play(static_cast<int>(i % shown[i]->clips.size()), true, 0.0f);
        players.back().Advance(0.1f * static_cast<float>(i));
    }
    int frame = 0;
    bench::RunFramesCountingAllocations(state, [&] {
        for (std::size_t i = 0; i < shown.size(); ++i) {
            ClipPlayer& player = players[i];
            const int clips = static_cast<int>(shown[i]->clips.size());
            if ((frame + static_cast<int>(i)) % 15 == 0) player.Play((player.clip() + 1) % clips, true, 0.2f);
            player.Advance(kFrame);
            player.Pose(poses[i]);
        }
        ++frame;
        benchmark::DoNotOptimize(poses.back().joints(0).front());
    });
}
BENCHMARK(TwelveSoldiersAndThreeMeleePosed)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ashfront

BENCHMARK_MAIN();
