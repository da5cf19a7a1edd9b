#pragma once

#include <vector>

#include "Raster.h"

namespace ashfront::artgen {

// The main menu's props, laid out on a 64 x 64 grid whatever their size: the unit's badge that
// swings over the menu and the compass that tilts with the steering. The badge is the same seen
// from behind, since its swing shows the back of it half the time.
class EmblemPainter {
public:
    explicit EmblemPainter(Raster& raster);

    void UnitBadge();
    void Compass();

private:
    float S(float units) const { return units * scale_; }
    // The badge's shield, shrunk by `factor` towards its middle and moved down by `drop`.
    std::vector<Point> Shield(float factor, float drop = 0.0f) const;
    void StarShape(float cx, float cy, float outer, float inner, const Rgba& colour);

    Raster& raster_;
    float scale_;
};

}  // namespace ashfront::artgen
