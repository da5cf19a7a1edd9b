#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Color.h"
#include "render/GpuTexture.h"
#include "render/ShaderProgram.h"

namespace ashfront {

// Textured, tinted rectangles in screen pixels (origin top left, y down), gathered and drawn a
// texture at a time in the order they were added, all uploaded at once when the pass ends.
class QuadBatch {
public:
    struct Rect {
        float x = 0, y = 0, w = 0, h = 0;
    };
    struct Uv {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v runs down the picture, as its rows do
    };

    explicit QuadBatch(const char* shaderHeader);
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Starts a pass over a screen of that size; blending on, depth off.
    void Begin(float screenWidth, float screenHeight);
    // texture nullptr: a plain rectangle of the colour.
    void Add(const GpuTexture* texture, const Rect& rect, const Color& color);
    void Add(const GpuTexture* texture, const Rect& rect, const Color& color, const Uv& uv);
    // Additive light (muzzle flash, blast), drawn with the texture's alpha as strength.
    void AddGlow(const GpuTexture* texture, const Rect& rect, const Color& color);
    // A plain rectangle shading from one colour at its top to another at its bottom.
    void AddGradient(const Rect& rect, const Color& top, const Color& bottom);
    void End();

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    void Push(const GpuTexture* texture, bool additive, const Rect& rect, const Color& top, const Color& bottom, const Uv& uv);
    void Flush();

    ShaderProgram shader_;
    int projection_ = -1;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned nearestSampler_ = 0;
    std::unique_ptr<GpuTexture> white_;
    // The quads of the pass so far, and the runs of them that share a texture and blending.
    enum class Blending : std::uint8_t { None, Over, Additive };
    struct Batch {
        unsigned texture;
        Blending blending;
        bool pixelForPixel;  // every quad the texture's own size on whole pixels: sampled nearest
        std::size_t firstQuad;
        std::size_t quadCount;
    };
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    float screenWidth_ = 1, screenHeight_ = 1;
};

}  // namespace ashfront
