#include "content/StoryInformation.h"

namespace ashfront::Story {

void StoryInformation::Reflect(TypeBuilder<StoryInformation>& type) {
    type.Field("storyNo", &StoryInformation::storyNo)
        .Field("storyName", &StoryInformation::storyName)
        .Field("storySceneName", &StoryInformation::storySceneName)
        .Field("stroryImage", &StoryInformation::stroryImage)
        .Field("stroySatuts", &StoryInformation::stroySatuts)
        .Field("allLevelInformation", &StoryInformation::allLevelInformation,
               // The play button opens a story at its stored level; with none there is nothing to play.
               [](const std::vector<Level::LevelInformation>& levels) {
                   return levels.empty() ? std::string("a story needs at least one level") : std::string();
               });
}

}  // namespace ashfront::Story
