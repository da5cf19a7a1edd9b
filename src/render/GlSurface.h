#pragma once

#include "platform/math/Vector2.h"

namespace ashfront {

// Where the renderer's frames are shown: an OpenGL 3.3 or OpenGL ES 3.0 context that the back end
// made and made current, with its window or canvas.
class GlSurface {
public:
    // The first line of every shader: the dialect the context speaks.
    virtual const char* shaderHeader() const = 0;
    // The surface's size in pixels, as drawn.
    virtual Vector2 drawableSize() const = 0;
    // Shows what was drawn into the surface's own framebuffer.
    virtual void Present() const = 0;
    // True when its own framebuffer has a depth buffer and keeps nothing between frames: a level
    // frame, drawn whole, then goes straight onto it and is not copied there from a frame of its
    // own. The menus still draw into a frame that keeps them, to draw again only what changed.
    virtual bool takesLevelFrames() const { return false; }

protected:
    ~GlSurface() = default;
};

}  // namespace ashfront
