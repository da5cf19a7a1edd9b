#pragma once

#include <string>

#include "level/GameController.h"
#include "platform/kits/PlayerBody.h"
#include "platform/kits/ShooterKit.h"
#include "platform/kits/WeaponsHolder.h"
#include "promo/AdsManager.h"
#include "support/TestHost.h"

namespace ashfront::testing {

// A small story (three levels: two enemies, none, one) in a scene built like the game's own,
// after a boot scene with the long-lived managers and the advert consent answered.
class LevelFixture {
public:
    explicit LevelFixture(LocalAdService::Mode adverts = LocalAdService::Mode::Instant) : game_(Options(adverts)) {
        game_.Load("Boot");
        game_.Step();
        AdsManager::instance->Personal();
        game_.Step();
    }

    // Stores the choice the menu would, loads the level scene and runs its first frame.
    void Play(int levelToPlay, int frames = 1) {
        prefs().SetInt("LevelToPlay", levelToPlay);
        prefs().SetInt("0LastLevelIndex", levelToPlay - 1);
        game_.Load("Level");
        game_.Step(frames);
    }

    TestHost& game() { return game_; }
    PrefStore& prefs() { return game_.prefs(); }
    GameController& controller() { return game_.Component<GameController>("GameController"); }
    GameObject& player() { return game_.Get("Player"); }
    WeaponsHolder& weapons() { return *ShooterKit::Weapons(player()); }
    PlayerBody& body() { return *ShooterKit::Body(player()); }
    bool Visible(const std::string& path) { return game_.Get(path).activeInHierarchy(); }
    std::string Text(const std::string& path) { return game_.Component<Label>(path).text(); }
    LocalAdService& ads() { return game_.host().adService(); }
    float timeScale() { return game_.host().shell().timeScale(); }

private:
    static TestHost::Options Options(LocalAdService::Mode adverts) {
        TestHost::Options options = TestHost::OverFixture("level");
        options.adMode = adverts;
        return options;
    }

    TestHost game_;
};

}  // namespace ashfront::testing
