#include "content/GameData.h"

#include <cstddef>

namespace ashfront {

const Story::StoryInformation& GameData::getSelectedStoryInformation(int _storyNo) const {
    // A negative index turns huge here, so at() reports it like any index past the end.
    return allStoryInformation.at(static_cast<std::size_t>(_storyNo));
}

void GameData::Reflect(TypeBuilder<GameData>& type) { type.Field("allStoryInformation", &GameData::allStoryInformation); }

}  // namespace ashfront
