#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "input/UiPointer.h"
#include "render/FramePresenter.h"
#include "render/FrameTarget.h"
#include "render/LevelPainter.h"
#include "render/PictureTextures.h"
#include "render/ProceduralArt.h"
#include "render/QuadBatch.h"
#include "render/TextureAtlas.h"
#include "render/UiPainter.h"

namespace ashfront {

class GlSurface;
class HostRuntime;
class OverlayPainter;
class TextRasteriser;

// Draws one frame of the game as it stands: the level in 3D when one is being played, then the
// UI model, the advert banner and any overlay, into a frame of the UI's screen size.
//
// A page may instead show the level on a canvas of its own, only as large as the level's render
// scale, under a transparent canvas of the screen's full size for the HUD, the menus and the
// touch controls: the browser then spreads the level over the screen as it composes the page,
// where otherwise the GPU would write every one of the screen's pixels again for it each frame.
// Each canvas has a renderer of its own, drawing one of the two layers.
class Renderer {
public:
    enum class Layer {
        // The level, the UI and any overlay, into one frame of the screen's size.
        Whole,
        // The level alone, at the surface's size, with the images that tint the whole screen
        // under the rest of the UI (the red of a hit, the darkened edges of low health): they have
        // no detail to lose, and at the level's scale cost a fraction of a pass over the screen.
        Level,
        // The rest of the UI and any overlay, at the screen's size, transparent where the level
        // shows through; without a level, the whole picture, as Whole draws it.
        OverLevel,
    };

    // Needs the surface's context current; throws std::runtime_error when a shader does not build
    // (the level's lit programs, built when first drawn, from Draw).
    Renderer(const GlSurface& surface, TextRasteriser& text, const std::filesystem::path& artFolder, HostRuntime& host,
             Layer layer = Layer::Whole);

    // seconds: real time since the last drawn frame.
    void Draw(const UiPointer& pointer, float seconds, const OverlayPainter* overlay = nullptr);
    // Shows the drawn frame on the surface; false when it is the very frame the surface already
    // shows (a menu that did not change), which is then neither copied nor presented again.
    bool Present();
    // Waits until the driver has drawn everything asked of it, so a frame can be timed whole.
    void Finish() const;
    // The drawn frame as RGBA, top row first, opaque.
    void Capture(std::vector<std::uint8_t>& rgba) const;

    int width() const { return frame_.width(); }
    // Not for an OverLevel renderer, which draws no level.
    const LevelPainter& levelPainter() const { return *level_; }
    int height() const { return frame_.height(); }

    // The share of the screen's pixels, across and down, the level is drawn at: the back end's
    // choice (SetLevelScale, 1 unless it sets one), at most what the graphics choice allows
    // (QualityScale). The HUD and text are always drawn at full resolution.
    float LevelRenderScale() const;
    // 1 at High quality, kLowRenderScale at Low.
    float QualityScale() const;
    // The settings screen's graphics choice: High draws the sun's shadows, Low neither them nor
    // the pass that makes them.
    bool HighQuality() const;
    void SetLevelScale(float scale) { levelScale_ = scale; }
    static constexpr float kLowRenderScale = 0.5f;

private:
    bool LevelFrameOnSurface(int width, int height) const;
    // Binds the frame the HUD is drawn on, with a depth buffer when the level is to be drawn
    // into it too: true when it still holds the last frame drawn.
    bool BindFrame(int width, int height, bool depth = false);
    // The level, its flashes, blasts and smoke, into that target; false when no level is played.
    bool PaintLevel(const FrameTarget& target, Vector2 screen, float seconds);
    void DrawLevelLayer(float seconds);
    void DrawOverLevel(const UiPointer& pointer, const OverlayPainter* overlay);

    const GlSurface& surface_;
    HostRuntime& host_;
    Layer layer_;
    FrameTarget frame_;
    // The level at a render scale below 1, spread over frame_ before the HUD goes on.
    FrameTarget scaledLevel_;
    FramePresenter presenter_;
    TextureAtlas atlas_;
    QuadBatch quads_;
    ProceduralArt art_;
    PictureTextures pictures_;
    UiPainter ui_;
    // None on an OverLevel renderer.
    std::optional<LevelPainter> level_;
    // Whether the last Draw changed the frame, and the surface size it was last shown at.
    bool frameChanged_ = true;
    float levelScale_ = 1.0f;
    Vector2 presentedSize_;
};

}  // namespace ashfront
