// Drawing: Grey Beach's frame, with its soldiers and props (at High and Low quality, at 1280 x 720
// and at a phone's 1170 x 2532), the heaviest level's at 1280 x 720, and a menu frame at 1280 x 720, off screen. The goals hold on
// Mesa's llvmpipe with two threads (LP_NUM_THREADS=2, which these programs set unless told
// otherwise): a level frame at Low at most 16 ms at the median and at High (with the sun's shadows)
// at most twice that, a menu frame at most 8 ms. Each frame is the game's update and its drawing,
// as a player gets them. One more frame is drawn in a visible window and presented, for
// bench/godot/compare.py to hold against another engine drawing the same scene.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameTypes.h"
#include "desktop/GameView.h"
#include "host/HostRuntime.h"
#include "host/MemoryPrefStore.h"
#include "kits/shooter/FPSWeapons.h"
#include "platform/kits/EnemyKit.h"
#include "platform/kits/ShooterKit.h"
#include "platform/reflection/TypeRegistry.h"
#include "promo/AdsManager.h"
#include "shell/Menu.h"
#include "support/AllocationsPerFrame.h"
#include "support/ScratchFolder.h"

namespace ashfront {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The real game over the source tree's assets, through consent to the menu, and its view drawn
// off screen.
class DrawnGame {
public:
    explicit DrawnGame(const GlContext::Settings& surface = {}) : inWindow_(surface.visible) {
        // The driver reads these when the first context is made.
        setenv("LP_NUM_THREADS", "2", 0);
        if (!inWindow_) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RegisterGameTypes(types_);
        HostRuntime::Settings settings;
        settings.assets = ASHFRONT_SOURCE_ASSETS;
        // The promotion cache's folder, as a game that has run before has it.
        settings.dataDir = data_.path();
        std::filesystem::create_directories(data_.path() / "files");
        settings.adMode = LocalAdService::Mode::Instant;
        host_ = std::make_unique<HostRuntime>(settings, types_, [](AppShell&) { return std::make_unique<MemoryPrefStore>(); });
        host_->Start("Splash");
        host_->RunFrame(kFrame);
        AdsManager::instance->Personal();
        for (int i = 0; i < 600 && host_->sceneManager().activeSceneName() != "Menu"; ++i) host_->RunFrame(kFrame);
        Run(90);  // the menu's entrance settles
        view_ = std::make_unique<GameView>(*host_, std::filesystem::path(ASHFRONT_SOURCE_ASSETS) / "art", surface);
    }

    void PlayLevel(int level, int story = 0) {
        host_->prefs().SetInt("LastStoryIndex", story);
        host_->prefs().SetInt("LevelToPlay", level);
        host_->sceneManager().SwitchNow("Story" + std::to_string(story + 1));
        Run(2);
        EnemyKit::SetAiEnabled(host_->world(), false);
        Run(30);
    }
    // The settings screen's graphics choice: 1 High, 0 Low.
    void SetQuality(int high) { host_->prefs().SetInt("GraphicHighLow", high); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) host_->RunFrame(kFrame);
    }

    // Times the game's frames as a player sees them, its update and its drawing, with the
    // allocations each made. `change` runs in each frame before the update, for frames where
    // more than the game's own motion changes.
    template <class Change>
    void Time(benchmark::State& state, Change&& change) {
        auto frame = [&] {
            change();
            host_->RunFrame(kFrame);
            view_->renderer().Draw({}, kFrame);
            if (inWindow_) view_->renderer().Present();
            view_->renderer().Finish();
        };
        for (int i = 0; i < 10; ++i) frame();  // textures and labels made once
        bench::RunFramesCountingAllocations(state, frame);
        const DrawTally& drawn = view_->renderer().levelPainter().drawn();
        state.counters["level_draws"] = drawn.draws;
        state.counters["level_triangles"] = static_cast<double>(drawn.triangles);
        // The level's models and the gun in hand on the GPU: at most 48 MB.
        state.counters["model_gpu_MB"] = static_cast<double>(view_->renderer().levelPainter().modelGpuBytes()) / (1024.0 * 1024.0);
    }
    void Time(benchmark::State& state) {
        Time(state, [] {});
    }

    Menu& menu() { return *host_->world().Find("Menu")->GetComponent<Menu>(); }
    ShotMarks& shotMarks() {
        return dynamic_cast<FPSWeapons&>(*ShooterKit::Weapons(*ShooterKit::FindPlayer(host_->world()))).shotMarks();
    }
    // A point on the ground `ahead` metres in front of the player and `across` to the right.
    Vector3 Ground(float across, float ahead) {
        const Transform& player = ShooterKit::FindPlayer(host_->world())->transform();
        Vector3 at = player.position() + player.forward() * ahead + player.right() * across;
        at.y = 0.0f;
        return at;
    }

private:
    bool inWindow_;
    bench::ScratchFolder data_{"render"};
    TypeRegistry types_;
    std::unique_ptr<HostRuntime> host_;
    std::unique_ptr<GameView> view_;
};

