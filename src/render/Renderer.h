#pragma once

#include <cstdint>
#include <filesystem>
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
class Renderer {
public:
    // Needs the surface's context current; throws std::runtime_error when a shader does not build
    // (the level's lit programs, built when first drawn, from Draw).
    Renderer(const GlSurface& surface, TextRasteriser& text, const std::filesystem::path& artFolder, HostRuntime& host);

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
    const LevelPainter& levelPainter() const { return level_; }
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
    static constexpr float kLowRenderScale = 0.6f;

private:
    bool LevelFrameOnSurface(int width, int height) const;
    // Binds the frame the HUD is drawn on, with a depth buffer when the level is to be drawn
    // into it too: true when it still holds the last frame drawn.
    bool BindFrame(int width, int height, bool depth = false);
    // The level, its flashes, blasts and smoke, into that target; false when no level is played.
    bool PaintLevel(const FrameTarget& target, Vector2 screen, float seconds);

    const GlSurface& surface_;
    HostRuntime& host_;
    FrameTarget frame_;
    // The level at a render scale below 1, spread over frame_ before the HUD goes on.
    FrameTarget scaledLevel_;
    FramePresenter presenter_;
    TextureAtlas atlas_;
    QuadBatch quads_;
    ProceduralArt art_;
    PictureTextures pictures_;
    UiPainter ui_;
    LevelPainter level_;
    // Whether the last Draw changed the frame, and the surface size it was last shown at.
    bool frameChanged_ = true;
    float levelScale_ = 1.0f;
    Vector2 presentedSize_;
};

}  // namespace ashfront
