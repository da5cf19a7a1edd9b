#include "web/CanvasSurface.h"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include <cmath>
#include <stdexcept>

namespace ashfront {

CanvasSurface::CanvasSurface(const char* canvas, Kind kind) : canvas_(canvas), kind_(kind) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The HUD's canvas is composed over the level's with its alpha, premultiplied as the quads
    // blend; the level's hides what lies beneath it.
    attributes.alpha = kind == Kind::SeeThrough ? EM_TRUE : EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    // A level frame goes straight onto its canvas, with the canvas's depth buffer, and a menu into
    // a frame of its own that it copies onto the HUD's: neither needs its own antialiasing
    // (multisampling more than doubled a level frame on a software rasteriser) nor to keep its
    // pixels after they were shown.
    attributes.antialias = EM_FALSE;
    attributes.depth = kind == Kind::Solid ? EM_TRUE : EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    context_ = emscripten_webgl_create_context(canvas_, &attributes);
    if (context_ <= 0) throw std::runtime_error("this browser gives no WebGL 2 context");
    MakeCurrent();
    FitToPage();
}

CanvasSurface::~CanvasSurface() { emscripten_webgl_destroy_context(context_); }

void CanvasSurface::MakeCurrent() const { emscripten_webgl_make_context_current(context_); }

Vector2 CanvasSurface::cssSize() const {
    double width = 0.0, height = 0.0;
    emscripten_get_element_css_size(canvas_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

bool CanvasSurface::FitToPage() {
    const Vector2 css = cssSize();
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = std::max(1, static_cast<int>(std::lround(css.x * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(css.y * ratio)));
    int oldWidth = 0, oldHeight = 0;
    emscripten_get_canvas_element_size(canvas_, &oldWidth, &oldHeight);
    if (width == oldWidth && height == oldHeight) return false;
    emscripten_set_canvas_element_size(canvas_, width, height);
    return true;
}

void CanvasSurface::SetPixelSize(int width, int height) {
    int oldWidth = 0, oldHeight = 0;
    emscripten_get_canvas_element_size(canvas_, &oldWidth, &oldHeight);
    if (width != oldWidth || height != oldHeight) emscripten_set_canvas_element_size(canvas_, width, height);
}

Vector2 CanvasSurface::drawableSize() const {
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(canvas_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

std::string CanvasSurface::description() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "WebGL 2") + " on " + (renderer ? renderer : "an unknown GPU");
}

}  // namespace ashfront
