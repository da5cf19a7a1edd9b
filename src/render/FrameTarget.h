#pragma once

#include <cstdint>
#include <vector>

namespace ashfront {

// The picture a frame is drawn into: a colour and depth buffer of the game's screen size, so
// that a window, a screenshot and a headless run all draw the very same pixels. Or, for a frame
// drawn whole, the surface's own framebuffer where it has a depth buffer of its own. The depth
// buffer is made the first time a frame asks for it: a window that takes its level frames on its
// own framebuffer only draws menus and the HUD here, and a phone's screen of depth is 12 MB.
class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Makes it the drawing target, rebuilding the buffers when the size changed, with a depth
    // buffer when `depth` asks for one (kept from then on). True when it kept the colours, and
    // so still holds the last frame drawn into it.
    bool Bind(int width, int height, bool depth = false);
    // Makes the surface's own framebuffer, of the same size, the drawing target for one frame.
    void BindSurface(int width, int height);
    // True while the surface's own framebuffer is the target: the frame needs no copy to show.
    bool onSurface() const { return onSurface_; }
    // Draws on into the same colours without the depth buffer, for flat passes: llvmpipe only
    // takes its far faster path for rectangles when no depth buffer is attached.
    void BindFlat() const;
    // Back to the colours with the depth buffer, after a flat pass.
    void BindWithDepth() const;
    // The colours as a texture, to be drawn onto the window; only while not on the surface.
    unsigned colourTexture() const { return colour_; }
    // The pixels as RGBA, top row first.
    void Read(std::vector<std::uint8_t>& rgba) const;

    int width() const { return onSurface_ ? surfaceWidth_ : width_; }
    int height() const { return onSurface_ ? surfaceHeight_ : height_; }

private:
    void Release();

    unsigned framebuffer_ = 0;
    unsigned flatFramebuffer_ = 0;  // the colour buffer alone
    unsigned colour_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool onSurface_ = false;
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
};

}  // namespace ashfront
