/*
 * Checks quaternions against Euler angles, interpolation and look directions. Angles are turned
 * into a rotation and read back, and rotations are either compared with each other up to sign or
 * applied to the unit axes to see where those land. The angles or vector under test are printed
 * with most failures.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Quaternion.h"

namespace ashfront {
namespace {

// Two quaternions are the same rotation when they agree up to sign.
void ExpectSameRotation(Quaternion a, Quaternion b, const std::string& context) {
    // For unit quaternions the dot product is the cosine of half the angle between the two
    // rotations, so 1 and -1 both mean no difference.
    EXPECT_NEAR(std::fabs(a.Dot(b)), 1.0f, 2e-6f) << context;
}

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& context) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << context;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << context;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << context;
}

std::string Text(Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Measures the shorter way round the circle: 359 and 1 differ by 358, so the result is 360 - 358 =
// 2.
float WrappedDifference(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

TEST(QuaternionTest, EulerAnglesGiveBackTheAnglesARotationWasMadeOf) {
    // Angles come back in [0, 360), so -30 returns as 330 and 400 as 40. The pitches stay short of
    // 90 degrees either way, where yaw and roll can still be told apart.
    const Vector3 angles[] = {{0, 0, 0},     {30, 0, 0},   {0, 45, 0},      {0, 0, 60},    {10, 20, 30},
                              {-30, 400, 10}, {80, 170, -95}, {-75, -120, 200}, {89.5f, 30, 20}, {-89.5f, 200, 45}};
    for (const Vector3 v : angles) {
        const Vector3 back = Quaternion::Euler(v).EulerAngles();
        for (float component : {back.x, back.y, back.z}) {
            EXPECT_GE(component, 0.0f) << Text(v);
            EXPECT_LT(component, 360.0f) << Text(v);
        }
        EXPECT_LT(WrappedDifference(back.x, v.x), 2e-3f) << Text(v) << " -> " << Text(back);
        EXPECT_LT(WrappedDifference(back.y, v.y), 2e-3f) << Text(v) << " -> " << Text(back);
        EXPECT_LT(WrappedDifference(back.z, v.z), 2e-3f) << Text(v) << " -> " << Text(back);
    }
}

TEST(QuaternionTest, EulerAnglesAtGimbalLockStillRebuildTheSameRotation) {
    // At these pitches yaw and roll turn about the same axis, so many pairs of them name one
    // rotation. Only the rebuilt rotation can be compared, not the angles.
    for (const Vector3 v : {Vector3{90, 30, 20}, Vector3{-90, 200, 45}, Vector3{90, 0, 0}}) {
        const Quaternion q = Quaternion::Euler(v);
        ExpectSameRotation(Quaternion::Euler(q.EulerAngles()), q, Text(v));
    }
}

TEST(QuaternionTest, EulerTurnsZThenXThenY) {
    const Quaternion q = Quaternion::Euler({90, 90, 0});
    // The pitch comes first: forward tips down to -y, where the yaw leaves it, and up tips to
    // forward, which the yaw then turns to the right.
    ExpectNear(q * Vector3::Forward(), {0, -1, 0}, 1e-6f, "forward");
    ExpectNear(q * Vector3::Up(), {1, 0, 0}, 1e-6f, "up");
    ExpectNear(Quaternion::Euler({0, 0, 90}) * Vector3::Right(), {0, 1, 0}, 1e-6f, "roll");
}

TEST(QuaternionTest, SlerpTakesTheShortestArcAndClampsItsParameter) {
    // The short way from 10 to 350 degrees is 20 degrees through 0, so halfway is 0 and a quarter
    // of the way is 10 - 5 = 5.
    const Quaternion a = Quaternion::Euler({0, 10, 0});
    const Quaternion b = Quaternion::Euler({0, 350, 0});
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Identity(), "through 0, not 180");
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler({0, 5, 0}), "a quarter");
    ExpectSameRotation(Quaternion::Slerp(a, b, -1.0f), a, "t below 0");
    ExpectSameRotation(Quaternion::Slerp(a, b, 3.0f), b, "t above 1");

    // The same rotation given with the opposite sign still takes no detour.
    const Quaternion negated{-b.x, -b.y, -b.z, -b.w};
    ExpectSameRotation(Quaternion::Slerp(a, negated, 0.5f), Quaternion::Identity(), "negated end");
    ExpectSameRotation(Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler({0, 90, 0}), 0.5f),
                       Quaternion::Euler({0, 45, 0}), "quarter turn halved");
}

TEST(QuaternionTest, LookRotationPointsForwardAlongTheDirectionAndKeepsUpUp) {
    // Some directions are not of unit length, such as {-3, 0, 4} with length 5, hence the
    // comparison with the normalized one.
    const Vector3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-3, 0, 4}, {1, 1, 1}, {0, -2, 0.5f}};
    for (const Vector3 direction : directions) {
        const Quaternion q = Quaternion::LookRotation(direction);
        ExpectNear(q * Vector3::Forward(), direction.Normalized(), 1e-5f, Text(direction));
        const Vector3 up = q * Vector3::Up();
        EXPECT_GT(up.y, 0.0f) << Text(direction);
        EXPECT_NEAR((q * Vector3::Right()).y, 0.0f, 1e-5f) << Text(direction) << ": no roll";
    }
    ExpectSameRotation(Quaternion::LookRotation({1, 0, 0}), Quaternion::Euler({0, 90, 0}), "east");
    // Straight up has no horizontal heading; it still looks where it was asked to.
    ExpectNear(Quaternion::LookRotation({0, 5, 0}) * Vector3::Forward(), {0, 1, 0}, 1e-6f, "straight up");
    ExpectSameRotation(Quaternion::LookRotation({0, 0, 0}), Quaternion::Identity(), "no direction");
}

}  // namespace
}  // namespace ashfront
