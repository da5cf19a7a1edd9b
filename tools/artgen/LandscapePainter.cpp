/*
 * Turns a scene description into a finished backdrop by painting back to front onto one raster:
 * sky, far buildings, smoke, one landmark, foreground, flakes and last the darkened corners. Each
 * layer blends over those before it, so the order of calls in Paint decides what hides what.
 * Shapes are given in fractions of the width and height, which X, Y and At turn into pixels before
 * the raster draws them. Every varied shape draws from the same random engine, so adding or
 * removing one draw changes the random choices made after it.
 */
#include "LandscapePainter.h"

#include <cmath>

namespace ashfront::artgen {

// The engine is seeded only here, so a second Paint on the same painter carries on the sequence
// and gives different details; repeating a picture needs a fresh painter with the same seed.
LandscapePainter::LandscapePainter(Raster& raster, std::uint32_t seed) : raster_(raster), random_(seed) {}

// The distribution is built anew for each draw, so the engine is the only state that carries over
// from one call to the next.
float LandscapePainter::Random(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random_);
}

void LandscapePainter::Rect(float u0, float v0, float u1, float v1, const Rgba& colour) {
    raster_.FillRect(X(u0), Y(v0), X(u1), Y(v1), colour);
}

// Takes a fixed list of corners as fractions; outlines that are built up in a loop convert their
// points with At and go to the raster directly.
void LandscapePainter::Polygon(std::initializer_list<Point> corners, const Rgba& colour) {
    std::vector<Point> pixels;
    for (const Point& corner : corners) pixels.push_back(At(corner.x, corner.y));
    raster_.FillPolygon(pixels, colour);
}

// The ends are fractions of the picture, but the width counts pixels of a picture 360 high: a
// width of 3 becomes 6 pixels at a height of 720.
void LandscapePainter::Line(float u0, float v0, float u1, float v1, float width, const Rgba& colour) {
    raster_.StrokeLine(At(u0, v0), At(u1, v1), width * Unit(), colour);
}

// The radius is a fraction of the height alone, so the circle stays round whatever the picture's
// proportions.
void LandscapePainter::Circle(float u, float v, float radius, const Rgba& colour) {
    raster_.FillCircle(X(u), Y(v), Y(radius), colour);
}

// The landmark comes after the smoke, so it stands in front of the plumes, and before the ground,
// which covers the feet of shapes that run down to 0.86 or 0.9. The vignette comes last so that it
// darkens the flakes too.
void LandscapePainter::Paint(const Landscape& scene) {
    const Palette& p = scene.palette;
    Sky(p, scene.sunX, scene.sunY);
    Skyline(p);
    Smoke(p, scene.smokePlumes);
    DrawLandmark(scene.landmark, p);
    Ground(p);
    Flakes(scene.snow);
    raster_.Vignette(0.45f);
}

void LandscapePainter::Sky(const Palette& p, float sunX, float sunY) {
    // The extra pixel makes the sky run under the plain. At a height of 360 the horizon lies at
    // 237.6; without the overlap, row 237 would get coverage 0.6 from the sky and 0.4 from the
    // plain, which together let 24% of whatever was beneath show through.
    raster_.FillVerticalGradient(0, Y(kHorizon) + 1, p.skyTop, p.skyBottom);
    raster_.FillVerticalGradient(Y(kHorizon), Y(1), p.far.Mix(p.skyBottom, 0.3f), p.near);  // the plain below
    // A wide faint glow, a tight strong one and then a pale disc build up the sun. Coming after
    // the plain, the wide glow also falls on the land below the horizon.
    raster_.FillGlow(X(sunX), Y(sunY), Y(0.9f), p.glow.WithAlpha(0.55f));
    raster_.FillGlow(X(sunX), Y(sunY), Y(0.18f), p.glow.WithAlpha(0.9f));
    Circle(sunX, sunY, 0.045f, p.glow.Mix(Rgba{1, 1, 1, 1}, 0.5f));
    // Long streaks of haze lying across the sky.
    for (int i = 0; i < 4; ++i) {
        const float v = Random(0.12f, kHorizon - 0.1f);
        // A streak may begin beyond the left edge; the raster clips what falls outside.
        const float u = Random(-0.2f, 0.6f);
        Line(u, v, u + Random(0.4f, 0.8f), v + Random(-0.01f, 0.01f), Random(3.0f, 9.0f), p.skyBottom.WithAlpha(0.25f));
    }
}

