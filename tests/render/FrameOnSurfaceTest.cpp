#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "desktop/SdlTextRasteriser.h"
#include "render/FrameTarget.h"
#include "render/RenderedGame.h"
#include "render/Renderer.h"

namespace ashfront {
namespace {

// The desktop's hidden window standing in for a window or a canvas, counting what is shown on it.
class CountingSurface final : public GlSurface {
public:
    CountingSurface(const GlContext& context, bool takesLevelFrames) : context_(context), takesLevelFrames_(takesLevelFrames) {}
    const char* shaderHeader() const override { return context_.shaderHeader(); }
    Vector2 drawableSize() const override { return context_.drawableSize(); }
    void Present() const override { ++presented; }
    bool takesLevelFrames() const override { return takesLevelFrames_; }

    mutable int presented = 0;

private:
    const GlContext& context_;
    bool takesLevelFrames_;
};

std::vector<std::uint8_t> Drawn(Renderer& renderer) {
    renderer.Draw({}, 0.0f);
    std::vector<std::uint8_t> rgba;
    renderer.Capture(rgba);
    return rgba;
}

TEST(FrameOnSurfaceTest, ALevelFrameOnTheSurfaceIsTheFrameDrawnIntoItsOwnBuffers) {
    testing::RenderedGame game;
    game.ToLevel(1);
    Renderer& own = game.view().renderer();
    const CountingSurface surface(game.view().context(), true);
    SdlTextRasteriser text;
    Renderer onSurface(surface, text, std::filesystem::path(ASHFRONT_SOURCE_ASSETS) / "art", game.host());

    const std::vector<std::uint8_t> expected = Drawn(own);
    const std::vector<std::uint8_t> drawn = Drawn(onSurface);
    ASSERT_EQ(drawn.size(), expected.size());
    // The window's depth buffer is not the frame's, so a pixel where two faces meet may fall to
    // the other face; anything more than such edges is a fault.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < drawn.size(); i += 4)
        differing += !std::equal(drawn.begin() + static_cast<std::ptrdiff_t>(i), drawn.begin() + static_cast<std::ptrdiff_t>(i + 4),
                                 expected.begin() + static_cast<std::ptrdiff_t>(i));
    EXPECT_LT(differing, drawn.size() / 4 / 1000) << differing << " pixels differ";
    EXPECT_EQ(onSurface.width(), own.width());
    EXPECT_EQ(onSurface.height(), own.height());
}

TEST(FrameOnSurfaceTest, TheOwnBuffersNoLongerCountAsKeptAfterAFrameOnTheSurface) {
    const GlContext context{{.width = 64, .height = 32}};
    FrameTarget frame;
    EXPECT_FALSE(frame.Bind(64, 32));
    EXPECT_TRUE(frame.Bind(64, 32));
    frame.BindSurface(64, 32);
    EXPECT_TRUE(frame.onSurface());
    // What was shown last is on the surface, not in the buffers the menu draws on into.
    EXPECT_FALSE(frame.Bind(64, 32));
    EXPECT_FALSE(frame.onSurface());
    EXPECT_TRUE(frame.Bind(64, 32));
}

TEST(FrameOnSurfaceTest, AMenuThatDidNotChangeIsNeitherCopiedNorPresentedAgain) {
    testing::RenderedGame game;
    game.ToMenu();
    const CountingSurface surface(game.view().context(), false);
    SdlTextRasteriser text;
    Renderer renderer(surface, text, std::filesystem::path(ASHFRONT_SOURCE_ASSETS) / "art", game.host());

    renderer.Draw({}, 0.0f);
    EXPECT_TRUE(renderer.Present());
    renderer.Draw({}, 0.0f);
    EXPECT_FALSE(renderer.Present()) << "the same menu again";
    EXPECT_EQ(surface.presented, 1);

    // A button lit under the pointer changes the picture, which is shown once.
    const GameObject* play = &game.test().Get("**/PlayButton");
    renderer.Draw({.hovered = play}, 0.0f);
    EXPECT_TRUE(renderer.Present());
    renderer.Draw({.hovered = play}, 0.0f);
    EXPECT_FALSE(renderer.Present());
    EXPECT_EQ(surface.presented, 2);
}

// A page's level canvas holds the level and the images that tint the whole screen beneath the
// rest of the UI; a whole-screen image above the HUD (the pause screen's backdrop) stays with the
// HUD, whose canvas lies over the level's.
TEST(FrameOnSurfaceTest, TheLevelLayerTakesTheScreensTintsUnderTheHudAndNothingOfTheHud) {
    testing::RenderedGame game;
    game.ToLevel(1);
    const CountingSurface surface(game.view().context(), true);
    SdlTextRasteriser text;
    Renderer level(surface, text, std::filesystem::path(ASHFRONT_SOURCE_ASSETS) / "art", game.host(), Renderer::Layer::Level);
    const std::vector<std::uint8_t> plain = Drawn(level);
    const std::vector<std::uint8_t> whole = Drawn(game.view().renderer());
    ASSERT_EQ(plain.size(), whole.size());
    const int width = level.width();
    const auto at = [width](int x, int y) { return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4; };
    // The inside of the health bar, a plain fill of the HUD's, is the level's own there.
    EXPECT_NE(plain[at(40, 680) + 1], whole[at(40, 680) + 1]) << "the HUD is not drawn into the level";

    GameObject& pauseScreen = game.test().Get("LevelCanvas/gamePauseScreen");
    pauseScreen.SetActive(true);
    EXPECT_EQ(Drawn(level), plain) << "a whole-screen image above the HUD is the HUD's";
    pauseScreen.SetActive(false);

    game.test().Get("LevelCanvas/PlayerOverlays/painFade").SetActive(true);
    const std::vector<std::uint8_t> hurt = Drawn(level);
    // The flash's red at its opacity, over each pixel of the level once.
    const float flash[3] = {0.7f * 255.0f, 0.05f * 255.0f, 0.05f * 255.0f};
    constexpr float kOpacity = 0.45f;
    float worst = 0.0f;
    for (std::size_t i = 0; i < hurt.size(); i += 4 * 97)
        for (std::size_t c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(static_cast<float>(hurt[i + c]) -
                                             (static_cast<float>(plain[i + c]) * (1.0f - kOpacity) + flash[c] * kOpacity)));
    EXPECT_LE(worst, 2.0f);
}

TEST(FrameOnSurfaceTest, EveryLevelFrameIsPresented) {
    testing::RenderedGame game;
    game.ToLevel(1);
    const CountingSurface surface(game.view().context(), true);
    SdlTextRasteriser text;
    Renderer renderer(surface, text, std::filesystem::path(ASHFRONT_SOURCE_ASSETS) / "art", game.host());
    for (int frame = 0; frame < 3; ++frame) {
        renderer.Draw({}, 0.0f);
        EXPECT_TRUE(renderer.Present());
    }
    EXPECT_EQ(surface.presented, 3);
}

}  // namespace
}  // namespace ashfront
