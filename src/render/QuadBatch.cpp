#include "render/QuadBatch.h"

#include "render/OpenGl.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "render/Matrix4.h"

namespace ashfront {

namespace {

constexpr std::size_t kMostQuads = 4096;
// In pixels: about what blending costs llvmpipe in the time of one more draw.
constexpr float kSmallestUnblended = 32768.0f;

using Vertex = QuadList::Vertex;

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 tint;
layout(location = 3) in vec3 lift;
layout(location = 4) in float depth;
uniform mat4 projection;
out vec2 pictureUv;
out vec4 pictureTint;
out vec3 pictureLift;
void main() {
    pictureUv = uv;
    pictureTint = tint;
    pictureLift = lift;
    gl_Position = vec4((projection * vec4(position, 0.0, 1.0)).xy, depth, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
in vec2 pictureUv;
in vec4 pictureTint;
in vec3 pictureLift;
uniform sampler2D picture;
out vec4 fragColor;
void main() {
    fragColor = texture(picture, pictureUv) * pictureTint + vec4(pictureLift, 0.0);
}
)";

}  // namespace

QuadBatch::QuadBatch(const char* shaderHeader, const TextureAtlas& atlas)
    : shader_(shaderHeader, kVertexShader, kFragmentShader), white_(atlas.white()) {
    projection_ = shader_.Uniform("projection");

    glGenSamplers(1, &nearestSampler_);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    std::vector<std::uint16_t> indices;
    indices.reserve(kMostQuads * 6);
    for (std::size_t quad = 0; quad < kMostQuads; ++quad) {
        const auto first = static_cast<std::uint16_t>(quad * 4);
        for (const std::uint16_t corner : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<std::uint16_t>(first + corner));
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, lr)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, depth)));
    glBindVertexArray(0);
    batches_.reserve(kMostQuads);
}

