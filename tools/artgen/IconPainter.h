#pragma once

#include "Raster.h"

namespace ashfront::artgen {

// Small square icons: the currencies, the quest rewards and the markers of the level rows. Each
// fills the raster it is given, laid out on a 64 x 64 grid.
class IconPainter {
public:
    explicit IconPainter(Raster& raster);

    void Cash();
    void Medal(const Rgba& ribbon);
    void Star();
    void Grenade();
    void Health();
    void Lock();
    // The level rows' marks of an open level and of the chosen one: both say "play", the chosen
    // one lit up, so neither reads as a level already completed.
    void Open();
    void Selected();
    void Badge();

private:
    float S(float units) const { return units * scale_; }
    void StarShape(float cx, float cy, float outer, float inner, const Rgba& colour);
    void PlayMark(const Rgba& face, const Rgba& arrow);

    Raster& raster_;
    float scale_;
};

}  // namespace ashfront::artgen
