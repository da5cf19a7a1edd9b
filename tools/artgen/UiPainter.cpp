/*
 * Paints interface parts by stacking translucent shapes on the one raster the painter refers to.
 * Each method reads the raster's size through W() and H() and works out its proportions from it,
 * while outlines and small insets are fixed in pixels. Within a method the order of calls is the
 * order of layers: shadows and bodies first, then highlights, then outlines. Nothing is cleared
 * beforehand, so whatever the raster already holds shows through the translucent parts.
 */
#include "UiPainter.h"

#include <algorithm>
#include <cmath>

namespace ashfront::artgen {

void UiPainter::Panel(const Rgba& edge) {
    const float radius = std::min(W(), H()) * 0.06f;
    raster_.FillRoundedRect(0, 0, W(), H(), radius, Rgba::Bytes(34, 36, 42, 0.92f), Rgba::Bytes(16, 17, 20, 0.92f));
    raster_.FillRoundedRect(4, 4, W() - 4, H() * 0.18f, radius * 0.8f, Rgba{1, 1, 1, 0.06f}, Rgba{1, 1, 1, 0.0f});
    raster_.StrokeRoundedRect(1, 1, W() - 1, H() - 1, radius, 3, edge.WithAlpha(0.85f));
}

void UiPainter::Button(const Rgba& face) {
    const float radius = H() * 0.22f;
    // With a height of 100, this darker shape reaches down to 100 while the face above it stops at
    // 96, leaving a lip of 4 pixels that gives the button its thickness.
    raster_.FillRoundedRect(0, 3, W(), H(), radius, face.Shade(0.45f));  // the edge under the face
    raster_.FillRoundedRect(0, 0, W(), H() - 4, radius, face.Shade(1.2f), face.Shade(0.85f));
    raster_.FillRoundedRect(6, 4, W() - 6, H() * 0.45f, radius * 0.7f, Rgba{1, 1, 1, 0.22f}, Rgba{1, 1, 1, 0.04f});
    raster_.StrokeRoundedRect(0.5f, 0.5f, W() - 0.5f, H() - 4.5f, radius, 2, face.Shade(1.5f).WithAlpha(0.7f));
}

void UiPainter::RoundButton(const Rgba& face) {
    // The radius comes from the width alone, so the shapes fill the raster as a disc only when it
    // is square.
    const float r = W() * 0.5f;
    raster_.FillCircle(r, r + 2, r - 2, face.Shade(0.45f));
    raster_.FillRoundedRect(2, 2, W() - 2, H() - 4, r - 2, face.Shade(1.2f), face.Shade(0.85f));
    raster_.FillGlow(r * 0.75f, r * 0.6f, r * 0.7f, Rgba{1, 1, 1, 0.35f});
    raster_.FillRing(r, r - 1, r - 5, r - 2, face.Shade(1.5f).WithAlpha(0.7f));
}

void UiPainter::MoreGamesTile(const Rgba& face) {
    const float w = W(), h = H();
    raster_.FillRoundedRect(2, 2, w - 2, h - 2, w * 0.16f, Rgba::Bytes(44, 48, 56, 1), Rgba::Bytes(24, 26, 31, 1));
    raster_.StrokeRoundedRect(2.5f, 2.5f, w - 2.5f, h - 2.5f, w * 0.16f, 2, face.Shade(0.9f).WithAlpha(0.8f));
    GamesSign(0, 0, w, face);
}

void UiPainter::PublisherFeature(const Rgba& face) {
    const float w = W(), h = H(), side = std::min(w, h) * 0.46f;
    // Centres the square tile: on a 1000 x 500 raster, side is 230, x is 385 and y is 135.
    const float x = (w - side) * 0.5f, y = (h - side) * 0.5f;
    raster_.FillGlow(w * 0.5f, h * 0.5f, side * 1.1f, face.WithAlpha(0.35f));
    raster_.FillRoundedRect(x, y, x + side, y + side, side * 0.16f, Rgba::Bytes(44, 48, 56, 0.92f), Rgba::Bytes(24, 26, 31, 0.92f));
    raster_.StrokeRoundedRect(x + 1.5f, y + 1.5f, x + side - 1.5f, y + side - 1.5f, side * 0.16f, 4, face.Shade(0.9f));
    GamesSign(x, y, side, face);
    raster_.StrokeRoundedRect(3, 3, w - 3, h - 3, 12, 6, face.Shade(0.8f).WithAlpha(0.9f));
}

// Lays out a 2 x 2 grid inside a margin of a fifth of the side. For a side of 100 the gap is 8 and
// each cell is (100 - 40 - 8) / 2 = 26, so the cells span 20 to 46 and 54 to 80. Cells whose row
// and column add up to an even number take the face colour, which puts the two coloured tiles on
// one diagonal.
void UiPainter::GamesSign(float x0, float y0, float side, const Rgba& face) {
    // Four small game tiles: the sign for "more games" on a phone's home screen.
    const float gap = side * 0.08f, cell = (side - 2 * side * 0.2f - gap) * 0.5f;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const float x = x0 + side * 0.2f + static_cast<float>(column) * (cell + gap);
            const float y = y0 + side * 0.2f + static_cast<float>(row) * (cell + gap);
            const Rgba tile = (row + column) % 2 == 0 ? face : Rgba::Bytes(150, 158, 170, 1);
            raster_.FillRoundedRect(x, y, x + cell, y + cell, cell * 0.25f, tile.Shade(1.15f), tile.Shade(0.8f));
        }
    }
}

