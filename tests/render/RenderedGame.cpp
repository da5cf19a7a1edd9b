/*
 * Runs the game in a test by pressing its buttons, writing its preferences and stepping its
 * frames, then draws it on request. Going to a level passes through the menu, which passes through
 * the splash and the consent button, so each run starts the same way. Stepping advances the game
 * without drawing, and drawing does not step the game.
 */
#include "render/RenderedGame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "content/GameData.h"
#include "input/ReachableButtons.h"
#include "platform/kits/EnemyKit.h"
#include "platform/ui/Button.h"

namespace ashfront::testing {

namespace {

TestHost::Options OptionsFor(AppShell::Orientation orientation, LocalAdService::Mode adverts,
                             const std::filesystem::path& dataDir) {
    TestHost::Options options;
    options.adMode = adverts;
    // Captured by value because the function is stored in the options and may run after the
    // parameters, one of them a reference, are gone.
    options.adjust = [orientation, dataDir](HostRuntime::Settings& settings) {
        settings.shell.orientation = orientation;
        settings.dataDir = dataDir;
    };
    return options;
}

// Named after the process and the game that uses it; the game removes it when it goes.
std::filesystem::path FreshDataDir(const void* game) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("ashfront-render-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(game)));
    // A process number and an address can both come round again, so leftovers under the same name
    // are cleared first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

// The data folder is declared before the host, so it exists by the time the host's settings name
// it.
RenderedGame::RenderedGame(AppShell::Orientation orientation, LocalAdService::Mode adverts)
    : dataDir_(FreshDataDir(this)), test_(OptionsFor(orientation, adverts, dataDir_)) {}

RenderedGame::~RenderedGame() {
    view_.reset();
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}

void RenderedGame::RunUntilScene(const std::string& scene, int mostFrames) {
    for (int frame = 0; frame < mostFrames; ++frame) {
        // A scene counts as reached only when no further load is waiting; one already reached
        // costs no frame.
        if (host().sceneManager().activeSceneName() == scene && !host().sceneManager().loadPending()) return;
        test_.Step();
    }
    FAIL() << "never reached the scene " << scene;
}

void RenderedGame::Press(const std::string& handler) {
    Button* button = ReachableButtons::WithHandler(host().world(), host().uiSystem(), handler);
    // A failed assertion leaves only this function: the caller carries on, so ToMenu would still
    // wait for the menu.
    ASSERT_NE(button, nullptr) << "no reachable button runs " << handler;
    host().uiSystem().Press(*button);
}

void RenderedGame::ToMenu() {
    test_.Load("Splash");
    test_.Step();
    Press("AdsManager.Personal");
    RunUntilScene("Menu");
    // The menu's entrance animations settle.
    test_.Step(90);
}

void RenderedGame::ToLevel(int level, int story) {
    ToMenu();
    host().prefs().SetInt("LastStoryIndex", story);
    // The stored index counts from 0 while `level` counts from 1: ToLevel(3, 1) writes 2 under
    // "1LastLevelIndex" and 3 under "LevelToPlay". All of these are set before the scene loads.
    host().prefs().SetInt(std::to_string(story) + "LastLevelIndex", level - 1);
    host().prefs().SetInt("LevelToPlay", level);
    // A player who knows the controls: the pictures are of the level, not of the first one's prompts.
    host().prefs().SetInt("FirstLevelPromptsDone", 1);
    test_.Load(GameData::instance->allStoryInformation.at(static_cast<std::size_t>(story)).storySceneName);
    test_.Step(2);
    // The enemies hold still, so every run draws them where the level puts them.
    EnemyKit::SetAiEnabled(host().world(), false);
    test_.Step(30);
}

GameView& RenderedGame::view() {
    // Made on first use, so tests that only inspect the layout need no graphics context. The size
    // is taken from the screen at that moment.
    if (!view_) {
        GlContext::Settings settings;
        const Vector2 screen = host().uiSystem().screenSize();
        settings.width = static_cast<int>(screen.x);
        settings.height = static_cast<int>(screen.y);
        view_ = std::make_unique<GameView>(host(), std::filesystem::path(ASHFRONT_SOURCE_ASSETS) / "art", settings);
    }
    return *view_;
}

PngFile::Pixels RenderedGame::Shoot(float seconds) {
    PngFile::Pixels shot;
    view().renderer().Draw({}, seconds);
    view().renderer().Capture(shot.rgba);
    shot.width = view().renderer().width();
    shot.height = view().renderer().height();
    return shot;
}

}  // namespace ashfront::testing
