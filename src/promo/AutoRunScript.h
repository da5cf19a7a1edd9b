#pragma once

#include "promo/PromoSettings.h"

namespace ashfront {

class Host;

// The start-up hook of the promotion layer, run once a run right after the first scene loaded:
// it makes the catalogue downloader and the full-screen promotion, both kept for the whole run.
class AutoRunScript {
public:
    static void OnRuntimeMethodLoad(Host& host, const PromoSettings& settings);
};

}  // namespace ashfront
