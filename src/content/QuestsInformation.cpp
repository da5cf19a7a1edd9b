/*
 * Binds a quest's keys to its members and refuses a target of 0 or less, answering with an empty
 * string when the target is acceptable.
 */
#include "content/QuestsInformation.h"

namespace ashfront::Quests {

void QuestsInformation::Reflect(TypeBuilder<QuestsInformation>& type) {
    type.Field("questsNo", &QuestsInformation::questsNo)
        .Field("questsDescription", &QuestsInformation::questsDescription)
        .Field("target", &QuestsInformation::target,
               [](std::int32_t target) { return target > 0 ? std::string() : std::string("target must be positive"); })
        .Field("questType", &QuestsInformation::questType)
        .Field("rewType", &QuestsInformation::rewType)
        .Field("reward", &QuestsInformation::reward);
}

}  // namespace ashfront::Quests