void LandscapePainter::Skyline(const Palette& p) {
    float u = -0.02f;
    // Buildings run from just off the left edge to past the right one. Each step is at least 0.03,
    // the narrowest building with no gap after it, so the loop ends.
    while (u < 1.02f) {
        const float width = Random(0.03f, 0.08f);
        const float top = kHorizon - Random(0.02f, 0.12f);
        Rect(u, top, u + width, kHorizon + 0.01f, p.far);
        // Shell damage: a bite out of some roofs.
        if (Random(0, 1) < 0.3f) Polygon({{u + width * 0.3f, top - 0.001f}, {u + width * 0.7f, top - 0.001f}, {u + width * 0.5f, top + 0.03f}}, p.skyBottom.Mix(p.far, 0.5f));
        u += width + Random(0.0f, 0.02f);
    }
    // A veil of haze, clear at the top and 35% strong at the foot, softens the base of the
    // skyline. It starts at 0.50, above the tallest possible roof at 0.54, and fades in from
    // nothing, so no upper edge shows.
    raster_.FillVerticalGradient(Y(kHorizon - 0.16f), Y(kHorizon + 0.01f), p.skyBottom.WithAlpha(0.0f), p.skyBottom.WithAlpha(0.35f));
}

void LandscapePainter::Ground(const Palette& p) {
    const Rgba ground = p.near.Mix(p.far, 0.25f);
    // The upper edge stays between 0.82 and 0.86, so a landmark shape that reaches down to 0.86
    // leaves no gap above the ground.
    Polygon({{0, 0.86f}, {0.18f, 0.83f}, {0.42f, 0.86f}, {0.7f, 0.82f}, {1, 0.85f}, {1, 1}, {0, 1}}, ground);
    Polygon({{0, 0.93f}, {0.3f, 0.9f}, {0.6f, 0.94f}, {1, 0.91f}, {1, 1}, {0, 1}}, p.near.Shade(0.7f));
    for (int i = 0; i < 6; ++i) {  // rubble
        const float u = Random(0.02f, 0.98f), v = Random(0.87f, 0.97f);
        Polygon({{u, v}, {u + 0.02f, v - 0.015f}, {u + 0.04f, v + 0.005f}}, p.near.Shade(0.55f));
    }
}

// Fills the water from the horizon down to 0.9, where the ground later hides its lower edge. It
// covers what was already painted there, so the landmarks by the sea call it before drawing
// anything else.
void LandscapePainter::Sea(const Palette& p, float fromU, float toU) {
    Rect(fromU, kHorizon, toU, 0.9f, p.water);
    raster_.FillVerticalGradient(Y(kHorizon), Y(0.9f), p.skyBottom.WithAlpha(0.35f), p.water.Shade(0.6f).WithAlpha(0.5f));
    for (int i = 0; i < 14; ++i) {  // glints
        // A glint is at most 0.08 long, so starting it at least 0.08 short of toU keeps it on the
        // water; the stretch from fromU to toU has to be wider than that.
        const float u = Random(fromU, toU - 0.08f), v = Random(kHorizon + 0.01f, 0.86f);
        Line(u, v, u + Random(0.03f, 0.08f), v, 1.5f, p.glow.WithAlpha(0.35f));
    }
}

// Each plume takes 20 random draws, two for its start and two for each of nine puffs, so changing
// the number of plumes also changes the random details painted later.
void LandscapePainter::Smoke(const Palette& p, int plumes) {
    for (int plume = 0; plume < plumes; ++plume) {
        float u = Random(0.1f, 0.9f), v = kHorizon - Random(0.0f, 0.05f);
        float radius = 0.03f;
        const Rgba smoke = p.far.Mix(p.skyTop, 0.3f);
        for (int puff = 0; puff < 9; ++puff) {
            // The glow reaches 2.2 times as far as the puff's disc and blurs its edge, so
            // overlapping puffs merge into one cloud.
            raster_.FillGlow(X(u), Y(v), Y(radius * 2.2f), smoke.WithAlpha(0.55f));
            Circle(u, v, radius, smoke.WithAlpha(0.45f));
            u += Random(0.015f, 0.04f);
            v -= Random(0.04f, 0.07f);
            // Growing by 1.22 per puff takes the radius from 0.03 for the first to about 0.147 for
            // the ninth, so the plume widens as it climbs.
            radius *= 1.22f;
        }
    }
}

