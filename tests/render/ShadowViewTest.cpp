#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "render/ShadowView.h"

namespace ashfront {
namespace {

constexpr int kMapSize = 2048;

Vector3 Apply(const Matrix4& m, Vector3 p) {
    const auto row = [&](int r) { return m.at(r, 0) * p.x + m.at(r, 1) * p.y + m.at(r, 2) * p.z + m.at(r, 3); };
    return {row(0), row(1), row(2)};
}

// A walled arena of the size the levels have, with cover up to seven metres.
const Aabb kArena{{-25.0f, 0.0f, -33.0f}, {25.0f, 7.0f, 33.0f}};

struct Sun {
    const char* name;
    Vector3 towards;
};

void PrintTo(const Sun& sun, std::ostream* out) { *out << sun.name; }

class ShadowViewSunTest : public ::testing::TestWithParam<Sun> {};

TEST_P(ShadowViewSunTest, CoversEveryCasterWithDepthGrowingAwayFromTheSun) {
    const Vector3 towardsSun = GetParam().towards;
    const ShadowView view(towardsSun, kArena, {3.0f, 1.7f, -20.0f}, kMapSize);
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p{corner & 1 ? kArena.max.x : kArena.min.x, corner & 2 ? kArena.max.y : kArena.min.y,
                        corner & 4 ? kArena.max.z : kArena.min.z};
        const Vector3 at = Apply(view.lookup(), p);
        for (const float c : {at.x, at.y, at.z}) {
            EXPECT_GT(c, 0.0f) << "corner " << corner;
            EXPECT_LT(c, 1.0f) << "corner " << corner;
        }
    }
    // Up the sunbeam a point lies nearer the sun, so it is what the map keeps.
    const Vector3 ground{4.0f, 0.0f, 2.0f};
    EXPECT_LT(Apply(view.lookup(), ground + towardsSun.Normalized() * 3.0f).z, Apply(view.lookup(), ground).z);
    // The same point, the same place in the map, however high up the beam: the map looks along it.
    const Vector3 low = Apply(view.lookup(), ground), high = Apply(view.lookup(), ground + towardsSun.Normalized() * 3.0f);
    EXPECT_NEAR(low.x, high.x, 1e-5f);
    EXPECT_NEAR(low.y, high.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Suns, ShadowViewSunTest,
                         ::testing::Values(Sun{"TheLevels", {0.38f, 0.77f, -0.51f}},  // 50 degrees up
                                           Sun{"Overhead", {0.0f, 1.0f, 0.0f}},
                                           Sun{"LowInTheWest", {-0.9f, 0.2f, 0.3f}}),
                         [](const ::testing::TestParamInfo<Sun>& info) { return std::string(info.param.name); });

// A level narrower than the view is covered whole: the view never moves as the player walks
// and turns, so no shadow edge can crawl.
TEST(ShadowViewTest, AnArenaThatFitsKeepsOneViewWhereverThePlayerIs) {
    const Vector3 sun{0.38f, 0.77f, -0.51f};
    const ShadowView here(sun, kArena, {0.0f, 1.7f, 0.0f}, kMapSize);
    const ShadowView there(sun, kArena, {14.3f, 1.7f, -27.9f}, kMapSize);
    EXPECT_EQ(here.lookup().m, there.lookup().m);
    EXPECT_LE(here.texelMetres(), ShadowView::kMostSpan / kMapSize);
}

// A wider one is covered around the focus, the view moving only in whole texels: a point of the
// level keeps its place within its texel as the focus slides by fractions of one.
TEST(ShadowViewTest, AWideLevelMovesTheViewInWholeTexels) {
    const Vector3 sun{0.38f, 0.77f, -0.51f};
    const Aabb wide{{-150.0f, 0.0f, -150.0f}, {150.0f, 6.0f, 150.0f}};
    const Vector3 point{7.31f, 0.0f, -3.77f};
    const ShadowView first(sun, wide, {0.0f, 1.7f, 0.0f}, kMapSize);
    ASSERT_FLOAT_EQ(first.texelMetres(), ShadowView::kMostSpan / kMapSize);
    const Vector3 start = Apply(first.lookup(), point) * static_cast<float>(kMapSize);
    bool moved = false;
    for (float step = 0.013f; step < 3.0f; step += 0.113f) {
        const ShadowView view(sun, wide, {step, 1.7f, step * 0.7f}, kMapSize);
        const Vector3 at = Apply(view.lookup(), point) * static_cast<float>(kMapSize);
        const float shiftX = at.x - start.x, shiftY = at.y - start.y;
        EXPECT_NEAR(shiftX, std::round(shiftX), 2e-2f) << "focus moved by " << step;
        EXPECT_NEAR(shiftY, std::round(shiftY), 2e-2f) << "focus moved by " << step;
        moved = moved || std::fabs(shiftX) > 0.5f;
    }
    EXPECT_TRUE(moved) << "the view follows the focus";
}

}  // namespace
}  // namespace ashfront
