#include "render/GpuTexture.h"

#include "render/ClampedTexture.h"
#include "render/OpenGl.h"

#include <cstddef>
#include <cstring>

#include "render/TextureAtlas.h"

namespace ashfront {

namespace {

// FNV-1a over 64-bit words: a texture is made once and hashed once, and a word at a time keeps
// a full-screen picture well under a millisecond.
std::uint64_t HashPixels(int width, int height, GpuTexture::Filter filter, const std::uint8_t* rgba, std::size_t bytes) {
    constexpr std::uint64_t kPrime = 0x100000001b3ULL;
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    const auto mix = [&hash](std::uint64_t word) { hash = (hash ^ word) * kPrime; };
    mix(static_cast<std::uint64_t>(width) << 32 | static_cast<std::uint32_t>(height));
    mix(static_cast<std::uint64_t>(filter));
    std::size_t at = 0;
    for (; at + 8 <= bytes; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, rgba + at, 8);
        mix(word);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, rgba + at, bytes - at);
    mix(tail);
    return hash;
}

}  // namespace

GpuTexture::GpuTexture(int width, int height, const std::uint8_t* rgba, Filter filter) {
    Describe(width, height, rgba, filter);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    id_ = CreateClampedTexture(width, height, rgba, filter == Filter::Nearest ? GL_NEAREST : GL_LINEAR);
}

GpuTexture::GpuTexture(TextureAtlas& atlas, unsigned atlasId, const ShelfPacker::Slot& slot, const Area& area, int width,
                       int height, const std::uint8_t* rgba)
    : id_(atlasId), atlas_(&atlas), slot_(slot), area_(area) {
    // Sampled like a texture of its own drawn at any size.
    Describe(width, height, rgba, Filter::Linear);
}

void GpuTexture::Describe(int width, int height, const std::uint8_t* rgba, Filter filter) {
    width_ = width;
    height_ = height;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t i = 0; i < pixels && opaque_; ++i) opaque_ = rgba[i * 4 + 3] == 255;
    contentKey_ = HashPixels(width, height, filter, rgba, pixels * 4);
}

GpuTexture::~GpuTexture() {
    if (atlas_)
        atlas_->Release(slot_);
    else
        glDeleteTextures(1, &id_);
}

}  // namespace ashfront
