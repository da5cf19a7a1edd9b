#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "Rgba.h"

namespace ashfront::artgen {

// An RGBA picture being painted. Every shape is blended over what is there, with its edges
// anti-aliased, so pictures are built up back to front like a painter's layers. Coordinates are
// in pixels, with y growing downwards.
class Raster {
public:
    Raster(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    void FillVerticalGradient(float y0, float y1, const Rgba& top, const Rgba& bottom);
    void FillRect(float x0, float y0, float x1, float y1, const Rgba& colour);
    void FillRoundedRect(float x0, float y0, float x1, float y1, float radius, const Rgba& top, const Rgba& bottom);
    void FillRoundedRect(float x0, float y0, float x1, float y1, float radius, const Rgba& colour) {
        FillRoundedRect(x0, y0, x1, y1, radius, colour, colour);
    }
    void StrokeRoundedRect(float x0, float y0, float x1, float y1, float radius, float width, const Rgba& colour);
    void FillCircle(float cx, float cy, float radius, const Rgba& colour);
    void FillRing(float cx, float cy, float inner, float outer, const Rgba& colour);
    // A soft light that fades to nothing at `radius`.
    void FillGlow(float cx, float cy, float radius, const Rgba& colour);
    void FillPolygon(const std::vector<Point>& corners, const Rgba& colour);
    // A straight stroke with round ends.
    void StrokeLine(Point from, Point to, float width, const Rgba& colour);
    // Darkens towards the corners, as a lens would.
    void Vignette(float strength);

    // Throws std::runtime_error when the file cannot be written.
    void SavePng(const std::filesystem::path& file) const;

private:
    // Blends colourAt(x, y) over every pixel of the box, weighted by coverageAt(x, y) in 0..1.
    void Paint(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& coverageAt,
               const std::function<Rgba(float, float)>& colourAt);
    void Blend(int x, int y, const Rgba& colour, float coverage);

    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

}  // namespace ashfront::artgen
