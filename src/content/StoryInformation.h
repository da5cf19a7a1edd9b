#pragma once

#include <string>
#include <vector>

#include "content/LevelInformation.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/services/Picture.h"

namespace ashfront::Story {

// One story campaign: its button in the menu, the scene that plays it and its levels in play
// order. The level scene's "AllLevels" children follow the same order, one ahead (child 0 is
// not a level).
struct StoryInformation {
    std::string storyNo;  // as authored; the catalogue is indexed by position, never by this
    std::string storyName;
    std::string storySceneName;
    Picture stroryImage;
    bool stroySatuts = false;  // false: the story cannot be chosen yet
    std::vector<Level::LevelInformation> allLevelInformation;

    static void Reflect(TypeBuilder<StoryInformation>& type);
};

}  // namespace ashfront::Story
