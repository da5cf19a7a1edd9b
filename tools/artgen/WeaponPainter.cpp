/*
 * Builds each gun from simple shapes given in grid units, which a small set of helpers shifts,
 * scales and tints before passing them to the raster. Paint runs the same drawing twice, first as
 * a shadow and then in colour, switching the helpers through shadow_ and offset_. Draw picks the
 * pistol, the revolver or the shared long gun routine, the last fed by a row of measurements.
 * Parts are painted back to front, and many overlap on purpose so that a later part hides the
 * joint.
 */
#include "WeaponPainter.h"

#include <vector>

namespace ashfront::artgen {

namespace {

constexpr Rgba kMetal = Rgba::Bytes(58, 62, 70);
constexpr Rgba kDarkMetal = Rgba::Bytes(34, 36, 42);
constexpr Rgba kShine = Rgba::Bytes(150, 158, 170, 0.8f);
constexpr Rgba kGold = Rgba::Bytes(224, 178, 72);
constexpr Rgba kGlass = Rgba::Bytes(90, 170, 210);

}  // namespace

// The scale follows the width only: 512 pixels across doubles every grid unit, and the whole grid
// then needs a height of 256.
WeaponPainter::WeaponPainter(Raster& raster)
    : raster_(raster), scale_(static_cast<float>(raster.width()) / 256.0f) {}

// The complete shadow must be finished before any coloured part is drawn, or the shadow of one
// part would fall on another. Both fields have to be reset before the second pass, since every
// helper reads them. A corner at (10, 20) lands at (13, 24) in the shadow pass, before scaling.
void WeaponPainter::Paint(const Gun& gun) {
    shadow_ = true;
    offset_ = {3.0f, 4.0f};
    Draw(gun);
    shadow_ = false;
    offset_ = {};
    Draw(gun);
}

// In the shadow pass the hue is dropped and 30 % of the alpha kept. Overlapping parts add up: two
// opaque ones give 1 - 0.7 * 0.7 = 0.51.
Rgba WeaponPainter::Tint(const Rgba& colour) const { return shadow_ ? Rgba{0, 0, 0, 0.3f * colour.a} : colour; }

// Shading is applied before the tint, so the light-to-dark gradient shows in the colour pass and
// vanishes in the shadow, where only alpha counts.
void WeaponPainter::Box(float x0, float y0, float x1, float y1, const Rgba& colour, float radius) {
    const float s = scale_;
    raster_.FillRoundedRect((x0 + offset_.x) * s, (y0 + offset_.y) * s, (x1 + offset_.x) * s, (y1 + offset_.y) * s,
                            radius * s, Tint(colour.Shade(1.15f)), Tint(colour.Shade(0.85f)));
}

void WeaponPainter::Shape(std::initializer_list<Point> corners, const Rgba& colour) {
    std::vector<Point> pixels;
    for (const Point& corner : corners) pixels.push_back({(corner.x + offset_.x) * scale_, (corner.y + offset_.y) * scale_});
    raster_.FillPolygon(pixels, Tint(colour));
}

void WeaponPainter::Stroke(float x0, float y0, float x1, float y1, float width, const Rgba& colour) {
    raster_.StrokeLine({(x0 + offset_.x) * scale_, (y0 + offset_.y) * scale_},
                       {(x1 + offset_.x) * scale_, (y1 + offset_.y) * scale_}, width * scale_, Tint(colour));
}

void WeaponPainter::Dot(float x, float y, float radius, const Rgba& colour) {
    raster_.FillCircle((x + offset_.x) * scale_, (y + offset_.y) * scale_, radius * scale_, Tint(colour));
}

// Skipped in the shadow pass, where the tint would turn the highlight into an extra dark line. The
// line is pulled in by 2 units at each end to stay clear of the rounded corners of a box.
void WeaponPainter::Shine(float x0, float x1, float y) {
    if (!shadow_) Stroke(x0 + 2, y + 1, x1 - 2, y + 1, 1.2f, kShine);
}

void WeaponPainter::Draw(const Gun& gun) {
    using M = Longarm::Magazine;
    using O = Longarm::Optic;
    // The rows fill Longarm by position: five x coordinates from butt to muzzle, the magazine, the
    // optic, then skeletonStock, pump and bipod. Reordering those fields would silently change the
    // guns. There is no default case, so a new shape paints nothing until it gets a row here.
    switch (gun.shape) {
        case GunShape::Pistol:
        case GunShape::MachinePistol: return DrawPistol(gun);
        case GunShape::Revolver: return DrawRevolver(gun);
        case GunShape::Carbine: return DrawLongarm({18, 70, 138, 188, 226, M::Curved, O::RedDot}, gun);
        case GunShape::Smg: return DrawLongarm({40, 78, 140, 170, 196, M::Straight, O::Irons, true}, gun);
        case GunShape::Shotgun: return DrawLongarm({12, 68, 124, 200, 242, M::None, O::Irons, false, true}, gun);
        case GunShape::AssaultRifle: return DrawLongarm({12, 66, 142, 200, 238, M::Curved, O::RedDot}, gun);
        case GunShape::Marksman: return DrawLongarm({8, 64, 140, 198, 244, M::Straight, O::Scope, true}, gun);
        case GunShape::Sniper: return DrawLongarm({4, 60, 130, 190, 252, M::Box, O::LongScope, false, false, true}, gun);
        case GunShape::MachineGun: return DrawLongarm({8, 62, 150, 206, 246, M::Box, O::Irons, false, false, true}, gun);
    }
}

void WeaponPainter::DrawLongarm(const Longarm& arm, const Gun& gun) {
    constexpr float top = 48, bottom = 64, middle = 55;
    // The legs go first so that the handguard, painted later, covers their upper ends.
    if (arm.bipod) {
        Stroke(arm.handguardEnd - 8, bottom - 2, arm.handguardEnd - 20, 100, 3, kDarkMetal);
        Stroke(arm.handguardEnd - 8, bottom - 2, arm.handguardEnd + 4, 100, 3, kDarkMetal);
    }
    // Stock: a solid butt, or an open frame for the compact guns.
    const float s0 = arm.stockStart, s1 = arm.receiverStart + 4;
    // Both kinds of stock run to s1, which lies 4 units inside the receiver; the receiver is
    // painted over that overlap, so no gap shows at the joint.
    if (arm.skeletonStock) {
        Stroke(s0, top + 4, s1, top + 4, 4, kDarkMetal);
        Stroke(s0, bottom + 10, s1, bottom, 4, kDarkMetal);
        Box(s0 - 2, top, s0 + 5, bottom + 14, gun.furniture, 2);
    } else {
        Shape({{s0, top - 2}, {s1, top + 2}, {s1, bottom}, {s0 + 22, bottom + 10}, {s0, bottom + 14}}, gun.furniture);
        Box(s0 - 3, top - 3, s0 + 4, bottom + 15, kDarkMetal, 2);
    }
    // Grip and trigger guard.
    const float g = arm.receiverStart + 22;
    Shape({{g, bottom - 2}, {g + 15, bottom - 2}, {g + 9, bottom + 30}, {g - 5, bottom + 30}}, gun.furniture);
    Stroke(g + 16, bottom + 1, g + 18, bottom + 13, 2, kDarkMetal);
    Stroke(g + 18, bottom + 13, g + 34, bottom + 13, 2, kDarkMetal);
    // Magazine.
    const float m = arm.receiverStart + 46;
    // The trigger guard ends at receiverStart + 56, behind each of the three magazines painted
    // here, which hide its open end. The tops of the box-shaped ones start 2 units inside the
    // receiver and are covered by it in turn.
    switch (arm.magazine) {
        case Longarm::Magazine::Curved: Shape({{m, bottom}, {m + 16, bottom}, {m + 28, bottom + 30}, {m + 12, bottom + 34}}, kDarkMetal); break;
        case Longarm::Magazine::Straight: Box(m, bottom - 2, m + 13, bottom + 34, kDarkMetal); break;
        case Longarm::Magazine::Box: Box(m - 4, bottom - 2, m + 26, bottom + 22, kMetal, 3); break;
        case Longarm::Magazine::None: break;
    }
    // Receiver, handguard and barrel.
    Box(arm.receiverStart, top, arm.receiverEnd, bottom, kMetal);
    Shine(arm.receiverStart, arm.receiverEnd, top);
    // Must follow the receiver, which would otherwise cover the band. With a receiver from 66 to
    // 142 the gold runs from 74 to 134.
    if (gun.premium) Box(arm.receiverStart + 8, top + 6, arm.receiverEnd - 8, top + 9, kGold, 1);
    if (arm.pump) {
        Box(arm.receiverEnd, middle - 3, arm.barrelEnd, middle + 1, kDarkMetal, 1.5f);  // barrel over the tube
        Box(arm.receiverEnd, middle + 2, arm.handguardEnd + 28, middle + 8, kDarkMetal, 2);
        Box(arm.receiverEnd + 18, middle, arm.receiverEnd + 58, middle + 11, gun.furniture, 3);
        // With the receiver ending at 124, the sliding grip spans 142 to 182 and gets six grooves,
        // at 148 to 178.
        for (float x = arm.receiverEnd + 24; x < arm.receiverEnd + 56; x += 6) Stroke(x, middle + 2, x, middle + 9, 1, kDarkMetal);
    } else {
        Box(arm.receiverEnd - 2, top + 2, arm.handguardEnd, bottom - 2, gun.furniture);
        // Stopping 4 units short of the end keeps the last slot inside the handguard: from 142 to
        // 200 the slots start at 148, 156 and so on to 188, and the last one ends at 192.
        for (float x = arm.receiverEnd + 6; x < arm.handguardEnd - 4; x += 8) Box(x, top + 5, x + 4, bottom - 5, gun.furniture.Shade(0.7f), 1);
        Box(arm.handguardEnd - 1, middle - 2, arm.barrelEnd, middle + 2, kDarkMetal, 1);
        Box(arm.barrelEnd - 8, middle - 3.5f, arm.barrelEnd, middle + 3.5f, kDarkMetal, 1);  // muzzle
    }
    // A small post on the barrel near the muzzle, painted for every long gun whatever its optic.
    Shape({{arm.barrelEnd - 14, middle - 3}, {arm.barrelEnd - 10, middle - 10}, {arm.barrelEnd - 7, middle - 10}, {arm.barrelEnd - 6, middle - 3}}, kDarkMetal);
    // Sights.
    const float o = arm.receiverStart + 18;
    switch (arm.optic) {
        case Longarm::Optic::Irons: Shape({{o, top}, {o + 4, top - 8}, {o + 10, top - 8}, {o + 12, top}}, kDarkMetal); break;
        case Longarm::Optic::RedDot:
            Box(o, top - 14, o + 28, top, kDarkMetal, 3);
            Dot(o + 26, top - 7, 3.5f, kGlass);
            break;
        case Longarm::Optic::Scope:
        case Longarm::Optic::LongScope: {
            // Everything towards the front of the scope is measured from this length, so both
            // scopes share the code. With the receiver starting at 60, o is 78 and the long tube
            // ends at 162.
            const float length = arm.optic == Longarm::Optic::LongScope ? 84.0f : 60.0f;
            Box(o + 8, top - 6, o + 14, top, kDarkMetal, 1);
            Box(o + length - 16, top - 6, o + length - 10, top, kDarkMetal, 1);
            Box(o - 6, top - 18, o + 6, top - 4, kDarkMetal, 3);
            Box(o, top - 15, o + length, top - 7, kMetal, 3);
            Box(o + length - 4, top - 19, o + length + 10, top - 3, kDarkMetal, 3);
            Shine(o, o + length, top - 15);
            Dot(o + length + 9, top - 11, 4, kGlass);
            break;
        }
    }
}

void WeaponPainter::DrawPistol(const Gun& gun) {
    const bool automatic = gun.shape == GunShape::MachinePistol;
    // The automatic version has a slide 10 units shorter, but its compensator adds 22, so it
    // reaches 198 against 186. The front parts are placed from slideEnd and move with it.
    const float slideEnd = automatic ? 176.0f : 186.0f;
    // Grip, raked back, with the magazine showing below it.
    Shape({{78, 62}, {112, 62}, {104, 108}, {70, 108}}, gun.furniture);
    for (float y = 72; y < 104; y += 6) Stroke(78, y, 104, y, 1, gun.furniture.Shade(0.7f));
    if (automatic) Box(73, 104, 100, 124, kDarkMetal, 2);
    else Box(71, 106, 103, 111, kDarkMetal, 2);
    Stroke(112, 66, 114, 80, 2.5f, kDarkMetal);  // trigger guard
    Stroke(114, 80, 136, 80, 2.5f, kDarkMetal);
    Stroke(136, 80, 142, 66, 2.5f, kDarkMetal);
    // The frame covers the top of the grip and the upper ends of the trigger guard; the slide then
    // overlaps the frame by 2 units.
    Box(70, 56, slideEnd - 6, 68, kMetal);  // frame
    Box(64, 38, slideEnd, 58, kMetal, 3);   // slide
    Shine(64, slideEnd, 38);
    for (float x = 70; x < 94; x += 5) Stroke(x, 42, x, 54, 1.5f, kDarkMetal);  // serrations
    Box(56, 40, 66, 50, kDarkMetal, 2);  // hammer
    Box(slideEnd - 8, 33, slideEnd - 3, 38, kDarkMetal, 1);
    Box(72, 33, 80, 38, kDarkMetal, 1);
    if (automatic) {
        Box(slideEnd, 42, slideEnd + 22, 54, kDarkMetal, 2);  // compensator
        for (float x = slideEnd + 5; x < slideEnd + 20; x += 5) Dot(x, 44, 1.5f, Rgba::Bytes(12, 12, 14));
        Box(118, 60, 132, 64, gun.furniture.Shade(1.3f), 1);  // fire selector
    }
    if (gun.premium) Box(100, 46, slideEnd - 12, 49, kGold, 1);
}

void WeaponPainter::DrawRevolver(const Gun& gun) {
    Shape({{64, 60}, {98, 58}, {92, 110}, {54, 110}}, gun.furniture);  // grip
    for (float y = 70; y < 106; y += 6) Stroke(66, y, 92, y, 1, gun.furniture.Shade(0.7f));
    Stroke(104, 70, 108, 84, 2.5f, kDarkMetal);
    Stroke(108, 84, 126, 84, 2.5f, kDarkMetal);
    Stroke(126, 84, 130, 70, 2.5f, kDarkMetal);
    Box(64, 42, 150, 70, kMetal, 4);  // frame
    // Stands out 2 units above and below the frame, so it has to be painted after it.
    Box(104, 40, 146, 72, kDarkMetal, 6);  // cylinder
    for (float x = 110; x < 144; x += 8) Stroke(x, 44, x, 68, 2, kMetal);
    // Starts 2 units inside the frame, which ends at 150, to close the joint.
    Box(148, 42, 222, 56, kMetal, 3);  // barrel with its under-lug
    Box(150, 56, 206, 64, kMetal, 3);
    Shine(148, 222, 42);
    Shape({{212, 42}, {214, 34}, {220, 34}, {221, 42}}, kDarkMetal);
    Shape({{60, 44}, {50, 34}, {58, 32}, {72, 42}}, kDarkMetal);  // hammer
    if (gun.premium) Box(154, 47, 214, 50, kGold, 1);
}

}  // namespace ashfront::artgen
