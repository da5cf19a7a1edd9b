#pragma once

#include "Raster.h"

namespace ashfront::artgen {

// The marks drawn over a level being played: the crosshair, the hit marker, the enemy counter's
// marker, the radar's face and the sniper scope's lens. White where the scene tints them, on a 64 x 64 grid except
// the scope, which fills whatever square it is given.
class HudPainter {
public:
    explicit HudPainter(Raster& raster);

    // Four ticks around a gap with a dot at the centre, outlined so they read on sky and ground.
    void Crosshair();
    // Four diagonal strokes pointing at the centre, flashed over the crosshair on a hit.
    void HitMarker();
    // A head and shoulders inside a sight ring.
    void EnemyMarker();
    // The radar's face: a dark disk with range rings, a rim and a wedge pointing ahead (up).
    void Radar();
    // Black outside a round lens, with a thin rim and a duplex reticle of heavy posts and a fine
    // cross.
    void Scope();

private:
    float S(float units) const { return units * scale_; }

    Raster& raster_;
    float scale_;
};

}  // namespace ashfront::artgen
