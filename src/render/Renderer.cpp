#include "render/Renderer.h"

#include "render/OpenGl.h"

#include <cmath>

#include "host/HostRuntime.h"
#include "render/GlSurface.h"
#include "render/OverlayPainter.h"

namespace ashfront {

namespace {

constexpr Color kEmptyScreen{0.06f, 0.055f, 0.05f, 1.0f};

}  // namespace

Renderer::Renderer(const GlSurface& surface, TextRasteriser& text, const std::filesystem::path& artFolder,
                   HostRuntime& host)
    : surface_(surface),
      host_(host),
      presenter_(surface.shaderHeader()),
      quads_(surface.shaderHeader(), atlas_),
      pictures_(artFolder, host.shellService(), atlas_),
      ui_(quads_, pictures_, art_, atlas_, text),
      level_(surface.shaderHeader()) {}

void Renderer::Draw(const UiPointer& pointer, float seconds, const OverlayPainter* overlay) {
    const Vector2 screen = host_.uiSystem().screenSize();
    const int width = static_cast<int>(std::lround(screen.x)), height = static_cast<int>(std::lround(screen.y));
    bool kept = false;
    if (LevelFrameOnSurface(width, height))
        frame_.BindSurface(width, height);
    else
        kept = frame_.Bind(width, height);
    const bool levelDrawn = level_.Paint(host_.world(), screen, seconds, frame_, quads_);
    if (levelDrawn) {
        // Flashes, blasts and smoke stand in the level: whatever lies nearer hides them.
        quads_.Begin(screen.x, screen.y, true);
        level_.PaintEffects(quads_, art_);
        quads_.End();
    }
    frame_.BindFlat();
    if (levelDrawn)
        quads_.Begin(screen.x, screen.y);
    else
        quads_.BeginWhole(screen.x, screen.y, kEmptyScreen, kept);
    ui_.Paint(host_.uiSystem(), pointer, host_.adService().banner());
    if (overlay) overlay->Paint(quads_, art_);
    quads_.End();
    frameChanged_ = levelDrawn || !kept || quads_.lastPassDrew();
}

bool Renderer::LevelFrameOnSurface(int width, int height) const {
    if (!surface_.takesLevelFrames() || !LevelPainter::HasView(host_.world())) return false;
    // Only a surface of the screen's own size: one being resized shows the frame scaled.
    const Vector2 drawable = surface_.drawableSize();
    return drawable.x == static_cast<float>(width) && drawable.y == static_cast<float>(height);
}

bool Renderer::Present() {
    const Vector2 drawable = surface_.drawableSize();
    if (!frame_.onSurface()) {
        // On a software rasteriser the copy costs over a third of a menu frame, for nothing when
        // the frame is the one already on screen.
        if (!frameChanged_ && drawable.x == presentedSize_.x && drawable.y == presentedSize_.y) return false;
        presenter_.Present(frame_, static_cast<int>(drawable.x), static_cast<int>(drawable.y));
    }
    surface_.Present();
    presentedSize_ = drawable;
    frameChanged_ = false;
    return true;
}

void Renderer::Finish() const { glFinish(); }

void Renderer::Capture(std::vector<std::uint8_t>& rgba) const {
    frame_.Read(rgba);
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

}  // namespace ashfront
