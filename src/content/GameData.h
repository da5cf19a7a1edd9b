#pragma once

#include <vector>

#include "content/StoryInformation.h"
#include "platform/objects/Behaviour.h"
#include "platform/objects/SingleInstance.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

// Holds the story catalogue for the whole run. The first one created becomes instance and
// survives every scene change, so the level scenes can read their records; a copy that comes
// with a later load of its scene removes itself, and the first one's catalogue stays in use.
class GameData : public Behaviour, public SingleInstance<GameData> {
public:
    // Indexed by the 0-based story index ("LastStoryIndex").
    std::vector<Story::StoryInformation> allStoryInformation;

    void Awake() override { ClaimLongLivedInstance(*this); }

    // By position, never by storyNo. An index outside the catalogue throws std::out_of_range,
    // which ends the calling operation like any other fault.
    const Story::StoryInformation& getSelectedStoryInformation(int _storyNo) const;

    static void Reflect(TypeBuilder<GameData>& type);
};

}  // namespace ashfront
