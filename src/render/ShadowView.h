#pragma once

#include "platform/math/Aabb.h"
#include "platform/math/Vector3.h"
#include "render/Matrix4.h"

namespace ashfront {

// How the sun sees the fight for its shadow map: an orthographic view along the sunlight over
// the level's casters, at most kMostSpan metres across, and where a point of the level falls in
// the map. A level narrower than that is covered whole and the view never moves; a wider one is
// covered around the focus, the view moving in whole texels of the map, so that a shadow's edge
// keeps its texels as the player walks and turns rather than crawling.
class ShadowView {
public:
    static constexpr float kMostSpan = 96.0f;
    // Beyond the casters' edges, so that the map's border texels stay empty and a lookup clamped
    // to them reads sunlight.
    static constexpr float kMarginMetres = 1.0f;

    // towardsSun need not be of unit length; mapSize: the map's texels a side.
    ShadowView(Vector3 towardsSun, const Aabb& casters, Vector3 focus, int mapSize);

    // The level's space to the caster pass's clip space.
    const Matrix4& viewProjection() const { return viewProjection_; }
    // The level's space to the map: x and y its texture coordinates, z the depth there, all 0..1.
    const Matrix4& lookup() const { return lookup_; }
    float texelMetres() const { return texelMetres_; }

private:
    Matrix4 viewProjection_;
    Matrix4 lookup_;
    float texelMetres_ = 0.0f;
};

}  // namespace ashfront
