#pragma once

#include <filesystem>
#include <optional>

#include "render/Renderer.h"
#include "web/CanvasSurface.h"

namespace ashfront {

class HostRuntime;
class TextRasteriser;

// One of the page's canvases and the renderer that draws one layer of the game into it. Each
// canvas has a WebGL context of its own, and GL calls go to the context made current last, so
// every use of the renderer, its making and its dropping, makes this canvas's context current
// first. The browser may take a context away; the renderer made when it comes back owns a fresh
// set of GL objects.
class CanvasLayer {
public:
    // Throws std::runtime_error when there is no WebGL 2 context or a shader does not build.
    CanvasLayer(const char* canvas, CanvasSurface::Kind kind, Renderer::Layer layer, TextRasteriser& text,
                const std::filesystem::path& artFolder, HostRuntime& host);
    ~CanvasLayer();
    CanvasLayer(const CanvasLayer&) = delete;
    CanvasLayer& operator=(const CanvasLayer&) = delete;

    CanvasSurface& surface() { return surface_; }
    const CanvasSurface& surface() const { return surface_; }
    bool drawable() const { return renderer_.has_value(); }
    // The renderer, its context made current; only while drawable().
    Renderer& Use();
    // The context and every object in it are gone.
    void Lose();
    // The context is back. Throws std::runtime_error as making the renderer does.
    void Restore();

private:
    CanvasSurface surface_;
    Renderer::Layer layer_;
    TextRasteriser& text_;
    std::filesystem::path artFolder_;
    HostRuntime& host_;
    std::optional<Renderer> renderer_;
};

}  // namespace ashfront
