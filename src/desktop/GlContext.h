#pragma once

#include <string>

#include "platform/math/Vector2.h"
#include "render/GlSurface.h"

struct SDL_Window;

namespace ashfront {

// The SDL window and its OpenGL context: a visible, resizable game window, or a hidden one that
// only carries a context for drawing off screen. OpenGL 3.3 core where the driver has it,
// OpenGL ES 3.0 (the phones' API) otherwise; the shaders are written for both.
class GlContext final : public GlSurface {
public:
    struct Settings {
        std::string title = "Ashfront";
        int width = 1280;
        int height = 720;
        // Hidden windows go through SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise,
        // so a machine without a display draws all the same.
        bool visible = false;
    };

    // Throws std::runtime_error saying what SDL or the driver refused.
    explicit GlContext(const Settings& settings);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    SDL_Window* window() const { return window_; }
    bool embedded() const { return embedded_; }
    // The first line of every shader: the dialect this context speaks.
    const char* shaderHeader() const override;
    std::string description() const;

    // The window's size in pixels, as drawn.
    Vector2 drawableSize() const override;
    void Present() const override;
    // A window's own framebuffer has a depth buffer and is redrawn whole each level frame; a
    // hidden context keeps its frames for screenshots.
    bool takesLevelFrames() const override { return visible_; }
    void ToggleFullscreen();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool embedded_ = false;
    bool visible_ = false;
};

}  // namespace ashfront
