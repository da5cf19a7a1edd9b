#pragma once

#include <initializer_list>

#include "Raster.h"

namespace ashfront::artgen {

enum class GunShape { Pistol, Revolver, MachinePistol, Carbine, Smg, Shotgun, AssaultRifle, Marksman, Sniper, MachineGun };

struct Gun {
    GunShape shape = GunShape::Carbine;
    Rgba furniture;        // stock, grip and handguard
    bool premium = false;  // bought with medals: a gold band on the receiver
};

// Paints a gun's side view, muzzle to the right, over a transparent background with a soft drop
// shadow. The shapes are laid out on a 256 x 128 grid and scaled to the raster.
class WeaponPainter {
public:
    explicit WeaponPainter(Raster& raster);

    void Paint(const Gun& gun);

private:
    struct Longarm {
        float stockStart, receiverStart, receiverEnd, handguardEnd, barrelEnd;
        enum class Magazine { None, Straight, Curved, Box } magazine;
        enum class Optic { Irons, RedDot, Scope, LongScope } optic;
        bool skeletonStock = false;
        bool pump = false;
        bool bipod = false;
    };

    void Draw(const Gun& gun);
    void DrawLongarm(const Longarm& arm, const Gun& gun);
    void DrawPistol(const Gun& gun);
    void DrawRevolver(const Gun& gun);

    Rgba Tint(const Rgba& colour) const;
    void Box(float x0, float y0, float x1, float y1, const Rgba& colour, float radius = 2.0f);
    void Shape(std::initializer_list<Point> corners, const Rgba& colour);
    void Stroke(float x0, float y0, float x1, float y1, float width, const Rgba& colour);
    void Dot(float x, float y, float radius, const Rgba& colour);
    void Shine(float x0, float x1, float y);  // the light catching a top edge

    Raster& raster_;
    float scale_;
    bool shadow_ = false;
    Point offset_{};
};

}  // namespace ashfront::artgen
