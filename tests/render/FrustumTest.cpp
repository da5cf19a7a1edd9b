#include <gtest/gtest.h>

#include "render/Frustum.h"

namespace ashfront {
namespace {

// A camera at the origin looking along +z (the game's ahead), 60 degrees up and down, square,
// seeing from 0.1 m to 100 m.
Frustum Ahead() {
    return Frustum(Matrix4::Perspective(60.0f, 1.0f, 0.1f, 100.0f) * Matrix4::View(Vector3::Zero(), Quaternion::Identity()));
}

TEST(FrustumTest, SeesWhatIsInOrTouchesTheViewAndNothingWhollyOutside) {
    const Frustum frustum = Ahead();
    struct Case {
        Vector3 center;
        float radius;
        bool seen;
    } const cases[] = {
        {{0, 0, 10}, 0.5f, true},     // ahead
        {{0, 0, -10}, 0.5f, false},   // behind
        {{0, 0, -0.3f}, 0.5f, true},  // round the eye itself
        {{20, 0, 10}, 0.5f, false},   // far off to the side (the edge is at 5.8 m across)
        {{6.2f, 0, 10}, 0.5f, true},  // straddling the side
        {{0, 0, 100.4f}, 0.5f, true}, // straddling the far plane
        {{0, 0, 102}, 0.5f, false},   // beyond it
        {{0, 9, 10}, 1.0f, false},    // over the top
    };
    for (const Case& c : cases)
        EXPECT_EQ(frustum.Sees(c.center, c.radius), c.seen) << c.center.x << ", " << c.center.y << ", " << c.center.z;
}

}  // namespace
}  // namespace ashfront
