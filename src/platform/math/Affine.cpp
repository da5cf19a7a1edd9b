/*
 * Builds, composes, inverts and applies 3 × 4 transforms held row by row, with the translation at
 * indices 3, 7 and 11. The fourth row is not stored, so the product works in its effect by hand.
 * Inverse relies on TransformDirection to carry the translation through the inverted linear part.
 */
#include "platform/math/Affine.h"

namespace ashfront {

Affine Affine::FromTrs(Vector3 translation, const Quaternion& rotation, Vector3 scale) {
    const Quaternion& q = rotation;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Affine a;
    // Each scale factor multiplies a whole column, so scale acts before rotation; the rotation
    // terms hold only for a unit quaternion.
    a.m = {(1 - 2 * (yy + zz)) * scale.x, 2 * (xy - wz) * scale.y,       2 * (xz + wy) * scale.z,       translation.x,
           2 * (xy + wz) * scale.x,       (1 - 2 * (xx + zz)) * scale.y, 2 * (yz - wx) * scale.z,       translation.y,
           2 * (xz - wy) * scale.x,       2 * (yz + wx) * scale.y,       (1 - 2 * (xx + yy)) * scale.z, translation.z};
    return a;
}

Affine Affine::FromColumnMajor(const float* sixteen) {
    Affine a;
    // Elements 3, 7, 11 and 15, the bottom row, are not read.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) a.at(row, column) = sixteen[column * 4 + row];
    return a;
}

Affine Affine::operator*(const Affine& o) const {
    Affine r;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = at(row, 0) * o.at(0, column) + at(row, 1) * o.at(1, column) + at(row, 2) * o.at(2, column);
            // The unstored last row of o is 0 0 0 1, so only the translation column picks up this
            // transform's own translation.
            if (column == 3) sum += at(row, 3);
            r.at(row, column) = sum;
        }
    }
    return r;
}

Affine Affine::Inverse() const {
    const float a = m[0], b = m[1], c = m[2], d = m[4], e = m[5], f = m[6], g = m[8], h = m[9], i = m[10];
    const float co0 = e * i - f * h, co1 = f * g - d * i, co2 = d * h - e * g;
    const float determinant = a * co0 + b * co1 + c * co2;
    if (determinant == 0.0f) return Identity();
    const float s = 1.0f / determinant;
    Affine r;
    r.m = {co0 * s, (c * h - b * i) * s, (b * f - c * e) * s, 0,
           co1 * s, (a * i - c * g) * s, (c * d - a * f) * s, 0,
           co2 * s, (b * g - a * h) * s, (a * e - b * d) * s, 0};
    // With scale 2 and translation x = 4, back.x is 4 × 0.5 = 2, so the point 6 returns to 6 × 0.5
    // − 2 = 1.
    const Vector3 back = r.TransformDirection(translation());
    r.m[3] = -back.x;
    r.m[7] = -back.y;
    r.m[11] = -back.z;
    return r;
}

Vector3 Affine::TransformPoint(Vector3 p) const {
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
            m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
}

Vector3 Affine::TransformDirection(Vector3 d) const {
    return {m[0] * d.x + m[1] * d.y + m[2] * d.z, m[4] * d.x + m[5] * d.y + m[6] * d.z, m[8] * d.x + m[9] * d.y + m[10] * d.z};
}

}  // namespace ashfront