// Snow gets twice as many flakes as ash, larger at most and more opaque. Their radii go through
// Unit, so they keep their size relative to the picture.
void LandscapePainter::Flakes(bool snow) {
    const Rgba flake = snow ? Rgba{0.95f, 0.97f, 1.0f, 0.8f} : Rgba{0.82f, 0.8f, 0.78f, 0.45f};
    for (int i = 0; i < (snow ? 140 : 70); ++i)
        raster_.FillCircle(X(Random(0, 1)), Y(Random(0, 1)), Random(0.6f, snow ? 2.2f : 1.6f) * Unit(), flake);
}

// About two windows in five are lit. The width is a fraction of the picture's width and the height
// one of its height, so at 640 x 360 a window is about 5.1 by 4.6 pixels, wider than tall despite
// the factor of 1.6.
void LandscapePainter::Window(float u, float v, const Palette& p) {
    const float w = 0.008f;
    Rect(u, v, u + w, v + w * 1.6f, Random(0, 1) < 0.4f ? p.accent : p.near.Shade(1.6f));
}

void LandscapePainter::DrawLandmark(Landmark landmark, const Palette& palette) {
    // There is no default case, so a compiler that checks switches over enums can warn when a new
    // landmark has no painter; such a value would draw nothing.
    switch (landmark) {
        case Landmark::Beach: return Beach(palette);
        case Landmark::Rooftops: return Rooftops(palette);
        case Landmark::Cranes: return Cranes(palette);
        case Landmark::Warehouses: return Warehouses(palette);
        case Landmark::Lighthouse: return Lighthouse(palette);
        case Landmark::Trenches: return Trenches(palette);
        case Landmark::Pipeline: return Pipeline(palette);
        case Landmark::Gate: return Gate(palette);
        case Landmark::Towers: return Towers(palette);
        case Landmark::FlareStack: return FlareStack(palette);
        case Landmark::Pier: return Pier(palette);
        case Landmark::RailYard: return RailYard(palette);
        case Landmark::Dam: return Dam(palette);
        case Landmark::Masts: return Masts(palette);
        case Landmark::Citadel: return Citadel(palette);
    }
}

void LandscapePainter::Beach(const Palette& p) {
    Sea(p, 0, 1);
    // Sand sloping up to a sea wall on the right.
    Polygon({{0, 0.84f}, {0.5f, 0.78f}, {1, 0.74f}, {1, 1}, {0, 1}}, p.near.Mix(p.glow, 0.18f));
    Rect(0.62f, 0.64f, 1.0f, 0.76f, p.near);
    for (float u = 0.64f; u < 1.0f; u += 0.06f) Rect(u, 0.62f, u + 0.025f, 0.65f, p.near);
    // Steel hedgehogs on the sand.
    for (float u : {0.1f, 0.27f, 0.45f}) {
        // The feet follow the slope of the sand, whose edge here lies at 0.84 - 0.12u: at u = 0.45
        // the sand begins at 0.786 and the feet stand at 0.795, just inside it.
        const float v = 0.84f - u * 0.1f;
        Line(u - 0.025f, v, u + 0.025f, v - 0.07f, 3.5f, p.near);
        Line(u + 0.025f, v, u - 0.025f, v - 0.07f, 3.5f, p.near);
        Line(u, v + 0.005f, u, v - 0.075f, 3.0f, p.near);
    }
}

void LandscapePainter::Rooftops(const Palette& p) {
    float u = -0.02f;
    while (u < 1.0f) {
        const float width = Random(0.12f, 0.2f);
        const float eaves = Random(0.52f, 0.62f);
        const float ridge = eaves - Random(0.08f, 0.13f);
        Polygon({{u, eaves}, {u + width * 0.5f, ridge}, {u + width, eaves}, {u + width, 0.9f}, {u, 0.9f}}, p.near.Shade(1.15f));
        // The roof above the chimney's right side is at least 0.032 higher than the eaves, so a
        // foot 0.03 above them is sunk into the slope and leaves no gap.
        Rect(u + width * 0.7f, ridge - 0.02f, u + width * 0.8f, eaves - 0.03f, p.near.Shade(1.15f));  // chimney
        for (float wu = u + 0.02f; wu < u + width - 0.02f; wu += 0.035f)
            for (float wv = eaves + 0.04f; wv < 0.82f; wv += 0.07f) Window(wu, wv, p);
        u += width + 0.01f;
    }
    // A sniper's glint on one roof.
    raster_.FillGlow(X(Random(0.2f, 0.8f)), Y(0.47f), Y(0.05f), p.glow.Mix(Rgba{1, 1, 1, 1}, 0.6f));
}

