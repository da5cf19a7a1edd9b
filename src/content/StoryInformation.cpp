#include "content/StoryInformation.h"

namespace ashfront::Story {

void StoryInformation::Reflect(TypeBuilder<StoryInformation>& type) {
    type.Field("storyNo", &StoryInformation::storyNo)
        .Field("storyName", &StoryInformation::storyName)
        .Field("storySceneName", &StoryInformation::storySceneName)
        .Field("stroryImage", &StoryInformation::stroryImage)
        .Field("stroySatuts", &StoryInformation::stroySatuts)
        .Field("allLevelInformation", &StoryInformation::allLevelInformation);
}

}  // namespace ashfront::Story
