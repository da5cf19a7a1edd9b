#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "content/GameData.h"
#include "support/TestHost.h"

namespace ashfront::testing {

// One level of the shipped stories, as ShippedLevels hands it over loaded.
struct ShippedLevel {
    std::size_t story = 0;
    std::size_t level = 0;  // from 0
    std::string title;
    std::string path;  // of the level's object in the story's scene: "AllLevels/Level3"
};

// The campaign's levels loaded one after another the way the play button loads them: the story
// and the level stored as the menu stores them, then the story's scene.
class ShippedLevels {
public:
    enum class Which { All, Open };

    // Loads the level (from 0) of the story (from 0) into game.
    static void Load(TestHost& game, std::size_t story, std::size_t level) {
        const auto& stories = GameData::instance->allStoryInformation;
        game.prefs().SetInt("LastStoryIndex", static_cast<int>(story));
        game.prefs().SetInt(std::to_string(story) + "LastLevelIndex", static_cast<int>(level));
        game.prefs().SetInt("LevelToPlay", static_cast<int>(level) + 1);
        game.Load(stories.at(story).storySceneName);
    }

    // Loads each level of every story, or of the open ones (those a tab reaches), in turn and
    // hands it to visit.
    static void Visit(TestHost& game, Which which, const std::function<void(const ShippedLevel&)>& visit) {
        game.Load("Splash");  // the catalogue holder
        game.Step();
        const auto& stories = GameData::instance->allStoryInformation;
        for (std::size_t story = 0; story < stories.size(); ++story) {
            if (which == Which::Open && !stories[story].stroySatuts) continue;
            for (std::size_t level = 0; level < stories[story].allLevelInformation.size(); ++level) {
                Load(game, story, level);
                visit({story, level, stories[story].allLevelInformation[level].levelTitle,
                       "AllLevels/Level" + std::to_string(level + 1)});
            }
        }
    }
};

}  // namespace ashfront::testing
