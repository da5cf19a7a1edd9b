#pragma once

#include <vector>

#include "Raster.h"

namespace ashfront::artgen {

// The game's icon on a phone's home screen, in its browser tab and its app switcher: a gun's
// sight over a burning ember on ash-dark ground, laid out on a 64 x 64 grid whatever its size.
// The plain icon is a rounded tile; the maskable one fills the whole square and keeps its sight
// inside the middle circle that every launcher's mask leaves whole.
class AppIconPainter {
public:
    enum class Shape { Tile, Maskable };

    AppIconPainter(Raster& raster, Shape shape);

    void Paint();

private:
    // A point of the 64 grid, drawn nearer the middle on the maskable icon.
    Point At(float x, float y) const;
    float S(float units) const { return units * scale_ * content_; }
    std::vector<Point> Flame(float factor) const;

    Raster& raster_;
    Shape shape_;
    float scale_;
    float content_;
};

}  // namespace ashfront::artgen
