#pragma once

#include <cstdint>
#include <string>

namespace ashfront {

// One game of the promotion catalogue, as its entry lists it.
struct GameInfo {
    std::int32_t version = 0;
    std::string appId;
    std::string appIconUrl;
    std::string appFGUrl_l;
    std::string appFGUrl_p;
    std::string appUrl;
    // In the running game's own entry: the appIds promoted in slots 1, 2 and 3.
    std::string ad1;
    std::string ad2;
    std::string ad3;
};

}  // namespace ashfront
