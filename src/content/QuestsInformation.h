#pragma once

#include <cstdint>
#include <string>

#include "content/ContentEnums.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront::Quests {

// One quest: a career total to reach and what reaching it pays.
struct QuestsInformation {
    std::string questsNo;  // as authored; the catalogue is indexed by position
    std::string questsDescription;
    std::int32_t target = 1;  // progress divides by it, so the load insists it is positive
    ::ashfront::questType questType = ::ashfront::questType::Kill;
    ::ashfront::rewardType rewType = ::ashfront::rewardType::Medal;
    std::int32_t reward = 0;

    static void Reflect(TypeBuilder<QuestsInformation>& type);
};

}  // namespace ashfront::Quests
