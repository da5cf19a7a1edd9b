#include "render/QuadBatch.h"

#include <epoxy/gl.h>

#include <cstdint>

#include "render/Matrix4.h"

namespace ashfront {

namespace {

constexpr std::size_t kMostQuads = 4096;

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 tint;
uniform mat4 projection;
out vec2 pictureUv;
out vec4 pictureTint;
void main() {
    pictureUv = uv;
    pictureTint = tint;
    gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
in vec2 pictureUv;
in vec4 pictureTint;
uniform sampler2D picture;
out vec4 fragColor;
void main() {
    fragColor = texture(picture, pictureUv) * pictureTint;
}
)";

}  // namespace

QuadBatch::QuadBatch(const char* shaderHeader) : shader_(shaderHeader, kVertexShader, kFragmentShader) {
    projection_ = shader_.Uniform("projection");
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = std::make_unique<GpuTexture>(1, 1, white);

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMostQuads * 4 * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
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
    glBindVertexArray(0);
    vertices_.reserve(kMostQuads * 4);
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void QuadBatch::Begin(float screenWidth, float screenHeight) {
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    vertices_.clear();
    currentTexture_ = white_->id();
    currentAdditive_ = false;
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

void QuadBatch::AddGlow(const GpuTexture* texture, const Rect& rect, const Color& color) {
    Push(texture, true, rect, color, color, Uv{});
}

void QuadBatch::AddGradient(const Rect& rect, const Color& top, const Color& bottom) {
    Push(nullptr, false, rect, top, bottom, Uv{});
}

void QuadBatch::Push(const GpuTexture* texture, bool additive, const Rect& rect, const Color& top, const Color& bottom,
                     const Uv& uv) {
    if ((top.a <= 0.0f && bottom.a <= 0.0f) || rect.w == 0.0f || rect.h == 0.0f) return;
    const unsigned id = texture ? texture->id() : white_->id();
    if (id != currentTexture_ || additive != currentAdditive_ || vertices_.size() >= kMostQuads * 4) {
        Flush();
        currentTexture_ = id;
        currentAdditive_ = additive;
    }
    const float right = rect.x + rect.w, lower = rect.y + rect.h;
    vertices_.push_back({rect.x, rect.y, uv.u0, uv.v0, top.r, top.g, top.b, top.a});
    vertices_.push_back({right, rect.y, uv.u1, uv.v0, top.r, top.g, top.b, top.a});
    vertices_.push_back({rect.x, lower, uv.u0, uv.v1, bottom.r, bottom.g, bottom.b, bottom.a});
    vertices_.push_back({right, lower, uv.u1, uv.v1, bottom.r, bottom.g, bottom.b, bottom.a});
}

void QuadBatch::Flush() {
    if (vertices_.empty()) return;
    if (currentAdditive_)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, currentTexture_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    vertices_.clear();
}

void QuadBatch::End() {
    Flush();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace ashfront
