#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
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
