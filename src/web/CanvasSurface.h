#pragma once

#include <emscripten/html5_webgl.h>

#include <string>

#include "render/GlSurface.h"

namespace ashfront {

// The page's canvas with its WebGL 2 context, sized to the canvas's place on the page times the
// device pixel ratio, so the game draws one pixel per pixel of the phone's screen.
class CanvasSurface final : public GlSurface {
public:
    static constexpr const char* kCanvas = "#canvas";

    // Throws std::runtime_error when the browser gives no WebGL 2 context.
    CanvasSurface();
    ~CanvasSurface();
    CanvasSurface(const CanvasSurface&) = delete;
    CanvasSurface& operator=(const CanvasSurface&) = delete;

    const char* shaderHeader() const override { return "#version 300 es\nprecision mediump float;\n"; }
    Vector2 drawableSize() const override;
    // The browser shows the canvas itself once the frame's callback returns.
    void Present() const override {}
    bool takesLevelFrames() const override { return true; }

    // Sizes the canvas's pixels to its place on the page; true when they changed.
    bool FitToPage();
    // The canvas's size on the page in CSS pixels.
    Vector2 cssSize() const;
    std::string description() const;

private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
};

}  // namespace ashfront
