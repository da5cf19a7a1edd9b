#pragma once

#include "Raster.h"

namespace ashfront::artgen {

// Panels, buttons and bars of the menus, and the framing of the story buttons. Each fills the
// raster it is given, whatever its size.
class UiPainter {
public:
    explicit UiPainter(Raster& raster) : raster_(raster) {}

    void Panel(const Rgba& edge);
    void Button(const Rgba& face);
    void RoundButton(const Rgba& face);
    // The publisher's tile that stands in for a promoted game's icon until its own arrives.
    void MoreGamesTile(const Rgba& face);
    // Over a painted landscape: the publisher's feature graphic, shown full screen when no
    // promoted game's own has been downloaded.
    void PublisherFeature(const Rgba& face);
    void BarBack();
    void BarFill(const Rgba& colour);
    // Over a painted landscape: a frame in the story's colour and a shade for the caption.
    void StoryCardFrame(const Rgba& edge);
    // Warning tape across a corner, for a story that is not open yet.
    void ComingSoonTape();
    // Darkens the whole picture so that menus read over it.
    void Dim(float amount);

private:
    // The four tiles of the "more games" sign, in the square of `side` from (x0, y0).
    void GamesSign(float x0, float y0, float side, const Rgba& face);

    float W() const { return static_cast<float>(raster_.width()); }
    float H() const { return static_cast<float>(raster_.height()); }

    Raster& raster_;
};

}  // namespace ashfront::artgen
