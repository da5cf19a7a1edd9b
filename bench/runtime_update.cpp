#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "host/HostRuntime.h"
#include "host/MemoryPrefStore.h"
#include "platform/objects/Behaviour.h"
#include "platform/reflection/TypeRegistry.h"

namespace {

using namespace ashfront;

constexpr int kBehaviours = 10'000;

// The size of frame code most behaviours have: a little arithmetic on their own state.
class Drifter : public Behaviour {
public:
    explicit Drifter(float speed) : speed_(speed) {}
    void Update() override {
        phase_ += speed_ * (1.0f / 60.0f);
        if (phase_ >= 1.0f) phase_ -= 1.0f;
        ++frames_;
    }

private:
    float speed_;
    float phase_ = 0.0f;
    int frames_ = 0;
};

// A host whose active scene holds kBehaviours objects, each with one running Drifter, and the
// same behaviours in a plain list in the order the runtime runs them.
class CrowdedScene {
public:
    CrowdedScene() {
        HostRuntime::Settings settings;
        settings.assets = ASHFRONT_SOURCE_ASSETS;
        host_ = std::make_unique<HostRuntime>(settings, types_, [](AppShell&) { return std::make_unique<MemoryPrefStore>(); });
        plain_.reserve(kBehaviours);
        for (int i = 0; i < kBehaviours; ++i) {
            GameObject& object = host_->world().CreateObject("Drifter", nullptr);
            plain_.push_back(&object.AddComponent<Drifter>(0.1f + static_cast<float>(i % 7) * 0.05f));
        }
        host_->RunFrame(1.0f / 60.0f);  // their first frames
    }

    HostRuntime& host() { return *host_; }
    void RunPlainLoop() {
        for (Behaviour* behaviour : plain_) behaviour->Update();
    }

private:
    TypeRegistry types_;
    std::unique_ptr<HostRuntime> host_;
    std::vector<Behaviour*> plain_;
};

void BM_PlainVirtualLoop(benchmark::State& state) {
    CrowdedScene scene;
    for (auto _ : state) {
        scene.RunPlainLoop();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_PlainVirtualLoop);

void BM_WorldRunUpdates(benchmark::State& state) {
    CrowdedScene scene;
    for (auto _ : state) {
        scene.host().world().RunUpdates();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_WorldRunUpdates);

// The whole frame: first frames, frames, procedures, repeating calls, destruction, scene switch.
void BM_HostRunFrame(benchmark::State& state) {
    CrowdedScene scene;
    for (auto _ : state) {
        scene.host().RunFrame(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_HostRunFrame);

// Both loops in turn on the same objects, so that the ratio is read under the same conditions;
// the goal is a ratio of at most 1.5.
void BM_RunUpdatesOverPlainLoop(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    CrowdedScene scene;
    Clock::duration plain{}, runtime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        scene.RunPlainLoop();
        benchmark::ClobberMemory();
        const auto middle = Clock::now();
        scene.host().world().RunUpdates();
        benchmark::ClobberMemory();
        const auto end = Clock::now();
        plain += middle - start;
        runtime += end - middle;
        state.SetIterationTime(std::chrono::duration<double>(end - middle).count());
    }
    state.counters["ratio"] = std::chrono::duration<double>(runtime) / std::chrono::duration<double>(plain);
}
BENCHMARK(BM_RunUpdatesOverPlainLoop)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
