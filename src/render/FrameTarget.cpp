#include "render/FrameTarget.h"

#include "render/ClampedTexture.h"
#include "render/OpenGl.h"

#include <algorithm>
#include <stdexcept>

namespace ashfront {

FrameTarget::~FrameTarget() { Release(); }

// OpenGL ignores name 0 when deleting, so this also suits a target that was never built. The names
// return to 0 because Bind takes a nonzero framebuffer_ as a sign of buffers it may keep.
void FrameTarget::Release() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteFramebuffers(1, &flatFramebuffer_);
    glDeleteTextures(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = flatFramebuffer_ = colour_ = depth_ = 0;
}

bool FrameTarget::Bind(int width, int height, bool depth) {
    // After a frame on the surface, the buffers no longer hold the last frame shown.
    const bool kept = !onSurface_ && framebuffer_ != 0 && width == width_ && height == height_;
    onSurface_ = false;
    if (!kept) {
        Release();
        width_ = width;
        height_ = height;
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        // A texture rather than a renderbuffer, so that presenting can draw it. Sampled nearest:
        // shown at its own size that is the same copy, and Low's level, at half the screen across
        // and down, spreads each of its pixels over exactly two by two of the screen's for a
        // fraction less of the frame than filtering them.
        colour_ = CreateClampedTexture(width, height, nullptr, GL_NEAREST);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("the driver cannot draw into a frame of this size");
        glGenFramebuffers(1, &flatFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, flatFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("the driver cannot draw into a frame of this size");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (depth && depth_ == 0) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("the driver cannot draw into a frame of this size");
    }
    glViewport(0, 0, width_, height_);
    return kept;
}

void FrameTarget::BindSurface(int width, int height) {
    onSurface_ = true;
    surfaceWidth_ = width;
    surfaceHeight_ = height;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

// The surface's framebuffer keeps its depth buffer: a flat pass there simply leaves it untested.
void FrameTarget::BindFlat() const { glBindFramebuffer(GL_FRAMEBUFFER, onSurface_ ? 0 : flatFramebuffer_); }

void FrameTarget::BindWithDepth() const { glBindFramebuffer(GL_FRAMEBUFFER, onSurface_ ? 0 : framebuffer_); }

void FrameTarget::Read(std::vector<std::uint8_t>& rgba) const {
    const int width = this->width(), height = this->height();
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    rgba.resize(row * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, onSurface_ ? 0 : framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The loop below turns the picture over in place: of 5 rows, 0 and 4 then 1 and 3 change
    // places, and row 2 stays.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // OpenGL keeps the bottom row first.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)),
                         rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y + 1)),
                         rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)));
}

}  // namespace ashfront
