#pragma once

#include <stdexcept>
#include <chrono>
#include <string>
#include <thread>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "promo/AdsManager.h"
#include "shell/Menu.h"
#include "shell/UpdateUI.h"
#include "support/TestHost.h"

namespace ashfront::testing {

// The game's own menu over a small catalogue (three stories of three, two and one level, the
// last one sealed; five weapons; four quests), after a boot scene with the long-lived managers,
// no first-run seeding and the advert consent answered.
class MenuFixture {
public:
    static constexpr const char* kCanvas = "Canvas/";

    MenuFixture() : game_(TestHost::OverFixture("menu")) {
        game_.Load("Boot");
        game_.Step();
        AdsManager::instance->Personal();
        game_.Step();
    }

    // Loads the menu and runs its first frame, where every screen is built and painted.
    void OpenMenu() {
        game_.Load("Menu");
        game_.Step();
    }

    // Taps the middle of the object as a player would; true when the tap reached its button.
    bool Tap(const std::string& path) {
        GameObject& object = Get(path);
        const auto rect = game_.host().uiSystem().ScreenRectOf(object);
        if (!rect) throw std::runtime_error(path + " is not on screen");
        const auto result = game_.host().uiSystem().Tap(rect->centre());
        return result.button && &result.button->gameObject() == &object && result.button->interactable;
    }

    // Runs frames until the scene is active; false when it is not after maxFrames. A background
    // load reads its file on a worker thread, so the frames take real time as a player's do:
    // run back to back, they could all pass before the worker has read a byte.
    // Frames while a scene is being read beside the game do not count (up to 20 s of them): a
    // busy machine may take its time reading one, and that is no fault of the game.
    bool StepUntilScene(const std::string& scene, int maxFrames = 600) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; i < maxFrames && game_.host().sceneManager().activeSceneName() != scene;) {
            game_.Step();
            if (!game_.host().sceneManager().loadPending()) ++i;
            else if (std::chrono::steady_clock::now() > deadline) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return game_.host().sceneManager().activeSceneName() == scene;
    }

    TestHost& game() { return game_; }
    PrefStore& prefs() { return game_.prefs(); }
    Menu& menu() { return game_.Component<Menu>("Menu"); }
    UpdateUI& screens() { return *UpdateUI::instance; }
    GameObject& Get(const std::string& path) { return game_.Get(path); }
    bool Visible(const std::string& path) { return Get(path).activeInHierarchy(); }
    bool Shown(const std::string& path) { return Get(path).activeSelf(); }
    std::string Text(const std::string& path) { return game_.Component<Label>(path).text(); }
    // The panels of the menu that are showing, by name.
    std::string ShowingPanels() {
        std::string showing;
        for (const char* panel : {"menuScreen", "medalScreen", "scoreScreen", "inventoryScreen", "storyAndLevelScreen",
                                  "settingScreen", "loadingScreen", "exitScreen", "popUpSuccessfulScreen",
                                  "popUpFaildScreen", "guns"})
            if (Visible(std::string(kCanvas) + panel)) showing += std::string(showing.empty() ? "" : " ") + panel;
        return showing;
    }

private:
    TestHost game_;
};

}  // namespace ashfront::testing
