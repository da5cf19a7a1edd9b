/*
 * Draws the level and then the interface into a frame, and puts that on the surface. Draw takes
 * one of three routes by layer and notes in frameChanged_ whether the picture may differ; Present,
 * called after it, reads that to skip a needless copy. One quad batch serves the level's effects
 * and the interface in turn, so each pass must end before the next begins.
 */
#include "render/Renderer.h"

#include "render/OpenGl.h"

#include <algorithm>
#include <cmath>

#include "host/HostRuntime.h"
#include "render/GlSurface.h"
#include "render/GraphicsChoice.h"
#include "render/OverlayPainter.h"

namespace ashfront {

namespace {

constexpr Color kEmptyScreen{0.06f, 0.055f, 0.05f, 1.0f};

}  // namespace

Renderer::Renderer(const GlSurface& surface, TextRasteriser& text, const std::filesystem::path& artFolder,
                   HostRuntime& host, Layer layer)
    : surface_(surface),
      host_(host),
      layer_(layer),
      presenter_(surface.shaderHeader()),
      quads_(surface.shaderHeader(), atlas_),
      pictures_(artFolder, host.shellService(), atlas_),
      ui_(quads_, pictures_, art_, atlas_, text) {
    // Left empty for a layer over the level, which PaintLevel answers with false.
    if (layer != Layer::OverLevel) level_.emplace(surface.shaderHeader());
}

void Renderer::Draw(const UiPointer& pointer, float seconds, const OverlayPainter* overlay) {
    if (layer_ == Layer::Level) return DrawLevelLayer(seconds);
    // With no view to lie over, this layer falls through and paints the interface as a whole
    // picture.
    if (layer_ == Layer::OverLevel && LevelPainter::HasView(host_.world())) return DrawOverLevel(pointer, overlay);
    const Vector2 screen = host_.uiSystem().screenSize();
    const int width = static_cast<int>(std::lround(screen.x)), height = static_cast<int>(std::lround(screen.y));
    const float scale = LevelRenderScale();
    bool kept = false;
    bool levelDrawn = false;
    // A reduced level gets its own target first: a 1920 by 1080 screen at 0.75 paints 1440 by 810.
    // The interface then goes over the enlarged copy at full size.
    if (scale < 1.0f && LevelPainter::HasView(host_.world())) {
        scaledLevel_.Bind(std::max(1, static_cast<int>(std::lround(screen.x * scale))),
                          std::max(1, static_cast<int>(std::lround(screen.y * scale))), true);
        levelDrawn = PaintLevel(scaledLevel_, screen, seconds);
        kept = BindFrame(width, height);
        if (levelDrawn) presenter_.DrawOnto(scaledLevel_, width, height);
    } else {
        kept = BindFrame(width, height, LevelPainter::HasView(host_.world()));
        levelDrawn = PaintLevel(frame_, screen, seconds);
    }
    frame_.BindFlat();
    // Over a level the quads can't be compared with the last pass, as what lies beneath them was
    // redrawn.
    if (levelDrawn)
        quads_.Begin(screen.x, screen.y);
    else
        quads_.BeginWhole(screen.x, screen.y, kEmptyScreen, kept);
    ui_.Paint(host_.uiSystem(), pointer, host_.adService().bannerOnScreen());
    if (overlay) overlay->Paint(quads_, art_);
    quads_.End();
    // Read after End, which settles whether the whole-picture pass drew anything.
    frameChanged_ = levelDrawn || !kept || quads_.lastPassDrew();
}

void Renderer::DrawLevelLayer(float seconds) {
    const Vector2 screen = host_.uiSystem().screenSize();
    const Vector2 drawable = surface_.drawableSize();
    frame_.BindSurface(static_cast<int>(drawable.x), static_cast<int>(drawable.y));
    frameChanged_ = PaintLevel(frame_, screen, seconds);
    if (!frameChanged_) return;
    frame_.BindFlat();
    quads_.Begin(screen.x, screen.y);
    // Only the tints belong here; DrawOverLevel paints the other parts.
    ui_.Paint(host_.uiSystem(), {}, host_.adService().bannerOnScreen(), UiPainter::Part::ScreenTints);
    quads_.End();
}

void Renderer::DrawOverLevel(const UiPointer& pointer, const OverlayPainter* overlay) {
    const Vector2 screen = host_.uiSystem().screenSize();
    frame_.BindSurface(static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y)));
    // Premultiplied, as the page composes the canvas: the quads' blending keeps it so.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    quads_.Begin(screen.x, screen.y);
    ui_.Paint(host_.uiSystem(), pointer, host_.adService().bannerOnScreen(), UiPainter::Part::AllButScreenTints);
    if (overlay) overlay->Paint(quads_, art_);
    quads_.End();
    frameChanged_ = true;
}

// The lower limit wins and the two don't multiply: 0.8 at high quality stays 0.8.
float Renderer::LevelRenderScale() const { return std::min(levelScale_, QualityScale()); }

float Renderer::QualityScale() const { return HighQuality() ? 1.0f : kLowRenderScale; }

bool Renderer::HighQuality() const { return GraphicsChoice::High(host_.prefs()); }

// False on the surface tells Draw that no earlier picture can be built on, so a whole-picture pass
// draws everything.
bool Renderer::BindFrame(int width, int height, bool depth) {
    if (!LevelFrameOnSurface(width, height)) return frame_.Bind(width, height, depth);
    frame_.BindSurface(width, height);
    return false;
}

bool Renderer::PaintLevel(const FrameTarget& target, Vector2 screen, float seconds) {
    if (!level_ || !level_->Paint(host_.world(), screen, seconds, target, quads_, HighQuality())) return false;
    // Flashes, blasts and smoke stand in the level: whatever lies nearer hides them.
    quads_.Begin(screen.x, screen.y, true);
    // Needs the depth the level has just left in the target. This pass also makes the batch forget
    // its last whole picture, so the next menu is drawn in full.
    level_->PaintEffects(quads_, art_);
    quads_.End();
    return true;
}

bool Renderer::LevelFrameOnSurface(int width, int height) const {
    if (!surface_.takesLevelFrames() || !LevelPainter::HasView(host_.world())) return false;
    // Only a surface of the screen's own size: one being resized shows the frame scaled.
    const Vector2 drawable = surface_.drawableSize();
    return drawable.x == static_cast<float>(width) && drawable.y == static_cast<float>(height);
}

bool Renderer::Present() {
    const Vector2 drawable = surface_.drawableSize();
    // A frame drawn straight on the surface needs no copy but is still presented. Otherwise a
    // changed surface size forces a new copy even of an unchanged frame.
    if (!frame_.onSurface()) {
        // On a software rasteriser the copy costs over a third of a menu frame, for nothing when
        // the frame is the one already on screen.
        if (!frameChanged_ && drawable.x == presentedSize_.x && drawable.y == presentedSize_.y) return false;
        presenter_.Present(frame_, static_cast<int>(drawable.x), static_cast<int>(drawable.y));
    }
    surface_.Present();
    presentedSize_ = drawable;
    // Calling again without a new Draw then returns false, if the frame has its own target and the
    // size holds.
    frameChanged_ = false;
    return true;
}

void Renderer::Finish() const { glFinish(); }

void Renderer::Capture(std::vector<std::uint8_t>& rgba) const {
    frame_.Read(rgba);
    // Starts at byte 3 and steps by 4, so only alpha is made opaque and the colours stay as read.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

}  // namespace ashfront