void LandscapePainter::Cranes(const Palette& p) {
    Sea(p, 0, 1);
    Rect(0, 0.8f, 1, 0.84f, p.near);  // quay
    for (float base : {0.18f, 0.52f, 0.82f}) {
        const float top = Random(0.2f, 0.3f);
        Line(base - 0.03f, 0.8f, base, top, 4, p.near);
        Line(base + 0.03f, 0.8f, base, top, 4, p.near);
        for (float v = top + 0.08f; v < 0.78f; v += 0.1f) Line(base - 0.03f, v, base + 0.03f, v + 0.05f, 1.5f, p.near);
        Rect(base - 0.12f, top, base + 0.22f, top + 0.025f, p.near);   // jib
        Rect(base - 0.12f, top + 0.025f, base - 0.08f, top + 0.07f, p.near);  // counterweight
        // The jib reaches 0.22 to the right of the base, so an offset of 0.08 to 0.2 keeps the
        // cable hanging from it.
        const float hook = base + Random(0.08f, 0.2f);
        Line(hook, top + 0.02f, hook, top + 0.25f, 1.2f, p.near);
        Rect(hook - 0.012f, top + 0.25f, hook + 0.012f, top + 0.27f, p.near);
    }
    const Rgba containers[] = {Rgba::Bytes(120, 52, 40), Rgba::Bytes(52, 78, 96), Rgba::Bytes(110, 96, 52)};
    for (int i = 0; i < 6; ++i) {
        const float u = 0.05f + 0.15f * static_cast<float>(i);
        // The tops alternate between 0.77 and 0.74 while the feet stay at 0.8, the upper edge of
        // the quay.
        const float v = i % 2 ? 0.74f : 0.77f;
        Rect(u, v, u + 0.12f, 0.8f, containers[i % 3].Mix(p.near, 0.55f));
    }
}

void LandscapePainter::Warehouses(const Palette& p) {
    for (int shed = 0; shed < 3; ++shed) {
        const float u0 = -0.05f + 0.36f * static_cast<float>(shed), u1 = u0 + 0.34f;
        const float eaves = 0.56f + 0.03f * static_cast<float>(shed % 2);
        // The number of corners depends on the loop, so the outline is built in pixels: up the
        // left wall, along the teeth, then down the right wall.
        std::vector<Point> roof{At(u0, 0.88f), At(u0, eaves)};
        // Five teeth of 0.068 make up the shed's width of 0.34. The margin of 0.01 stops rounding
        // in the running sum from adding a sixth tooth beyond the right wall.
        for (float u = u0; u < u1 - 0.01f; u += 0.068f) {  // saw-tooth roof
            roof.push_back(At(u + 0.05f, eaves - 0.07f));
            roof.push_back(At(u + 0.068f, eaves));
        }
        roof.push_back(At(u1, 0.88f));
        raster_.FillPolygon(roof, p.near.Shade(1.1f));
        Rect(u0 + 0.1f, 0.7f, u0 + 0.22f, 0.88f, p.near.Shade(0.6f));  // loading door
        for (float u = u0 + 0.03f; u < u1 - 0.03f; u += 0.04f) Window(u, eaves + 0.04f, p);
    }
    for (int i = 0; i < 5; ++i) {  // barrels
        const float u = Random(0.05f, 0.95f);
        Rect(u, 0.83f, u + 0.025f, 0.88f, p.near.Mix(p.accent, 0.15f));
    }
}

