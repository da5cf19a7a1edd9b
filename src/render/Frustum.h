#pragma once

#include <array>

#include "platform/math/Vector3.h"
#include "render/Matrix4.h"

namespace ashfront {

// What a camera (or the sun's view) can see: the six planes of a view-projection's clip volume,
// in the space the matrix takes points from. A model whose bounding sphere lies wholly outside
// one of them is not drawn.
class Frustum {
public:
    explicit Frustum(const Matrix4& viewProjection);

    // False only when the sphere is certainly out of view; one that straddles a plane is seen.
    bool Sees(Vector3 center, float radius) const;

private:
    struct Plane {
        Vector3 normal;  // of unit length, pointing into the volume
        float offset;
    };
    std::array<Plane, 6> planes_;
};

}  // namespace ashfront
