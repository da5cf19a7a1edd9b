#pragma once

#include <string>
#include <vector>

#include "content/LevelInformation.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront::Mission {

// A group of levels for the menu's mission screen, which lists nothing yet: no catalogue holds
// missions, but content written in this shape reads.
struct MissionInformation {
    std::string missionNo;
    std::string missionName;
    std::vector<Level::LevelInformation> allLevelInformation;

    static void Reflect(TypeBuilder<MissionInformation>& type);
};

}  // namespace ashfront::Mission
