#pragma once

#include "Raster.h"

namespace ashfront::artgen {

// The marks drawn over a level being played: the crosshair, the hit marker, the enemy counter's
// marker, the radar's face and the sniper scope's lens. White where the scene tints them, on a 64 x 64 grid except
// the scope, which fills whatever square it is given.
class HudPainter {
public:
    explicit HudPainter(Raster& raster);

    // The crosshair's dot at the centre, outlined so it reads on sky and ground; and one of the
    // four ticks around it, the upper, which the scene turns for the others and moves out as the
    // spread opens.
    void Crosshair();
    void CrosshairTick();
    // An arc along the picture's top edge, for the side a hit came from; fills any width and
    // height it is given.
    void DamageArc();
    // Building up from a clear middle to the edges and corners, for low health.
    void HurtEdges();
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
