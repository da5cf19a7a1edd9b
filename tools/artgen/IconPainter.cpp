/*
 * Paints the small icons for currency, rewards and menus as layers of flat and two-coloured
 * shapes, later calls covering earlier ones. Positions are in units of a 64-wide grid, which S
 * scales to the raster. An icon usually starts with a dark shape slightly larger or lower than its
 * body, so that a thin edge is left showing. StarShape and PlayMark hold the outlines that several
 * icons share.
 */
#include "IconPainter.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace ashfront::artgen {

namespace {

constexpr Rgba kOutline = Rgba::Bytes(20, 20, 24, 0.9f);
constexpr Rgba kGoldLight = Rgba::Bytes(255, 226, 130);
constexpr Rgba kGoldDark = Rgba::Bytes(196, 132, 36);
constexpr Rgba kWhite = Rgba::Bytes(250, 250, 250);

}  // namespace

IconPainter::IconPainter(Raster& raster) : raster_(raster), scale_(static_cast<float>(raster.width()) / 64.0f) {}

void IconPainter::StarShape(float cx, float cy, float outer, float inner, const Rgba& colour) {
    std::vector<Point> corners;
    for (int i = 0; i < 10; ++i) {
        const float angle = -std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        const float radius = i % 2 ? inner : outer;
        // Even corners use the outer radius and odd ones the inner. For a star at (32, 32) with an
        // outer radius of 22, the first corner is (32, 10).
        corners.push_back({S(cx) + S(radius) * std::cos(angle), S(cy) + S(radius) * std::sin(angle)});
    }
    raster_.FillPolygon(corners, colour);
}

void IconPainter::Cash() {
    // A small stack of banknotes.
    for (int note = 2; note >= 0; --note) {
        // The notes are painted from the back: their tops are at 26, 20 and 14, so the highest one
        // comes last and covers most of the others.
        const float y = 14 + 6 * static_cast<float>(note);
        raster_.FillRoundedRect(S(5), S(y) + S(1), S(59), S(y + 28) + S(1), S(4), kOutline);
        raster_.FillRoundedRect(S(4), S(y), S(58), S(y + 28), S(4), Rgba::Bytes(118, 196, 104), Rgba::Bytes(52, 128, 62));
        raster_.StrokeRoundedRect(S(7), S(y + 3), S(55), S(y + 25), S(3), S(1.5f), Rgba::Bytes(200, 240, 190, 0.8f));
    }
    // The seal is centred on the front note, which spans 4 to 58 across and 14 to 42 down.
    raster_.FillCircle(S(31), S(28), S(9), Rgba::Bytes(40, 110, 52));
    raster_.FillRing(S(31), S(28), S(7), S(9), Rgba::Bytes(200, 240, 190));
    raster_.FillRect(S(29.5f), S(22), S(32.5f), S(34), Rgba::Bytes(200, 240, 190));
}

void IconPainter::Medal(const Rgba& ribbon) {
    // The two ribbons start apart at the top and end on the same stretch, 26 to 38. The second is
    // darker and lies over the first, and the disc painted next hides their lower ends.
    raster_.FillPolygon({{S(18), S(2)}, {S(30), S(2)}, {S(38), S(30)}, {S(26), S(30)}}, ribbon);
    raster_.FillPolygon({{S(34), S(2)}, {S(46), S(2)}, {S(38), S(30)}, {S(26), S(30)}}, ribbon.Shade(0.7f));
    raster_.FillCircle(S(32), S(41), S(19), kOutline);
    raster_.FillRoundedRect(S(14), S(23), S(50), S(59), S(18), kGoldLight, kGoldDark);
    raster_.FillRing(S(32), S(41), S(13), S(15), kGoldDark.Shade(0.8f));
    StarShape(32, 41.5f, 10, 4.2f, kGoldLight.Shade(1.05f));
}

void IconPainter::Star() {
    // The three stars shrink and rise by one unit each, so the dark edge is thicker underneath
    // than on top.
    StarShape(32, 34, 30, 13, kOutline);
    StarShape(32, 33, 27, 11.5f, kGoldDark);
    StarShape(32, 32, 22, 9.5f, kGoldLight);
    raster_.FillGlow(S(26), S(24), S(12), kWhite.WithAlpha(0.6f));
}

