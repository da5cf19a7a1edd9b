#pragma once

#include <chrono>
#include <string>

#include "promo/DefaultValues.h"

namespace ashfront {

// Where this run's promotion comes from and where its fallback links lead. The fixed defaults
// stand unless the run was started with others (a test or demo server).
struct PromoSettings {
    // Ends in "/GamesData/Velmarin/": the catalogue's file name is appended directly.
    std::string serverUrl{MoreGameKeys::DefaultValues::serverUrl};
    // The publisher's developer page on the store.
    std::string developerPage{MoreGameKeys::DefaultValues::fg_url};
    // The longest a download may take, from its request to its last byte.
    std::chrono::milliseconds catalogueTimeLimit{30000};
    std::chrono::milliseconds pictureTimeLimit{60000};
};

}  // namespace ashfront
