#pragma once

#include <array>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace ashfront {

// A rotation, scale and shear with a translation: the top three rows of a 4 × 4 transform whose
// last row is 0 0 0 1. Stored row by row, so an array of them is an array of vec4 rows as a
// skinning shader takes it.
struct Affine {
    std::array<float, 12> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

    static Affine Identity() { return {}; }
    // Scale first, then the rotation, then the translation.
    static Affine FromTrs(Vector3 translation, const Quaternion& rotation, Vector3 scale);
    // The top three rows of a column-major 4 × 4 matrix, as glTF and OpenGL write them.
    static Affine FromColumnMajor(const float* sixteen);

    float at(int row, int column) const { return m[static_cast<std::size_t>(row * 4 + column)]; }
    float& at(int row, int column) { return m[static_cast<std::size_t>(row * 4 + column)]; }

    Affine operator*(const Affine& other) const;
    // The transform that undoes this one; identity for one that flattens space.
    Affine Inverse() const;
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const;
    Vector3 translation() const { return {m[3], m[7], m[11]}; }
};

}  // namespace ashfront
