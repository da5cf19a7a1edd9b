#include "web/CanvasLayer.h"

#include <utility>

namespace ashfront {

CanvasLayer::CanvasLayer(const char* canvas, CanvasSurface::Kind kind, Renderer::Layer layer, TextRasteriser& text,
                         const std::filesystem::path& artFolder, HostRuntime& host)
    : surface_(canvas, kind), layer_(layer), text_(text), artFolder_(artFolder), host_(host) {
    Restore();
}

CanvasLayer::~CanvasLayer() {
    // The renderer deletes its objects from the current context, which must be its own.
    surface_.MakeCurrent();
    renderer_.reset();
}

Renderer& CanvasLayer::Use() {
    surface_.MakeCurrent();
    return *renderer_;
}

void CanvasLayer::Lose() {
    // Deleting the objects of a lost context does nothing; another context's must not go instead.
    surface_.MakeCurrent();
    renderer_.reset();
}

void CanvasLayer::Restore() {
    surface_.MakeCurrent();
    renderer_.emplace(surface_, text_, artFolder_, host_, layer_);
}

}  // namespace ashfront
