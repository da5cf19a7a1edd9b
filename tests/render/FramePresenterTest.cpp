/*
 * Fills a FrameTarget with coloured blocks, presents it to the window and compares the pixels read
 * back from both. The tests bind the frame, fill it, ask OpenGL which framebuffer that was, and
 * read it before calling Present; framebuffer 0 is then the window. One test expects an exact copy
 * at equal size, the other a frame of twice the size scaled down.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "desktop/GlContext.h"
#include "render/FramePresenter.h"
#include "render/FrameTarget.h"

namespace ashfront {
namespace {

constexpr int kWindowWidth = 96, kWindowHeight = 64;

// Blocks of `block` pixels, each its own colour, so a pixel shifted or blended shows.
void FillWithBlocks(int width, int height, int block) {
    // glClear respects the scissor box, so each clear paints one block. Red and green carry the
    // position and blue alternates: with blocks of 2, the one at x 6, y 4 gets red 6, green 4 and
    // full blue, since 3 + 2 is odd.
    glEnable(GL_SCISSOR_TEST);
    for (int y = 0; y < height; y += block) {
        for (int x = 0; x < width; x += block) {
            glScissor(x, y, block, block);
            glClearColor(static_cast<float>(x % 256) / 255.0f, static_cast<float>(y % 256) / 255.0f,
                         static_cast<float>((x / block + y / block) % 2), 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    }
    // Left on, the test would clip later drawing to the last block.
    glDisable(GL_SCISSOR_TEST);
}

// Bottom row first, as OpenGL keeps them.
std::vector<std::uint8_t> ReadBound(unsigned framebuffer, int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Binds for reading alone, so the framebuffer being drawn to, which GL_FRAMEBUFFER_BINDING
    // reports, stays as it was.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

class FramePresenterTest : public ::testing::Test {
protected:
    // Declared first because presenter_ takes its shader header from it, and so that it is
    // destroyed after the other two.
    GlContext context_{{.width = kWindowWidth, .height = kWindowHeight}};
    FrameTarget frame_;
    FramePresenter presenter_{context_.shaderHeader()};
};

TEST_F(FramePresenterTest, AFrameOfTheWindowsSizeReachesItPixelForPixel) {
    // The drawable can differ from the requested window size on some displays, and an exact
    // comparison would then mean nothing.
    ASSERT_EQ(context_.drawableSize().x, kWindowWidth);
    frame_.Bind(kWindowWidth, kWindowHeight);
    FillWithBlocks(kWindowWidth, kWindowHeight, 1);
    GLint drawn = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawn);
    const std::vector<std::uint8_t> expected = ReadBound(static_cast<unsigned>(drawn), kWindowWidth, kWindowHeight);

    presenter_.Present(frame_, kWindowWidth, kWindowHeight);
    EXPECT_EQ(ReadBound(0, kWindowWidth, kWindowHeight), expected);
    // The frame is bound again, to be drawn on.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, drawn);
}

TEST_F(FramePresenterTest, ALargerFrameIsScaledDownToTheWindow) {
    // Two-pixel blocks at twice the window's size: each window pixel is one block.
    frame_.Bind(kWindowWidth * 2, kWindowHeight * 2);
    FillWithBlocks(kWindowWidth * 2, kWindowHeight * 2, 2);
    GLint drawn = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawn);
    const std::vector<std::uint8_t> large = ReadBound(static_cast<unsigned>(drawn), kWindowWidth * 2, kWindowHeight * 2);

    presenter_.Present(frame_, kWindowWidth, kWindowHeight);
    const std::vector<std::uint8_t> shown = ReadBound(0, kWindowWidth, kWindowHeight);
    for (int y = 0; y < kWindowHeight; ++y) {
        for (int x = 0; x < kWindowWidth; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * kWindowWidth + static_cast<std::size_t>(x)) * 4;
            // Finds the first pixel of the matching block, in rows twice as long. Window pixel x
            // 3, y 1 starts at byte (96 + 3) * 4 = 396, and its block at (384 + 6) * 4 = 1560.
            const std::size_t block = (static_cast<std::size_t>(y) * 2 * kWindowWidth * 2 + static_cast<std::size_t>(x) * 2) * 4;
            // Compares colour without alpha, and allows a difference of 1 for rounding in the
            // scaling.
            for (int channel = 0; channel < 3; ++channel)
                ASSERT_NEAR(shown[at + static_cast<std::size_t>(channel)], large[block + static_cast<std::size_t>(channel)], 1)
                    << "at " << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace ashfront
