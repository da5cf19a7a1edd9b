#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "render/GpuTexture.h"
#include "render/QuadList.h"
#include "render/ShaderProgram.h"
#include "render/TextureAtlas.h"

namespace ashfront {

// Textured, tinted rectangles in screen pixels (origin top left, y down), gathered and drawn a
// texture at a time in the order they were added, all uploaded at once when the pass ends.
//
// A pass that is the whole picture (a menu, with no level under it) is compared with the last
// one, and only the area where they differ is drawn again: on a software rasteriser a menu
// costs several milliseconds to fill, and from one frame to the next little of it moves.
class QuadBatch {
public:
    struct Rect {
        float x = 0, y = 0, w = 0, h = 0;
    };
    struct Uv {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v runs down the picture, as its rows do
    };

    // Plain colour is drawn with the atlas's white, so it shares the draws of the pictures there.
    QuadBatch(const char* shaderHeader, const TextureAtlas& atlas);
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Starts a pass over a screen of that size, drawn over what the target holds (a level);
    // blending on. depthTested: each quad is hidden where the target's depth buffer holds
    // something nearer than its depth (see SetDepth), and writes no depth of its own.
    void Begin(float screenWidth, float screenHeight, bool depthTested = false);
    // Starts a pass that is the whole picture, on a plain background. targetKept: the target
    // still holds what this batch's last pass drew, so only what changed needs drawing again.
    void BeginWhole(float screenWidth, float screenHeight, const Color& background, bool targetKept);
    // The depth, from -1 nearest to 1 farthest as a projection gives it, of the quads added
    // from now on in a depth-tested pass; 0 when a pass begins.
    void SetDepth(float depth) { depth_ = depth; }
    // texture nullptr: a plain rectangle of the colour.
    void Add(const GpuTexture* texture, const Rect& rect, const Color& color);
    void Add(const GpuTexture* texture, const Rect& rect, const Color& color, const Uv& uv);
    // The rectangle turned onto those corners (top left, top right, bottom left, bottom right).
    void AddTurned(const GpuTexture* texture, const Rect& rect, const std::array<Vector2, 4>& corners, const Color& color,
                   const Uv& uv);
    // Additive light (muzzle flash, blast), drawn with the texture's alpha as strength.
    void AddGlow(const GpuTexture* texture, const Rect& rect, const Color& color);
    // Additive light turned onto those corners (a tracer, a spark's streak).
    void AddGlowTurned(const GpuTexture* texture, const Rect& rect, const std::array<Vector2, 4>& corners, const Color& color);
    // A plain rectangle shading from one colour at its top to another at its bottom.
    void AddGradient(const Rect& rect, const Color& top, const Color& bottom);
    void End();
    // False when the last pass was a whole picture identical to the one before it, so that
    // nothing was drawn and the target shows exactly what it showed.
    bool lastPassDrew() const { return lastPassDrew_; }

private:
    void Start(float screenWidth, float screenHeight);
    // turned: the corners the rectangle is drawn on, when it is not drawn upright.
    void Push(const GpuTexture* texture, bool additive, const Rect& rect, const Color& top, const Color& bottom, const Uv& uv,
              const std::array<Vector2, 4>* turned = nullptr);
    // Gives up redrawing only what changed for this pass and the next: the background goes down
    // whole now, under everything.
    void RedrawWhole();
    // Clears the area to the background and draws the pass clipped to it.
    void DrawWithin(const QuadList::PixelArea& area);
    void Flush();

    ShaderProgram shader_;
    int projection_ = -1;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    std::size_t storageBytes_ = 0;  // the vertex buffer's, given anew at each upload
    unsigned indexBuffer_ = 0;
    unsigned nearestSampler_ = 0;
    const GpuTexture& white_;
    // The quads of the pass so far, and the runs of them that share a texture and blending.
    enum class Blending : std::uint8_t { None, Over, Additive };
    struct Batch {
        unsigned texture;
        Blending blending;
        bool pixelForPixel;  // every quad the texture's own size on whole pixels: sampled nearest
        std::size_t firstQuad;
        std::size_t quadCount;
    };
    QuadList quads_;
    std::vector<Batch> batches_;
    float screenWidth_ = 1, screenHeight_ = 1;
    bool depthTested_ = false;
    float depth_ = 0;
    // The whole-picture pass under way, if this is one, and the last one drawn, which the target
    // still shows while lastWholeValid_.
    bool whole_ = false;
    Color background_;
    QuadList lastWhole_;
    bool lastWholeValid_ = false;
    float lastWidth_ = 0, lastHeight_ = 0;
    Color lastBackground_;
    bool lastPassDrew_ = true;
};

}  // namespace ashfront
