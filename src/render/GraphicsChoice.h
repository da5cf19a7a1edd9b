#pragma once

#include <string_view>

#include "platform/services/PrefStore.h"
#include "render/RenderScaleGovernor.h"

namespace ashfront {

// The settings screen's graphics choice as the renderer reads it: stored as "GraphicHighLow", 1
// High (the default) and 0 Low, and read every frame so that a change applies at once.
class GraphicsChoice {
public:
    static bool High(const PrefStore& prefs) { return prefs.GetInt(kKey, 1) != 0; }

    // A phone too weak to hold a level's frame rate even at the lowest render scale is given Low
    // (no shadows, normal maps or metal's shine), once, the first time it shows it, and only while
    // the player has never chosen: the settings screen then shows Low, and High chosen there again
    // is kept. Answers whether it chose Low now.
    static bool FallBackToLow(const RenderScaleGovernor& governor, PrefStore& prefs) {
        if (!governor.outpaced() || prefs.HasKey(kKey)) return false;
        prefs.SetInt(kKey, 0);
        return true;
    }

private:
    static constexpr std::string_view kKey = "GraphicHighLow";
};

}  // namespace ashfront