QuadBatch::~QuadBatch() {
    glDeleteSamplers(1, &nearestSampler_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void QuadBatch::Begin(float screenWidth, float screenHeight, bool depthTested) {
    Start(screenWidth, screenHeight);
    whole_ = false;
    depthTested_ = depthTested;
    if (depthTested) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
    }
    lastWholeValid_ = false;  // what it leaves in the target is no longer the last whole picture
}

void QuadBatch::BeginWhole(float screenWidth, float screenHeight, const Color& background, bool targetKept) {
    Start(screenWidth, screenHeight);
    whole_ = true;
    depthTested_ = false;
    background_ = background;
    lastWholeValid_ = lastWholeValid_ && targetKept && screenWidth == lastWidth_ && screenHeight == lastHeight_ &&
                      background == lastBackground_;
}

void QuadBatch::Start(float screenWidth, float screenHeight) {
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    depth_ = 0.0f;
    quads_.Clear();
    batches_.clear();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    shader_.Use();
    glUniformMatrix4fv(projection_, 1, GL_FALSE, Matrix4::Orthographic(0, screenWidth, screenHeight, 0).data());
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
}

void QuadBatch::Add(const GpuTexture* texture, const Rect& rect, const Color& color) {
    Push(texture, false, rect, color, color, Uv{});
}

void QuadBatch::Add(const GpuTexture* texture, const Rect& rect, const Color& color, const Uv& uv) {
    Push(texture, false, rect, color, color, uv);
}

void QuadBatch::AddTurned(const GpuTexture* texture, const Rect& rect, const std::array<Vector2, 4>& corners,
                          const Color& color, const Uv& uv) {
    Push(texture, false, rect, color, color, uv, &corners);
}

void QuadBatch::AddGlow(const GpuTexture* texture, const Rect& rect, const Color& color) {
    Push(texture, true, rect, color, color, Uv{});
}

void QuadBatch::AddGlowTurned(const GpuTexture* texture, const Rect& rect, const std::array<Vector2, 4>& corners,
                              const Color& color) {
    Push(texture, true, rect, color, color, Uv{}, &corners);
}

void QuadBatch::AddGradient(const Rect& rect, const Color& top, const Color& bottom) {
    Push(nullptr, false, rect, top, bottom, Uv{});
}

void QuadBatch::Push(const GpuTexture* texture, bool additive, const Rect& rect, const Color& top, const Color& bottom,
                     const Uv& uv, const std::array<Vector2, 4>* turned) {
    if ((top.a <= 0.0f && bottom.a <= 0.0f) || rect.w == 0.0f || rect.h == 0.0f) return;
    const GpuTexture& picture = texture ? *texture : white_;
    // Large opaque quads skip blending, which a software rasteriser pays for by the pixel; a
    // small one is blended all the same, since a draw of its own would cost more.
    const bool opaque = picture.opaque() && top.a >= 1.0f && bottom.a >= 1.0f;
    const Blending blending = additive                                        ? Blending::Additive
                              : opaque && rect.w * rect.h >= kSmallestUnblended ? Blending::None
                                                                              : Blending::Over;
    // A plain veil over an opaque quad of the same size (a menu screen dimming the backdrop)
    // goes into that quad's colour instead: the same picture without blending a whole screen.
    const bool veil = !texture && !additive && !turned && top == bottom;
    if (veil && blending == Blending::Over && !batches_.empty() && batches_.back().blending == Blending::None &&
        quads_.VeilLast(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h, top))
        return;
    // A picture of its own shown at its own size on whole pixels looks the same sampled nearest,
    // which a software rasteriser does far faster than linear. In the atlas, where the quads
    // around it share its draw, it stays linear, which there shows the same.
    const bool pixelForPixel = !picture.inAtlas() && !turned && rect.w == static_cast<float>(picture.width()) &&
                               rect.h == static_cast<float>(picture.height()) && rect.x == std::floor(rect.x) &&
                               rect.y == std::floor(rect.y) && uv.u0 == 0.0f && uv.v0 == 0.0f && uv.u1 == 1.0f && uv.v1 == 1.0f;
    // Plain colour samples the middle of the white region; pictures map into their area.
    const GpuTexture::Area& area = picture.area();
    const Uv within = texture ? uv : Uv{0.5f, 0.5f, 0.5f, 0.5f};
    const auto across = [&](float u) { return area.u0 + (area.u1 - area.u0) * u; };
    const auto down = [&](float v) { return area.v0 + (area.v1 - area.v0) * v; };
    const Uv mapped{across(within.u0), down(within.v0), across(within.u1), down(within.v1)};
    if (quads_.size() >= kMostQuads) {
        if (whole_) RedrawWhole();
        Flush();
    }
    if (batches_.empty() || batches_.back().texture != picture.id() || batches_.back().blending != blending ||
        batches_.back().pixelForPixel != pixelForPixel)
        batches_.push_back({picture.id(), blending, pixelForPixel, quads_.size(), 0});
    ++batches_.back().quadCount;
    const float right = rect.x + rect.w, lower = rect.y + rect.h;
    const std::array<Vector2, 4> at = turned ? *turned : std::array<Vector2, 4>{{{rect.x, rect.y}, {right, rect.y}, {rect.x, lower}, {right, lower}}};
    const QuadList::Vertex corners[4] = {
        {at[0].x, at[0].y, mapped.u0, mapped.v0, top.r, top.g, top.b, top.a, 0, 0, 0, depth_},
        {at[1].x, at[1].y, mapped.u1, mapped.v0, top.r, top.g, top.b, top.a, 0, 0, 0, depth_},
        {at[2].x, at[2].y, mapped.u0, mapped.v1, bottom.r, bottom.g, bottom.b, bottom.a, 0, 0, 0, depth_},
        {at[3].x, at[3].y, mapped.u1, mapped.v1, bottom.r, bottom.g, bottom.b, bottom.a, 0, 0, 0, depth_}};
    quads_.Add(corners, {picture.contentKey(), static_cast<std::uint8_t>(blending), pixelForPixel});
}

void QuadBatch::RedrawWhole() {
    whole_ = false;
    lastWholeValid_ = false;
    glClearColor(background_.r, background_.g, background_.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void QuadBatch::DrawWithin(const QuadList::PixelArea& area) {
    glEnable(GL_SCISSOR_TEST);
    // The scissor counts rows from the bottom of the target.
    glScissor(area.x, static_cast<int>(std::lround(screenHeight_)) - area.y - area.height, area.width, area.height);
    glClearColor(background_.r, background_.g, background_.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    Flush();
    glDisable(GL_SCISSOR_TEST);
}

void QuadBatch::Flush() {
    if (quads_.size() == 0) return;
    // One upload for the whole pass, into fresh storage: rewriting a buffer that earlier draws
    // still read from would make the driver wait for them (llvmpipe does, at every texture
    // change). The storage keeps one size, so the driver reuses its blocks rather than allocate,
    // grown in powers of two to the largest pass so far rather than room for the most quads:
    // WebGL clears every byte asked for.
    const std::vector<Vertex>& vertices = quads_.vertices();
    const std::size_t bytes = vertices.size() * sizeof(Vertex);
    storageBytes_ = std::max(storageBytes_, std::bit_ceil(bytes));
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(storageBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    for (const Batch& batch : batches_) {
        if (batch.blending == Blending::None) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            if (batch.blending == Blending::Additive)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glBindSampler(0, batch.pixelForPixel ? nearestSampler_ : 0);
        // The index buffer numbers every quad's corners from the start of the vertex buffer, so a
        // batch starts at its first quad's indices.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(batch.firstQuad * 6 * sizeof(std::uint16_t)));
    }
    quads_.Clear();
    batches_.clear();
    glBindSampler(0, 0);
}

void QuadBatch::End() {
    if (whole_) {
        const QuadList::PixelArea screen{0, 0, static_cast<int>(std::lround(screenWidth_)), static_cast<int>(std::lround(screenHeight_))};
        QuadList::PixelArea area = lastWholeValid_ ? quads_.ChangedSince(lastWhole_) : screen;
        // Clipped to the screen, where quads reaching past its edges have nothing to draw.
        const int right = std::min(area.x + area.width, screen.width), bottom = std::min(area.y + area.height, screen.height);
        area.x = std::max(area.x, 0);
        area.y = std::max(area.y, 0);
        area.width = right - area.x;
        area.height = bottom - area.y;
        lastWhole_ = quads_;  // copied into storage it already has: no allocation once steady
        lastWholeValid_ = true;
        lastWidth_ = screenWidth_;
        lastHeight_ = screenHeight_;
        lastBackground_ = background_;
        lastPassDrew_ = !area.empty();
        if (lastPassDrew_) DrawWithin(area);
        quads_.Clear();
        batches_.clear();
    } else {
        lastPassDrew_ = true;
        Flush();
    }
    if (depthTested_) {
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
        depthTested_ = false;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace ashfront
