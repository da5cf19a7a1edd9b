#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "render/FieldOfView.h"

namespace ashfront {
namespace {

float HorizontalOf(float verticalDegrees, float aspect) {
    constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
    return 2.0f * std::atan(std::tan(verticalDegrees * 0.5f * kRadians) * aspect) / kRadians;
}

TEST(FieldOfViewTest, AnUprightScreenKeepsTheViewAcrossOfALandscapeOne) {
    // Sideways the authored figure stands, whatever the width.
    EXPECT_FLOAT_EQ(FieldOfView::VerticalFor(65.0f, 16.0f / 9.0f), 65.0f);
    EXPECT_FLOAT_EQ(FieldOfView::VerticalFor(65.0f, 2532.0f / 1170.0f), 65.0f);
    // Upright at 9:16, a zoomed rifle shows as much across as it does on a 16:9 screen.
    const float zoomed = FieldOfView::VerticalFor(25.0f, 9.0f / 16.0f);
    EXPECT_NEAR(HorizontalOf(zoomed, 9.0f / 16.0f), HorizontalOf(25.0f, 16.0f / 9.0f), 0.01f);
    // The everyday view on a tall phone would need more than the picture bears: it stops at the
    // widest vertical view, still far wider across than the authored figure alone gave.
    const float phone = 1170.0f / 2532.0f;
    const float upright = FieldOfView::VerticalFor(65.0f, phone);
    EXPECT_FLOAT_EQ(upright, FieldOfView::kWidestVertical);
    EXPECT_GT(HorizontalOf(upright, phone), 2.0f * HorizontalOf(65.0f, phone));
}

}  // namespace
}  // namespace ashfront