void UiPainter::BarBack() {
    raster_.FillRoundedRect(0, 0, W(), H(), H() * 0.5f, Rgba::Bytes(12, 12, 14, 0.85f), Rgba::Bytes(40, 42, 48, 0.85f));
    raster_.StrokeRoundedRect(0.5f, 0.5f, W() - 0.5f, H() - 0.5f, H() * 0.5f, 1.5f, Rgba::Bytes(110, 116, 126, 0.8f));
}

void UiPainter::BarFill(const Rgba& colour) {
    // The inset of 2 and the radius smaller by 2 keep the round ends concentric with those of
    // BarBack on a raster of the same size.
    raster_.FillRoundedRect(2, 2, W() - 2, H() - 2, H() * 0.5f - 2, colour.Shade(1.3f), colour.Shade(0.75f));
    raster_.FillRoundedRect(4, 3, W() - 4, H() * 0.45f, H() * 0.2f, Rgba{1, 1, 1, 0.3f}, Rgba{1, 1, 1, 0.05f});
}

void UiPainter::StoryCardFrame(const Rgba& edge) {
    // The shade goes down before the two outlines, otherwise it would darken the lower part of the
    // frame.
    raster_.FillVerticalGradient(H() * 0.55f, H(), Rgba{0, 0, 0, 0}, Rgba{0, 0, 0, 0.75f});
    raster_.StrokeRoundedRect(2, 2, W() - 2, H() - 2, 10, 4, edge);
    raster_.StrokeRoundedRect(7, 7, W() - 7, H() - 7, 7, 1.5f, edge.WithAlpha(0.4f));
}

void UiPainter::ComingSoonTape() {
    // Dimming comes first so that the tape keeps its full brightness.
    Dim(0.35f);
    // A band at 45 degrees across the top-right corner, striped yellow and black.
    const float reach = std::min(W(), H()) * 0.55f, band = std::min(W(), H()) * 0.16f;
    const Point along{0.70710678f, 0.70710678f};      // down the band, from the top edge to the right one
    const Point toCorner{0.70710678f, -0.70710678f};  // across it, towards the corner
    const Point start{W() - reach, 0};
    // Turns tape coordinates into pixels: s runs down the band from the top edge, d runs across it
    // towards the corner.
    const auto at = [&](float s, float d) {
        return Point{start.x + along.x * s + toCorner.x * d, start.y + along.y * s + toCorner.y * d};
    };
    const float stripe = band * 0.8f;
    int index = 0;
    // The inner edge meets the right side at s = reach * 1.414, so running to 1.5 passes it, and
    // starting at -band covers the top end. On a 200 x 200 raster, s goes from -32 in steps of
    // 25.6 and stays below 165, giving eight stripes.
    for (float s = -band; s < reach * 1.5f; s += stripe, ++index) {
        const Rgba colour = index % 2 == 0 ? Rgba::Bytes(236, 190, 40) : Rgba::Bytes(24, 24, 24);
        // Each stripe leans across the band, as painted tape does.
        raster_.FillPolygon({at(s, 0), at(s + stripe, 0), at(s + stripe + band * 0.6f, band), at(s + band * 0.6f, band)},
                            colour);
    }
}

// The amount is used as alpha over a near-black: 0.35 keeps 65 % of the picture beneath, and 0
// leaves it as it was.
void UiPainter::Dim(float amount) { raster_.FillRect(0, 0, W(), H(), Rgba{0.02f, 0.02f, 0.03f, amount}); }

}  // namespace ashfront::artgen
