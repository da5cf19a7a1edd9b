#pragma once

#include <optional>
#include <vector>

#include "promo/GameInfo.h"

namespace ashfront {

// The whole promotion catalogue. No list at all until a catalogue has arrived in this run.
struct AllGamesInfo {
    std::optional<std::vector<GameInfo>> gameInfo;
};

}  // namespace ashfront