void LandscapePainter::Lighthouse(const Palette& p) {
    Sea(p, 0, 1);
    Polygon({{0.45f, 1}, {0.55f, 0.72f}, {0.7f, 0.68f}, {0.85f, 0.7f}, {1, 0.66f}, {1, 1}}, p.near);  // headland
    const float cx = 0.72f;
    // The foot at 0.7 lies below the crest of the headland, which is at about 0.683 here, so the
    // tower is rooted in the land instead of hovering over it.
    Polygon({{cx - 0.05f, 0.7f}, {cx - 0.03f, 0.28f}, {cx + 0.03f, 0.28f}, {cx + 0.05f, 0.7f}}, p.near.Shade(1.3f));
    for (float v : {0.36f, 0.48f, 0.6f}) Polygon({{cx - 0.045f, v + 0.05f}, {cx - 0.04f, v}, {cx + 0.04f, v}, {cx + 0.045f, v + 0.05f}}, p.accent.Mix(p.near, 0.55f));
    Rect(cx - 0.045f, 0.26f, cx + 0.045f, 0.28f, p.near);
    Rect(cx - 0.028f, 0.2f, cx + 0.028f, 0.26f, p.accent);
    Polygon({{cx - 0.035f, 0.2f}, {cx, 0.16f}, {cx + 0.035f, 0.2f}}, p.near);
    // The beam sweeping out over the bay.
    Polygon({{cx, 0.23f}, {0.0f, 0.12f}, {0.0f, 0.3f}}, p.accent.WithAlpha(0.18f));
    // Centred on the point where the beam starts, and painted last so that it lights the lamp room
    // and the beam alike.
    raster_.FillGlow(X(cx), Y(0.23f), Y(0.12f), p.accent.WithAlpha(0.8f));
}

void LandscapePainter::Trenches(const Palette& p) {
    Polygon({{0, 0.72f}, {0.3f, 0.69f}, {0.65f, 0.72f}, {1, 0.7f}, {1, 1}, {0, 1}}, p.near.Mix(p.glow, 0.15f));
    // The trench zig-zags across the field.
    std::vector<Point> trench;
    // The outline runs left to right along the upper lip and back along the lower one. Both loops
    // shift the odd points by the same 0.025, so the band bends but keeps a depth of 0.04.
    for (int i = 0; i <= 10; ++i) trench.push_back(At(0.1f * static_cast<float>(i), 0.77f + (i % 2 ? 0.025f : 0.0f)));
    for (int i = 10; i >= 0; --i) trench.push_back(At(0.1f * static_cast<float>(i), 0.81f + (i % 2 ? 0.025f : 0.0f)));
    raster_.FillPolygon(trench, p.near.Shade(0.5f));
    for (float u = 0.02f; u < 1.0f; u += 0.05f)  // sandbags along the lip
        raster_.FillRoundedRect(X(u), Y(0.755f), X(u + 0.045f), Y(0.775f), Y(0.008f), p.near.Mix(p.glow, 0.3f));
    for (float u = 0.05f; u < 1.0f; u += 0.12f) {  // wire on crossed stakes
        Line(u, 0.72f, u + 0.02f, 0.66f, 2, p.near);
        Line(u + 0.02f, 0.72f, u, 0.66f, 2, p.near);
        // The strand is 0.12 long, the same as the step between stakes, so it ends where the next
        // one begins.
        Line(u + 0.01f, 0.675f, u + 0.13f, 0.675f, 1, p.near);
    }
    for (int i = 0; i < 40; ++i) {  // burnt wheat
        const float u = Random(0, 1), v = Random(0.86f, 0.98f);
        Line(u, v, u + Random(-0.01f, 0.01f), v - Random(0.03f, 0.06f), 1.5f, p.near.Mix(p.accent, 0.25f));
    }
}

void LandscapePainter::Pipeline(const Palette& p) {
    Polygon({{0, 0.8f}, {0.12f, 0.7f}, {0.2f, 1}, {0, 1}}, p.near);
    Polygon({{1, 0.8f}, {0.88f, 0.7f}, {0.8f, 1}, {1, 1}}, p.near);
    Rect(0.05f, 0.62f, 0.95f, 0.65f, p.near);  // deck
    for (int i = 0; i < 9; ++i) {  // truss
        // Nine spans of 0.1 run from 0.05 to 0.95, the two ends of the deck, and each begins where
        // the last one came down.
        const float u = 0.05f + 0.1f * static_cast<float>(i);
        Line(u, 0.62f, u + 0.05f, 0.52f, 2.5f, p.near);
        Line(u + 0.05f, 0.52f, u + 0.1f, 0.62f, 2.5f, p.near);
    }
    Rect(0.05f, 0.51f, 0.95f, 0.53f, p.near);
    for (float u : {0.3f, 0.7f}) Rect(u - 0.015f, 0.65f, u + 0.015f, 1, p.near.Shade(0.8f));  // piers
    // A width of 12 is a thirtieth of the picture's height, so the pipe covers about 0.668 to
    // 0.702, just under the deck, whose lower edge is at 0.65. Drawn after the piers, it passes in
    // front of them.
    Line(0.0f, 0.685f, 1.0f, 0.685f, 12, p.near.Shade(1.4f));  // the pipeline itself
    Line(0.0f, 0.68f, 1.0f, 0.68f, 2, p.accent.WithAlpha(0.35f));
    for (float u : {0.22f, 0.46f}) {  // the stranded convoy
        Rect(u, 0.57f, u + 0.1f, 0.62f, p.near.Shade(1.2f));
        Rect(u + 0.1f, 0.585f, u + 0.14f, 0.62f, p.near.Shade(1.2f));
        for (float w : {u + 0.02f, u + 0.08f, u + 0.12f}) Circle(w, 0.62f, 0.012f, p.near.Shade(0.6f));
    }
}