void IconPainter::Grenade() {
    const Rgba body = Rgba::Bytes(96, 112, 64);
    raster_.FillCircle(S(31), S(39), S(20), kOutline);
    raster_.FillRoundedRect(S(12), S(20), S(50), S(58), S(18), body.Shade(1.2f), body.Shade(0.7f));
    for (float y : {30.0f, 39.0f, 48.0f}) raster_.FillRect(S(14), S(y), S(48), S(y + 1.5f), body.Shade(0.5f));
    for (float x : {22.0f, 31.0f, 40.0f}) raster_.FillRect(S(x), S(22), S(x + 1.5f), S(56), body.Shade(0.5f));
    raster_.FillGlow(S(22), S(30), S(12), kWhite.WithAlpha(0.35f));
    // The neck, lever and pin follow the body so that they lie over its upper edge and its
    // grooves.
    raster_.FillRoundedRect(S(24), S(12), S(38), S(22), S(2), Rgba::Bytes(150, 150, 156), Rgba::Bytes(90, 90, 96));
    raster_.StrokeLine({S(36), S(14)}, {S(52), S(30)}, S(4), Rgba::Bytes(120, 120, 128));  // lever
    raster_.FillRing(S(20), S(12), S(4), S(6), Rgba::Bytes(210, 190, 90));                 // pin
}

void IconPainter::Health() {
    // The handle reaches down to 20 and the case starts at 14, so painting the case second hides
    // the handle's lower side.
    raster_.StrokeRoundedRect(S(22), S(6), S(42), S(20), S(4), S(3.5f), Rgba::Bytes(60, 60, 66));  // handle
    raster_.FillRoundedRect(S(5), S(15), S(59), S(59), S(8), kOutline);
    raster_.FillRoundedRect(S(4), S(14), S(58), S(57), S(8), Rgba::Bytes(236, 80, 72), Rgba::Bytes(164, 32, 36));
    raster_.FillRoundedRect(S(25), S(21), S(37), S(51), S(2), kWhite);
    raster_.FillRoundedRect(S(16), S(30), S(46), S(42), S(2), kWhite);
}

void IconPainter::Lock() {
    // The shackle is a whole ring down to 40. The body, painted later from 26 down, covers the
    // lower part and leaves an arch.
    raster_.FillRing(S(32), S(24), S(10), S(16), kOutline);
    raster_.FillRing(S(32), S(24), S(11), S(15), Rgba::Bytes(176, 180, 188));
    raster_.FillRoundedRect(S(11), S(27), S(53), S(61), S(6), kOutline);
    raster_.FillRoundedRect(S(12), S(26), S(52), S(59), S(6), kGoldLight, kGoldDark);
    raster_.FillCircle(S(32), S(39), S(5), Rgba::Bytes(60, 40, 20));
    // The slot starts at 40, inside the round hole that ends at 44, so the two join without a
    // seam.
    raster_.FillPolygon({{S(29.5f), S(40)}, {S(34.5f), S(40)}, {S(36), S(51)}, {S(28), S(51)}}, Rgba::Bytes(60, 40, 20));
}

void IconPainter::PlayMark(const Rgba& face, const Rgba& arrow) {
    raster_.FillCircle(S(32), S(33), S(23), kOutline);
    raster_.FillRoundedRect(S(10), S(10), S(54), S(54), S(22), face.Shade(1.2f), face.Shade(0.75f));
    raster_.FillRing(S(32), S(32), S(19.5f), S(22), face.Shade(1.4f));
    // The triangle spans 26 to 45 but its centre of mass is at about 32.3, which makes it look
    // centred on the disc.
    raster_.FillPolygon({{S(26), S(20)}, {S(45), S(32)}, {S(26), S(44)}}, arrow);
}

void IconPainter::Open() { PlayMark(Rgba::Bytes(70, 78, 90), Rgba::Bytes(210, 212, 216)); }

void IconPainter::Selected() {
    // The glow must come first, or it would tint the disc. It reaches 32 units out and the disc's
    // outline 23, so a halo stays visible.
    raster_.FillGlow(S(32), S(32), S(32), Rgba::Bytes(255, 170, 80, 0.7f));
    PlayMark(Rgba::Bytes(232, 132, 44), kWhite);
}

void IconPainter::Badge() {
    // The red disc on top has a radius of 24, which leaves a white rim 4 units wide.
    raster_.FillCircle(S(32), S(32), S(28), kWhite);
    raster_.FillRoundedRect(S(8), S(8), S(56), S(56), S(24), Rgba::Bytes(250, 90, 70), Rgba::Bytes(190, 30, 30));
    raster_.FillGlow(S(24), S(22), S(14), kWhite.WithAlpha(0.45f));
}

}  // namespace ashfront::artgen
