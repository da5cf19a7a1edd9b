/*
 * Builds the renderer's transforms, each starting from the identity that a default Matrix4 holds
 * and overwriting just the cells that differ. Points are column vectors, so in a product the
 * right-hand matrix applies first: a projection goes left of a view, and a view left of a
 * placement.
 */
#include "render/Matrix4.h"

#include <cmath>
#include <numbers>

namespace ashfront {

// Copies the three affine rows; the bottom row stays 0, 0, 0, 1 from the identity.
Matrix4 Matrix4::From(const Affine& placement) {
    Matrix4 m;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) m.at(row, column) = placement.at(row, column);
    return m;
}

Matrix4 Matrix4::Translation(Vector3 offset) {
    Matrix4 result;
    result.at(0, 3) = offset.x;
    result.at(1, 3) = offset.y;
    result.at(2, 3) = offset.z;
    return result;
}

Matrix4 Matrix4::Scaling(Vector3 scale) {
    Matrix4 result;
    result.at(0, 0) = scale.x;
    result.at(1, 1) = scale.y;
    result.at(2, 2) = scale.z;
    return result;
}

Matrix4 Matrix4::Rotation(const Quaternion& rotation) {
    Matrix4 result;
    // A rotation's columns are the places where the three axes land.
    const Vector3 axes[3] = {rotation * Vector3::Right(), rotation * Vector3::Up(), rotation * Vector3::Forward()};
    for (int column = 0; column < 3; ++column) {
        result.at(0, column) = axes[column].x;
        result.at(1, column) = axes[column].y;
        result.at(2, column) = axes[column].z;
    }
    return result;
}

Matrix4 Matrix4::Placement(Vector3 position, const Quaternion& rotation, Vector3 scale) {
    Matrix4 result = Rotation(rotation);
    const float factors[3] = {scale.x, scale.y, scale.z};
    // Scaling whole columns equals rotation times scale, so the scale acts along the model's own
    // axes before it turns.
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) result.at(row, column) *= factors[column];
    result.at(0, 3) = position.x;
    result.at(1, 3) = position.y;
    result.at(2, 3) = position.z;
    return result;
}

Matrix4 Matrix4::Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane) {
    // Dividing by 360 halves the angle while turning it into radians: 90 degrees gives tan 45 = 1,
    // a focal of 1.
    const float focal = 1.0f / std::tan(fieldOfViewDegrees * std::numbers::pi_v<float> / 360.0f);
    Matrix4 result;
    result.at(0, 0) = focal / aspect;
    result.at(1, 1) = focal;
    // With near 1 and far 3 these two cells are -2 and -3: z = -1 gives -1 over w = 1, and z = -3
    // gives 3 over w = 3, so depth runs from -1 to 1. Equal planes would divide by zero.
    result.at(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    result.at(2, 3) = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
    // Puts -z into w, so the later divide shrinks what is far; the identity's 1 in the corner must
    // go.
    result.at(3, 2) = -1.0f;
    result.at(3, 3) = 0.0f;
    return result;
}

Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top) {
    Matrix4 result;
    result.at(0, 0) = 2.0f / (right - left);
    result.at(1, 1) = 2.0f / (top - bottom);
    result.at(2, 2) = -1.0f;
    // For left 0 and right 800, x = 0 lands on -1 and x = 800 on 2 - 1 = 1.
    result.at(0, 3) = -(right + left) / (right - left);
    result.at(1, 3) = -(top + bottom) / (top - bottom);
    return result;
}

Matrix4 Matrix4::DepthSlice(float nearest, float farthest) {
    // z' = z * half + middle, written in clip space where z and w have not been divided yet.
    Matrix4 result;
    // Slicing to -1..0 gives half 0.5 and middle -0.5, so -1 stays -1 and 1 becomes 0.
    result.at(2, 2) = (farthest - nearest) * 0.5f;
    result.at(2, 3) = (farthest + nearest) * 0.5f;
    return result;
}

Matrix4 Matrix4::View(Vector3 eye, const Quaternion& rotation) {
    const Vector3 right = rotation * Vector3::Right();
    const Vector3 up = rotation * Vector3::Up();
    const Vector3 back = -(rotation * Vector3::Forward());
    const Vector3 rows[3] = {right, up, back};
    Matrix4 result;
    for (int row = 0; row < 3; ++row) {
        result.at(row, 0) = rows[row].x;
        result.at(row, 1) = rows[row].y;
        result.at(row, 2) = rows[row].z;
        // The rows undo the rotation, so the eye must be turned by them too. Unrotated at z = 5,
        // the offset is 5, and a point at z = 7 comes to -7 + 5 = -2, two ahead.
        result.at(row, 3) = -rows[row].Dot(eye);
    }
    return result;
}

Matrix4 Matrix4::operator*(const Matrix4& other) const {
    Matrix4 result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * other.at(k, column);
            result.at(row, column) = sum;
        }
    return result;
}

}  // namespace ashfront
