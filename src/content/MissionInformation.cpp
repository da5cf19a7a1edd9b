/*
 * Binds a mission's keys to its members; its levels are nested records described by
 * LevelInformation's own Reflect.
 */
#include "content/MissionInformation.h"

namespace ashfront::Mission {

void MissionInformation::Reflect(TypeBuilder<MissionInformation>& type) {
    type.Field("missionNo", &MissionInformation::missionNo)
        .Field("missionName", &MissionInformation::missionName)
        .Field("allLevelInformation", &MissionInformation::allLevelInformation);
}

}  // namespace ashfront::Mission