constexpr int kGreyBeach = 1;  // the first level of the first story
// The level with the most drawn: Scorched Trenches, the first of the second story, its trench
// lines of sandbags, duckboards and the burnt wheat beyond.
constexpr int kScorchedTrenches = 1;
constexpr int kCinderLine = 1;

GlContext::Settings PhoneScreen() {
    GlContext::Settings phone;
    phone.width = 1170;
    phone.height = 2532;
    return phone;
}

void LevelFrameWithItsHud(benchmark::State& state) {
    DrawnGame game;
    game.PlayLevel(kGreyBeach);
    game.Time(state);
}
BENCHMARK(LevelFrameWithItsHud)->Unit(benchmark::kMillisecond)->UseRealTime();

void HeaviestLevelFrame(benchmark::State& state) {
    DrawnGame game;
    game.PlayLevel(kScorchedTrenches, kCinderLine);
    game.Time(state);
}
BENCHMARK(HeaviestLevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void HeaviestLevelFrameAtLow(benchmark::State& state) {
    DrawnGame game;
    game.SetQuality(0);
    game.PlayLevel(kScorchedTrenches, kCinderLine);
    game.Time(state);
}
BENCHMARK(HeaviestLevelFrameAtLow)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame at Low quality: the level at a lower render scale, the HUD at full resolution.
void LevelFrameWithItsHudAtLow(benchmark::State& state) {
    DrawnGame game;
    game.PlayLevel(kGreyBeach);
    game.SetQuality(0);
    game.Time(state);
}
BENCHMARK(LevelFrameWithItsHudAtLow)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both again on a phone's screen, upright.
void LevelFrameOnAPhone(benchmark::State& state) {
    DrawnGame game(PhoneScreen());
    game.PlayLevel(kGreyBeach);
    game.Time(state);
}
BENCHMARK(LevelFrameOnAPhone)->Unit(benchmark::kMillisecond)->UseRealTime();

void LevelFrameOnAPhoneAtLow(benchmark::State& state) {
    DrawnGame game(PhoneScreen());
    game.PlayLevel(kGreyBeach);
    game.SetQuality(0);
    game.Time(state);
}
BENCHMARK(LevelFrameOnAPhoneAtLow)->Unit(benchmark::kMillisecond)->UseRealTime();

// High quality in a visible window on the display DISPLAY names, each frame presented.
void LevelFrameInAWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: set DISPLAY (an Xvfb server will do)");
        return;
    }
    GlContext::Settings window;
    window.visible = true;
    DrawnGame game(window);
    game.PlayLevel(kGreyBeach);
    game.Time(state);
}
BENCHMARK(LevelFrameInAWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// A fight's worth of marks on the ground ahead: 40 bullet holes, and 8 strikes throwing up their
// bits at any time (one every 9 frames, each living 1.2 s), of the surfaces that keep no hole so
// the holes stay 40.
void TimeWithShotMarks(benchmark::State& state, int quality) {
    DrawnGame game;
    game.PlayLevel(kGreyBeach);
    game.SetQuality(quality);
    ShotMarks& marks = game.shotMarks();
    constexpr Surface kHoled[] = {Surface::Concrete, Surface::Metal, Surface::Wood};
    for (int i = 0; i < 40; ++i)
        marks.Struck(game.Ground(static_cast<float>(i % 8) * 0.7f - 2.5f, 5.0f + static_cast<float>(i / 8) * 1.1f),
                     Vector3::Up(), kHoled[i % 3]);
    constexpr Surface kLoose[] = {Surface::Sand, Surface::Water, Surface::Flesh, Surface::Earth};
    int frame = 0;
    game.Time(state, [&] {
        if (frame % 9 == 0) {
            const int strike = frame / 9;
            marks.Struck(game.Ground(static_cast<float>(strike % 5) - 2.0f, 6.0f + static_cast<float>(strike % 3)),
                         Vector3::Up(), kLoose[strike % 4]);
        }
        ++frame;
    });
}

void LevelFrameWithShotMarks(benchmark::State& state) { TimeWithShotMarks(state, 1); }
BENCHMARK(LevelFrameWithShotMarks)->Unit(benchmark::kMillisecond)->UseRealTime();

void LevelFrameWithShotMarksAtLow(benchmark::State& state) { TimeWithShotMarks(state, 0); }
BENCHMARK(LevelFrameWithShotMarksAtLow)->Unit(benchmark::kMillisecond)->UseRealTime();

// Only what moved since the last frame is drawn again: here the swinging badge and the spinning
// medal.
void MainMenuFrame(benchmark::State& state) {
    DrawnGame game;
    game.Time(state);
}
BENCHMARK(MainMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The worst a menu frame gets: a new screen every frame, so nearly all of it is drawn again.
void MenuFrameOpeningAnotherScreen(benchmark::State& state) {
    DrawnGame game;
    Menu& menu = game.menu();
    bool quests = false;
    game.Time(state, [&] {
        quests = !quests;
        if (quests)
            menu.GoToMedalScreen();
        else
            menu.GoToMenuScreen();
    });
}
BENCHMARK(MenuFrameOpeningAnotherScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ashfront

BENCHMARK_MAIN();