void LandscapePainter::Gate(const Palette& p) {
    // These come before the wall, which then hides their lower parts except in the opening between
    // 0.38 and 0.62.
    for (float u : {0.15f, 0.4f, 0.85f}) raster_.FillRoundedRect(X(u - 0.08f), Y(0.5f), X(u + 0.08f), Y(0.75f), Y(0.03f), p.near.Mix(p.far, 0.4f));
    Rect(0, 0.66f, 0.38f, 0.86f, p.near);  // wall with the gate between
    Rect(0.62f, 0.66f, 1, 0.86f, p.near);
    Rect(0.38f, 0.66f, 0.62f, 0.69f, p.near);
    for (float u = 0.0f; u < 1.0f; u += 0.04f) Line(u, 0.66f, u + 0.04f, 0.645f, 1, p.near);  // wire on top
    for (float centre : {0.32f, 0.68f}) {
        Line(centre - 0.035f, 0.86f, centre - 0.02f, 0.45f, 3, p.near);
        Line(centre + 0.035f, 0.86f, centre + 0.02f, 0.45f, 3, p.near);
        Line(centre - 0.03f, 0.7f, centre + 0.03f, 0.55f, 1.5f, p.near);
        Rect(centre - 0.045f, 0.38f, centre + 0.045f, 0.45f, p.near);
        Polygon({{centre - 0.055f, 0.38f}, {centre, 0.34f}, {centre + 0.055f, 0.38f}}, p.near);
        Rect(centre - 0.03f, 0.395f, centre + 0.03f, 0.415f, p.accent.WithAlpha(0.8f));
    }
    // The beam starts at the lit window of the right-hand tower and, drawn last, lies over the
    // wall as a faint tint.
    Polygon({{0.68f, 0.41f}, {0.2f, 0.95f}, {0.45f, 0.98f}}, p.accent.WithAlpha(0.12f));  // searchlight
}

void LandscapePainter::Towers(const Palette& p) {
    // Each row holds the centre, half the width and the top of one column.
    const float columns[][3] = {{0.12f, 0.04f, 0.3f}, {0.27f, 0.05f, 0.18f}, {0.45f, 0.035f, 0.36f},
                                {0.62f, 0.055f, 0.22f}, {0.8f, 0.04f, 0.28f}};
    for (const auto& [u, half, top] : columns) {
        Rect(u - half, top, u + half, 0.86f, p.near.Shade(1.2f));
        Rect(u - half, top, u + half, top + 0.01f, p.near.Shade(1.6f));
        // The platforms stick out 0.015 on each side, which leaves room for the ladder that runs
        // 0.008 outside the right wall.
        for (float v = top + 0.1f; v < 0.8f; v += 0.12f) Rect(u - half - 0.015f, v, u + half + 0.015f, v + 0.008f, p.near);
        Line(u + half + 0.008f, top + 0.02f, u + half + 0.008f, 0.86f, 1, p.near);  // ladder
        // A glow is at full strength only at its very centre, so the small disc on top gives the
        // lamp a solid core.
        raster_.FillGlow(X(u), Y(top - 0.01f), Y(0.03f), p.accent);
        Circle(u, top - 0.01f, 0.006f, p.accent);
    }
    // The pipes join the centres of two columns and come after the loop, so they cross in front of
    // the columns they pass.
    Line(0.12f, 0.5f, 0.45f, 0.5f, 5, p.near);
    Line(0.45f, 0.62f, 0.8f, 0.62f, 5, p.near);
    Line(0.27f, 0.72f, 0.62f, 0.72f, 5, p.near);
}

