#pragma once

#include <emscripten/html5_webgl.h>

#include <string>

#include "render/GlSurface.h"

namespace ashfront {

// One of the page's canvases with its WebGL 2 context. The HUD's canvas lies on top, sized to its
// place on the page times the device pixel ratio, so the HUD and text take one pixel per pixel
// of the phone's screen; it is see-through where the level's canvas beneath shows, which is only
// as large as the level's render scale and which the browser stretches over the same place.
class CanvasSurface final : public GlSurface {
public:
    // The HUD's, which takes the touches, the mouse and the keys.
    static constexpr const char* kCanvas = "#canvas";
    static constexpr const char* kLevelCanvas = "#level-canvas";

    enum class Kind {
        // Transparent, with no depth buffer: the HUD and the menus, drawn flat.
        SeeThrough,
        // Opaque, with a depth buffer: the level, drawn whole every frame.
        Solid,
    };

    // Throws std::runtime_error when the browser gives no WebGL 2 context. Leaves it current.
    CanvasSurface(const char* canvas, Kind kind);
    ~CanvasSurface();
    CanvasSurface(const CanvasSurface&) = delete;
    CanvasSurface& operator=(const CanvasSurface&) = delete;

    const char* shaderHeader() const override { return "#version 300 es\nprecision mediump float;\n"; }
    Vector2 drawableSize() const override;
    // The browser shows the canvas itself once the frame's callback returns.
    void Present() const override {}
    bool takesLevelFrames() const override { return kind_ == Kind::Solid; }

    // GL calls go to the context made current last.
    void MakeCurrent() const;
    // Sizes the canvas's pixels to its place on the page; true when they changed.
    bool FitToPage();
    // Sizes the canvas's pixels to these, whatever its place on the page.
    void SetPixelSize(int width, int height);
    // The canvas's size on the page in CSS pixels.
    Vector2 cssSize() const;
    const char* canvas() const { return canvas_; }
    std::string description() const;

private:
    const char* canvas_;
    Kind kind_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
};

}  // namespace ashfront
