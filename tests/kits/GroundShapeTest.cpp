#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KitScene.h"
#include "kits/shooter/LiveGrenades.h"
#include "kits/shooter/TargetSet.h"
#include "platform/kits/GroundShape.h"
#include "platform/kits/LevelGeometry.h"

namespace ashfront::kittest {
namespace {

// Ground rising along z, the same across x: a grid of points a metre apart from (-10, 0, -2),
// heights from a function of the row's z.
template <class Height>
void Shape(GroundShape& shape, int rows, Height height) {
    shape.origin = {-10.0f, 0.0f, -2.0f};
    shape.cellSize = 1.0f;
    shape.heights.clear();
    for (int row = 0; row < rows; ++row)
        shape.heights.emplace_back(21, height(static_cast<float>(row) - 2.0f));
}

// A slope of 0.4 m a metre up from z = 0, flat before it.
float Slope(float z) { return z > 0.0f ? 0.4f * z : 0.0f; }

TEST(GroundShapeTest, HeightIsBilinearBetweenItsPointsAndHoldsTheEdgeBeyondThem) {
    GroundShape shape;
    Shape(shape, 8, Slope);
    shape.origin.y = 0.5f;
    shape.heights[3][10] += 1.0f;  // a bump on the point at (0, 1)
    struct Case {
        float x, z, height;
    };
    const Case cases[] = {
        {3.0f, 2.0f, 0.5f + 0.8f},      // on a point
        {3.0f, 2.5f, 0.5f + 1.0f},      // between two rows
        {0.0f, 1.0f, 0.5f + 1.4f},      // the bump's top
        {0.5f, 1.0f, 0.5f + 0.9f},      // half way down its side
        {0.5f, 1.5f, 0.5f + 0.85f},     // between four points
        {-30.0f, -9.0f, 0.5f},          // beyond the first corner
        {30.0f, 40.0f, 0.5f + 0.4f * 5},  // beyond the last row: its height
    };
    for (const Case& c : cases) EXPECT_NEAR(shape.HeightAt(c.x, c.z), c.height, 1e-4f) << c.x << ", " << c.z;

    const Vector3 flat = shape.NormalAt(-5.0f, -1.5f);
    EXPECT_NEAR(flat.y, 1.0f, 1e-5f);
    const Vector3 up = shape.NormalAt(-5.0f, 3.5f);
    const Vector3 expected = Vector3{0.0f, 1.0f, -0.4f}.Normalized();
    EXPECT_NEAR(up.y, expected.y, 1e-4f);
    EXPECT_NEAR(up.z, expected.z, 1e-4f);
}

TEST(GroundShapeTest, ARayStrikesTheSlopeWhereItRisesToMeetIt) {
    GroundShape shape;
    Shape(shape, 12, Slope);
    float distance = 0.0f;
    // Level, 0.6 m up: the slope reaches it at z = 1.5.
    ASSERT_TRUE(shape.Raycast({2.0f, 0.6f, -1.0f}, Vector3::Forward(), 20.0f, distance));
    EXPECT_NEAR(distance, 2.5f, 2e-3f);
    // Falling at 45 degrees from 3 m up, meeting the slope where 3 - t/sqrt2 = 0.4 t/sqrt2.
    const Vector3 down = Vector3{0.0f, -1.0f, 1.0f}.Normalized();
    ASSERT_TRUE(shape.Raycast({0.0f, 3.0f, 0.0f}, down, 20.0f, distance));
    EXPECT_NEAR(distance, 3.0f / 1.4f * std::sqrt(2.0f), 5e-3f);
    // Short of it, away from it, or from under the ground: nothing.
    EXPECT_FALSE(shape.Raycast({2.0f, 0.6f, -1.0f}, Vector3::Forward(), 2.0f, distance));
    EXPECT_FALSE(shape.Raycast({2.0f, 0.6f, -1.0f}, -Vector3::Forward(), 20.0f, distance));
    EXPECT_FALSE(shape.Raycast({2.0f, -0.5f, 1.0f}, Vector3::Up(), 20.0f, distance));
}

// The range with a ridge across it: the ground rises gently from z = 0 to 1.2 m at z = 3, then
// climbs steeply (a metre a metre) to 3.2 m at z = 5, and stays there.
float Ridge(float z) {
    if (z <= 0.0f) return 0.0f;
    if (z <= 3.0f) return 0.4f * z;
    return z <= 5.0f ? 1.2f + (z - 3.0f) : 3.2f;
}

struct RidgeRange {
    KitScene range{"Range"};
    RidgeRange() {
        auto& shape = range.game().Get("GameController").AddComponent<GroundShape>();
        Shape(shape, 16, Ridge);
        range.game().Get("Enemy").SetActive(false);
        range.Run(KitScene::kFrame);
    }
};

TEST(GroundShapeTest, ThePlayerWalksUpTheGentleSlopeAndStopsAtTheSteepOne) {
    RidgeRange ridge;
    KitScene& range = ridge.range;
    Transform& feet = range.player().transform();
    range.input().SetMove({0.0f, 1.0f});
    range.Run(0.4f);  // 1.8 m up the slope
    EXPECT_NEAR(feet.position().z, 1.8f, 0.1f);
    EXPECT_NEAR(feet.position().y, 0.4f * feet.position().z, 1e-3f);  // feet on the ground

    range.Run(3.0f);
    EXPECT_NEAR(feet.position().z, 3.0f, 0.12f);  // held at the foot of the steep face
    EXPECT_NEAR(feet.position().y, 1.2f, 0.05f);

    // Across the face the walk slides along it, on the ground.
    range.input().SetMove({1.0f, 1.0f});
    range.Run(0.5f);
    EXPECT_GT(feet.position().x, 1.0f);
    EXPECT_LT(feet.position().z, 3.12f);
    EXPECT_NEAR(feet.position().y, Ridge(feet.position().z), 0.05f);

    // Back down the way it came, feet on the ground all the way.
    range.input().SetMove({0.0f, -1.0f});
    range.Run(1.0f);
    EXPECT_LT(feet.position().z, 0.0f);
    EXPECT_NEAR(feet.position().y, 0.0f, 1e-4f);
}

TEST(GroundShapeTest, TheRidgeHidesWhatIsBehindItFromBothSidesAndTheGroundStopsShots) {
    RidgeRange ridge;
    LevelGeometry geometry;
    geometry.Collect(ridge.range.game().host().objects());
    const Vector3 eye{0.0f, 1.6f, -1.0f};
    // Over the ridge's top to someone standing on it, or high behind it: seen.
    EXPECT_FALSE(geometry.Blocked(eye, {0.0f, 3.2f + 1.0f, 8.0f}));
    EXPECT_FALSE(geometry.Blocked(eye, {0.0f, 6.0f, 12.0f}));
    // A line that only grazes the slope at the feet it looks at still sees them.
    EXPECT_FALSE(geometry.Blocked(eye, {0.0f, 0.8f, 2.0f}));
    // Low behind the ridge from low before it: the ridge is in the way, looking either way.
    const Vector3 before{0.0f, 1.6f, -6.0f};
    const Vector3 behind{0.0f, 3.2f + 0.3f, 12.0f};
    EXPECT_TRUE(geometry.Blocked(before, behind));
    EXPECT_TRUE(geometry.Blocked(behind, before));

    // A shot along the ground strikes the face, with no box: the ground.
    RayHit hit;
    ASSERT_TRUE(geometry.Raycast({0.0f, 1.6f, 0.0f}, Vector3::Forward(), 50.0f, hit));
    EXPECT_EQ(hit.box, nullptr);
    EXPECT_NEAR(hit.distance, 3.4f, 2e-3f);
    EXPECT_LT(hit.normal.z, -0.5f);  // the face looks back down the range
    EXPECT_NEAR(geometry.GroundNormal(0.0f, 4.0f).z, hit.normal.z, 1e-4f);
}

// Grenades come to rest on the ground wherever it lies, and one thrown at the ridge's face
// bounces off it rather than through.
TEST(GroundShapeTest, GrenadesLandOnTheGroundAndBounceOffItsFace) {
    RidgeRange ridge;
    LevelGeometry geometry;
    geometry.Collect(ridge.range.game().host().objects());
    TargetSet targets;
    targets.Collect(ridge.range.game().host().objects());
    const std::string tag = "Player";
    const LiveGrenades::Surroundings world{geometry, targets, nullptr, tag};
    struct Case {
        Vector3 from, velocity;
    };
    const Case cases[] = {
        {{3.0f, 2.0f, -1.0f}, {}},                 // dropped on the flat
        {{3.0f, 3.0f, 1.5f}, {}},                  // on the gentle slope
        {{3.0f, 5.0f, 9.0f}, {}},                  // on the high ground
        {{3.0f, 1.6f, 0.0f}, {0.0f, 2.0f, 9.0f}},  // thrown at the face
    };
    constexpr float kGrenadeRadius = 0.05f;
    for (const Case& c : cases) {
        LiveGrenades grenades;
        ASSERT_TRUE(grenades.Throw({c.from, c.velocity, c.from, 2.5f, 0.0f, 1.0f}));
        for (int frame = 0; frame < 160 && grenades.liveCount() > 0; ++frame) grenades.Update(KitScene::kFrame, world);
        ASSERT_EQ(grenades.blastCount(), 1u);
        const Vector3 at = grenades.blast(0).at;
        SCOPED_TRACE(::testing::Message() << "came to rest at " << at.x << ", " << at.y << ", " << at.z);
        EXPECT_NEAR(at.y, Ridge(at.z) + kGrenadeRadius, 0.03f);
        if (c.velocity.z > 0.0f) {
            EXPECT_LT(at.z, 5.0f);  // never through the face
        }
    }
}

}  // namespace
}  // namespace ashfront::kittest
