#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "Raster.h"

namespace ashfront::artgen {

// The colours of one story's world, from its sky down to the silhouettes in front.
struct Palette {
    Rgba skyTop;
    Rgba skyBottom;
    Rgba glow;     // the sun, or the fires behind the horizon
    Rgba far;      // distant skyline
    Rgba near;     // the landmark and the ground in front
    Rgba accent;   // lit windows, flames, warning lights
    Rgba water;
};

// What stands in the middle of the picture.
enum class Landmark {
    Beach, Rooftops, Cranes, Warehouses, Lighthouse,
    Trenches, Pipeline, Gate, Towers, FlareStack,
    Pier, RailYard, Dam, Masts, Citadel,
};

struct Landscape {
    Palette palette;
    Landmark landmark = Landmark::Beach;
    float sunX = 0.7f;  // 0..1 across
    float sunY = 0.5f;  // 0..1 down
    int smokePlumes = 2;
    bool snow = false;  // white flakes instead of falling ash
};

// Paints a war-torn horizon: sky, glow, a distant skyline, the landmark, smoke, the ground and
// drifting ash. Everything is laid out in fractions of the picture, so one scene paints at any
// size, and the shapes that vary are drawn from `seed`, so a picture comes out the same each run.
class LandscapePainter {
public:
    LandscapePainter(Raster& raster, std::uint32_t seed);

    void Paint(const Landscape& scene);

private:
    static constexpr float kHorizon = 0.66f;

    float X(float u) const { return u * static_cast<float>(raster_.width()); }
    float Y(float v) const { return v * static_cast<float>(raster_.height()); }
    Point At(float u, float v) const { return {X(u), Y(v)}; }
    float Unit() const { return static_cast<float>(raster_.height()) / 360.0f; }  // one pixel at 640 x 360
    float Random(float low, float high);

    void Rect(float u0, float v0, float u1, float v1, const Rgba& colour);
    void Polygon(std::initializer_list<Point> corners, const Rgba& colour);
    void Line(float u0, float v0, float u1, float v1, float width, const Rgba& colour);
    void Circle(float u, float v, float radius, const Rgba& colour);

    void Sky(const Palette& palette, float sunX, float sunY);
    void Skyline(const Palette& palette);
    void Ground(const Palette& palette);
    void Sea(const Palette& palette, float fromU, float toU);
    void Smoke(const Palette& palette, int plumes);
    void Flakes(bool snow);
    void Window(float u, float v, const Palette& palette);

    void DrawLandmark(Landmark landmark, const Palette& palette);
    void Beach(const Palette& p);
    void Rooftops(const Palette& p);
    void Cranes(const Palette& p);
    void Warehouses(const Palette& p);
    void Lighthouse(const Palette& p);
    void Trenches(const Palette& p);
    void Pipeline(const Palette& p);
    void Gate(const Palette& p);
    void Towers(const Palette& p);
    void FlareStack(const Palette& p);
    void Pier(const Palette& p);
    void RailYard(const Palette& p);
    void Dam(const Palette& p);
    void Masts(const Palette& p);
    void Citadel(const Palette& p);

    Raster& raster_;
    std::mt19937 random_;
};

}  // namespace ashfront::artgen
