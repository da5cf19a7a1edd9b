#include <gtest/gtest.h>

#include <utility>

#include "platform/ui/Canvas.h"

namespace ashfront {
namespace {

TEST(CanvasTest, ScaleMatchesTheScreenAsItsModeSays) {
    struct Case {
        Canvas::ScreenMatchMode mode;
        float match;
        Vector2 screen;
        float scale;
    };
    using Mode = Canvas::ScreenMatchMode;
    const Case cases[] = {
        {Mode::MatchWidthOrHeight, 0.5f, {1280, 720}, 1.0f},
        // Halving one side and doubling the other cancel out, in log space.
        {Mode::MatchWidthOrHeight, 0.5f, {720, 1280}, 1.0f},
        {Mode::MatchWidthOrHeight, 0.0f, {720, 1280}, 0.5625f},
        {Mode::MatchWidthOrHeight, 1.0f, {2560, 1080}, 1.5f},
        // Expanding, the whole reference surface fits whichever way the screen is held.
        {Mode::Expand, 0.5f, {1280, 720}, 1.0f},
        {Mode::Expand, 0.5f, {720, 1280}, 0.5625f},
        {Mode::Expand, 0.5f, {2560, 1080}, 1.5f},
        {Mode::Expand, 0.5f, {2560, 1600}, 2.0f},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        canvas.screenMatchMode = c.mode;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_FLOAT_EQ(canvas.ScaleFor(c.screen), c.scale) << c.screen.x << " x " << c.screen.y << " match " << c.match;
    }
}

TEST(CanvasTest, APortraitReferenceScalesOnlyAScreenTallerThanWide) {
    Canvas canvas;
    canvas.screenMatchMode = Canvas::ScreenMatchMode::Expand;
    canvas.portraitReferenceResolution = {720, 1280};
    const std::pair<Vector2, float> cases[] = {
        {{720, 1280}, 1.0f}, {{1440, 2560}, 2.0f}, {{1280, 720}, 1.0f},
        // A square screen is not held upright: the landscape surface fits it.
        {{1000, 1000}, 0.78125f}};
    for (const auto& [screen, scale] : cases) {
        EXPECT_FLOAT_EQ(canvas.ScaleFor(screen), scale) << screen.x << " x " << screen.y;
        EXPECT_EQ(canvas.LaysOutPortrait(screen), screen.y > screen.x) << screen.x << " x " << screen.y;
    }
}

}  // namespace
}  // namespace ashfront