void LandscapePainter::FlareStack(const Palette& p) {
    for (float u : {0.18f, 0.36f, 0.78f}) raster_.FillRoundedRect(X(u - 0.07f), Y(0.62f), X(u + 0.07f), Y(0.86f), Y(0.02f), p.near.Shade(1.2f));
    const float cx = 0.58f;
    Polygon({{cx - 0.025f, 0.86f}, {cx - 0.01f, 0.16f}, {cx + 0.01f, 0.16f}, {cx + 0.025f, 0.86f}}, p.near);
    for (float v = 0.25f; v < 0.8f; v += 0.1f) Line(cx - 0.06f, v + 0.08f, cx, v, 1.2f, p.near);  // guy wires
    // The halo comes before the two flames so that their edges stay crisp; the part above the
    // picture is clipped.
    raster_.FillGlow(X(cx), Y(0.12f), Y(0.3f), p.accent.WithAlpha(0.8f));
    Polygon({{cx - 0.025f, 0.16f}, {cx - 0.02f, 0.09f}, {cx, 0.03f}, {cx + 0.015f, 0.08f}, {cx + 0.03f, 0.16f}}, p.accent);
    Polygon({{cx - 0.012f, 0.16f}, {cx, 0.08f}, {cx + 0.014f, 0.16f}}, p.glow.Mix(Rgba{1, 1, 0.9f, 1}, 0.6f));
}

void LandscapePainter::Pier(const Palette& p) {
    Sea(p, 0, 1);
    for (int i = 0; i < 5; ++i) {  // ice floes
        const float u = Random(0, 0.9f), v = Random(0.72f, 0.85f);
        raster_.FillRoundedRect(X(u), Y(v), X(u + Random(0.05f, 0.12f)), Y(v + 0.015f), Y(0.007f), Rgba{0.9f, 0.94f, 1, 0.7f});
    }
    // A warship at the pier.
    Polygon({{0.3f, 0.6f}, {0.95f, 0.6f}, {0.9f, 0.68f}, {0.36f, 0.68f}}, p.near.Shade(1.2f));
    Rect(0.52f, 0.52f, 0.7f, 0.6f, p.near.Shade(1.2f));
    Rect(0.57f, 0.45f, 0.64f, 0.52f, p.near.Shade(1.2f));
    Line(0.6f, 0.45f, 0.6f, 0.3f, 2, p.near);
    Line(0.56f, 0.36f, 0.64f, 0.36f, 1.5f, p.near);
    Line(0.38f, 0.58f, 0.46f, 0.555f, 3, p.near);  // the forward gun
    // Drawn after the gun's barrel, the housing covers its inner end.
    Rect(0.37f, 0.57f, 0.42f, 0.6f, p.near.Shade(1.2f));
    Rect(0, 0.72f, 0.55f, 0.75f, p.near);  // the pier deck and its stilts
    for (float u = 0.03f; u < 0.55f; u += 0.07f) Rect(u, 0.75f, u + 0.01f, 0.88f, p.near);
}

void LandscapePainter::RailYard(const Palette& p) {
    Polygon({{0, 0.72f}, {1, 0.72f}, {1, 1}, {0, 1}}, p.near.Mix(p.far, 0.5f));
    for (float target : {0.35f, 0.5f, 0.65f}) {  // rails running off to the horizon
        // Each pair of rails is 0.02 apart at the horizon and 0.3 apart at the bottom edge. The
        // factor 2.4 spreads the tracks as well: for a target of 0.5 the rails end at 0.3 and 0.6,
        // for 0.65 at 0.66 and 0.96.
        Line(target - 0.01f, 0.72f, target * 2.4f - 0.9f, 1.0f, 2, p.near.Shade(1.6f));
        Line(target + 0.01f, 0.72f, target * 2.4f - 0.6f, 1.0f, 2, p.near.Shade(1.6f));
    }
    for (int car = 0; car < 5; ++car) {  // an armoured train
        const float u = 0.02f + 0.19f * static_cast<float>(car);
        Rect(u, 0.56f, u + 0.17f, 0.7f, p.near.Shade(car == 0 ? 1.0f : 1.25f));
        Rect(u + 0.02f, 0.6f, u + 0.05f, 0.62f, p.near.Shade(0.6f));
        // The wheels reach down to 0.719, so they just touch the yard, which begins at 0.72.
        for (float w : {u + 0.03f, u + 0.14f}) Circle(w, 0.705f, 0.014f, p.near);
    }
    Rect(0.02f, 0.52f, 0.1f, 0.56f, p.near);  // the engine's turret
    for (float u : {0.15f, 0.9f}) {  // signals
        Line(u, 0.72f, u, 0.44f, 2, p.near);
        Circle(u, 0.44f, 0.012f, p.accent);
    }
}

