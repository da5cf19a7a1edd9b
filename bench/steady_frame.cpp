#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/GameTypes.h"
#include "host/HostRuntime.h"
#include "host/MemoryPrefStore.h"
#include "platform/objects/Behaviour.h"
#include "platform/objects/GameObject.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "support/HeapCounter.h"


namespace {

using namespace ashfront;

constexpr float kFrame = 1.0f / 60.0f;

// Turns a little every frame, as props and pickups do.
class Spinner : public Behaviour {
public:
    void Update() override { gameObject().transform().Rotate({0.0f, 90.0f * host().frames().deltaTime(), 0.0f}); }
};

// Walks between two points on a timer and watches for a condition, the way enemies and
// pickups wait in procedures.
class Patroller : public Behaviour {
public:
    void Start() override {
        StartProcedure("patrol", Patrol());
        StartProcedure("watch", Watch());
    }

private:
    Procedure Patrol() {
        for (;;) {
            co_await WaitSeconds{0.5};
            auto& transform = gameObject().transform();
            transform.SetLocalPosition(transform.localPosition() + Vector3{heading_, 0.0f, 0.0f});
            heading_ = -heading_;
            co_await NextFrame{};
        }
    }
    Procedure Watch() {
        for (;;) {
            co_await WaitUntil{[this] { return gameObject().transform().localPosition().x > 0.0f; }};
            ++sightings_;
            co_await WaitSeconds{1.0};
        }
    }

    float heading_ = 1.0f;
    int sightings_ = 0;
};

// A clock on the HUD, written once a second by a repeating call into a reused text buffer.
class HudClock : public Behaviour {
public:
    Ref<Label> label;

    void Start() override {
        InvokeRepeating("tick", [this] { Tick(); }, 0.0f, 1.0f);
    }

private:
    void Tick() {
        ++seconds_;
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, seconds_).ptr;
        label->SetText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }

    int seconds_ = 0;
};

// A few hundred objects: spinning props, patrolling walkers with waiting procedures, and a
// HUD canvas with labels and images, one of them written by a repeating call.
class BusyScene {
public:
    BusyScene() {
        HostRuntime::Settings settings;
        settings.assets = ASHFRONT_SOURCE_ASSETS;
        host_ = std::make_unique<HostRuntime>(settings, types_, [](AppShell&) { return std::make_unique<MemoryPrefStore>(); });
        World& world = host_->world();
        for (int i = 0; i < 200; ++i) world.CreateObject("Prop", nullptr).AddComponent<Spinner>();
        for (int i = 0; i < 60; ++i) world.CreateObject("Walker", nullptr).AddComponent<Patroller>();

        GameObject& canvas = world.CreateObject("Hud", nullptr);
        canvas.AddComponent<Canvas>();
        for (int i = 0; i < 40; ++i) {
            GameObject& icon = world.CreateObject("Icon", &canvas);
            icon.AddComponent<RectTransform>().anchoredPosition = {static_cast<float>(i * 30), 0.0f};
            icon.AddComponent<Image>();
            GameObject& caption = world.CreateObject("Caption", &icon);
            caption.AddComponent<RectTransform>();
            caption.AddComponent<Label>().SetText("Ammo");
        }
        GameObject& clockLabel = world.CreateObject("Clock", &canvas);
        clockLabel.AddComponent<RectTransform>();
        auto& clock = clockLabel.AddComponent<HudClock>();
        clock.label = &clockLabel.AddComponent<Label>();

        // Long enough for every procedure, wait and repeating call to have come round a few
        // times, so that the buffers they use have reached their working size.
        for (int i = 0; i < 600; ++i) host_->RunFrame(kFrame);
    }

    HostRuntime& host() { return *host_; }

private:
    TypeRegistry types_;
    std::unique_ptr<HostRuntime> host_;
};

void ReportAllocations(benchmark::State& state, std::uint64_t allocations) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_SteadyFrame(benchmark::State& state) {
    BusyScene scene;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::HeapAllocations();
        scene.host().RunFrame(kFrame);
        allocations += bench::HeapAllocations() - before;
    }
    ReportAllocations(state, allocations);
}
BENCHMARK(BM_SteadyFrame);

// The frame and the walk of the UI that drawing makes after it.
void BM_SteadyFrameWithUiWalk(benchmark::State& state) {
    BusyScene scene;
    int graphics = 0;
    const auto count = [&](const Graphic&, const UiSystem::ScreenRect&) { ++graphics; };
    scene.host().uiSystem().ForEachGraphic(count);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::HeapAllocations();
        scene.host().RunFrame(kFrame);
        graphics = 0;
        scene.host().uiSystem().ForEachGraphic(count);
        allocations += bench::HeapAllocations() - before;
    }
    ReportAllocations(state, allocations);
    state.counters["graphics"] = graphics;
}
BENCHMARK(BM_SteadyFrameWithUiWalk);

// The game's own first scene with its managers, as the player's run begins.
void BM_SteadySplashFrame(benchmark::State& state) {
    TypeRegistry types;
    RegisterGameTypes(types);
    HostRuntime::Settings settings;
    settings.assets = ASHFRONT_SOURCE_ASSETS;
    HostRuntime host(settings, types, [](AppShell&) { return std::make_unique<MemoryPrefStore>(); });
    host.Start("Splash");
    for (int i = 0; i < 600; ++i) host.RunFrame(kFrame);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::HeapAllocations();
        host.RunFrame(kFrame);
        allocations += bench::HeapAllocations() - before;
    }
    ReportAllocations(state, allocations);
    state.counters["scene_is_splash"] = host.sceneManager().activeSceneName() == "Splash" ? 1 : 0;
}
BENCHMARK(BM_SteadySplashFrame);

}  // namespace

BENCHMARK_MAIN();
