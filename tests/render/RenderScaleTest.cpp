#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "render/RenderedGame.h"

namespace ashfront {
namespace {

using testing::RenderedGame;

struct Area {
    int x, y, width, height;
};

// How many pixels of the area differ between two pictures of the same size.
std::size_t Differing(const PngFile::Pixels& a, const PngFile::Pixels& b, Area area) {
    std::size_t differing = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(x)) * 4;
            for (std::size_t channel = 0; channel < 3; ++channel)
                if (a.rgba[at + channel] != b.rgba[at + channel]) {
                    ++differing;
                    break;
                }
        }
    return differing;
}

// Low quality draws the level at a lower render scale and spreads it over the screen; the HUD
// goes on at full resolution over it, pixel for pixel as at High.
TEST(RenderScaleTest, LowQualityDrawsTheLevelCoarserAndTheHudAsSharpAsHigh) {
    RenderedGame game;
    game.ToLevel(1);
    const PngFile::Pixels high = game.Shoot();
    game.host().prefs().SetInt("GraphicHighLow", 0);
    const PngFile::Pixels low = game.Shoot();
    ASSERT_EQ(low.width, high.width);
    ASSERT_EQ(low.height, high.height);

    const Area whole{0, 0, high.width, high.height};
    EXPECT_GT(Differing(high, low, whole), static_cast<std::size_t>(high.width * high.height / 50)) << "the level is drawn coarser";
    // The inside of the health bar, a plain fill of the HUD's.
    EXPECT_EQ(Differing(high, low, {32, 674, 300, 16}), 0u);

    game.host().prefs().SetInt("GraphicHighLow", 1);
    EXPECT_EQ(Differing(high, game.Shoot(), whole), 0u) << "back to High at once";
}

}  // namespace
}  // namespace ashfront