void LandscapePainter::Dam(const Palette& p) {
    Polygon({{0, 0.4f}, {0.2f, 0.35f}, {0.3f, 0.9f}, {0, 0.9f}}, p.near.Mix(p.far, 0.3f));
    Polygon({{1, 0.38f}, {0.8f, 0.33f}, {0.7f, 0.9f}, {1, 0.9f}}, p.near.Mix(p.far, 0.3f));
    // The wall is painted over the valley sides and overlaps both of them all the way down, so no
    // sky shows at the joints.
    Polygon({{0.2f, 0.42f}, {0.8f, 0.42f}, {0.74f, 0.9f}, {0.26f, 0.9f}}, p.near.Shade(1.4f));  // the wall
    for (float u = 0.3f; u < 0.72f; u += 0.07f) Line(u, 0.45f, u - 0.01f, 0.88f, 1.5f, p.near.Shade(1.1f));
    Rect(0.2f, 0.4f, 0.8f, 0.43f, p.near);  // road on the crest
    for (float u = 0.24f; u < 0.8f; u += 0.08f) {
        Line(u, 0.4f, u, 0.34f, 1.5f, p.near);
        Circle(u, 0.34f, 0.006f, p.accent);
    }
    Rect(0.45f, 0.75f, 0.55f, 0.9f, p.water.Shade(1.3f));  // spillway
}

void LandscapePainter::Masts(const Palette& p) {
    Polygon({{0, 0.9f}, {0.2f, 0.7f}, {0.45f, 0.58f}, {0.65f, 0.6f}, {0.85f, 0.72f}, {1, 0.78f}, {1, 1}, {0, 1}}, p.near);
    for (const auto& [u, top] : {std::pair{0.38f, 0.16f}, std::pair{0.55f, 0.24f}, std::pair{0.7f, 0.34f}}) {
        const float base = 0.6f;
        Line(u - 0.012f, base, u, top, 2, p.near);
        Line(u + 0.012f, base, u, top, 2, p.near);
        for (float v = top + 0.04f; v < base; v += 0.04f) Line(u - 0.01f, v, u + 0.01f, v + 0.02f, 1, p.near);
        // Both wires are fixed 0.1 below the tip, and the right one ends lower than the left.
        Line(u, top + 0.1f, u - 0.12f, base + 0.02f, 0.8f, p.near);  // guy wires
        Line(u, top + 0.1f, u + 0.12f, base + 0.04f, 0.8f, p.near);
        raster_.FillGlow(X(u), Y(top), Y(0.03f), p.accent);
        Circle(u, top, 0.006f, p.accent);
    }
}

void LandscapePainter::Citadel(const Palette& p) {
    Polygon({{0, 0.9f}, {0.25f, 0.68f}, {0.75f, 0.66f}, {1, 0.9f}, {1, 1}, {0, 1}}, p.near);
    // Battlements, towers and flag are measured from this level while the walls' feet stay at 0.7,
    // so changing it stretches the castle instead of moving it.
    const float top = 0.5f;
    Rect(0.25f, top, 0.75f, 0.7f, p.near.Shade(1.25f));
    for (float u = 0.25f; u < 0.75f; u += 0.04f) Rect(u, top - 0.03f, u + 0.022f, top, p.near.Shade(1.25f));  // battlements
    // The outer towers straddle the ends of the wall at 0.25 and 0.75, and the middle one is
    // centred on 0.5, where the flagpole and the gate also stand.
    for (float u : {0.22f, 0.47f, 0.72f}) {
        Rect(u, top - 0.14f, u + 0.06f, 0.7f, p.near.Shade(1.35f));
        for (float b = u; b < u + 0.06f; b += 0.02f) Rect(b, top - 0.17f, b + 0.012f, top - 0.14f, p.near.Shade(1.35f));
        Window(u + 0.025f, top - 0.08f, p);
    }
    Line(0.5f, top - 0.17f, 0.5f, top - 0.3f, 1.5f, p.near);  // the flag over the keep
    Polygon({{0.5f, top - 0.3f}, {0.56f, top - 0.28f}, {0.5f, top - 0.25f}}, p.accent);
    Rect(0.46f, 0.6f, 0.54f, 0.7f, p.near.Shade(0.6f));  // gate
}

}  // namespace ashfront::artgen
