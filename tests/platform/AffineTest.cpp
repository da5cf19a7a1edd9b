/*
 * Checks that a transform built from a move, a turn and a scale, or from sixteen floats, carries a
 * point where the separate parts would. Points are compared component by component within 1e-5.
 */
#include <gtest/gtest.h>

#include "platform/math/Affine.h"

namespace ashfront {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(AffineTest, PlacementAgreesWithTheRotationAndItsInverseUndoesIt) {
    const Quaternion turn = Quaternion::Euler({20.0f, 35.0f, -10.0f});
    const Affine placed = Affine::FromTrs({1.0f, -2.0f, 3.0f}, turn, {2.0f, 0.5f, 1.5f});
    // Scaled by {2, 0.5, 1.5} it becomes {0.6, 0.35, -1.65}, the vector the first check turns.
    const Vector3 point{0.3f, 0.7f, -1.1f};
    // Scale first, then the turn, then the move.
    ExpectNear(placed.TransformPoint(point), Vector3{1.0f, -2.0f, 3.0f} + turn * Vector3{0.6f, 0.35f, -1.65f});
    ExpectNear(placed.Inverse().TransformPoint(placed.TransformPoint(point)), point);
    ExpectNear((placed * placed.Inverse()).TransformPoint(point), point);
    // Column-major 4 × 4, as glTF writes a translation.
    const float sixteen[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1};
    ExpectNear(Affine::FromColumnMajor(sixteen).TransformPoint(point), point + Vector3{4, 5, 6});
}

}  // namespace
}  // namespace ashfront
