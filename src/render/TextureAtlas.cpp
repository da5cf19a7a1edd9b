/*
 * Puts pictures into one shared texture and hands each back as a GpuTexture built with its slot
 * and its texture coordinates. Place asks the packer for room, uploads the picture with its border
 * through the reused padded_ buffer and turns the slot into an area; without a slot it makes a
 * separate texture. The constructor calls Place itself for white_, so the shared texture has to be
 * created before that.
 */
#include "render/TextureAtlas.h"

#include "render/ClampedTexture.h"
#include "render/OpenGl.h"

#include <algorithm>
#include <cstring>

namespace ashfront {

namespace {

// Each picture sits in a border of its own edge pixels, so linear sampling at its edges reads
// them and not a neighbour's, as clamping would on a texture of its own.
constexpr int kBorder = 1;

}  // namespace

TextureAtlas::TextureAtlas() {
    id_ = CreateClampedTexture(kSize, kSize, nullptr, GL_LINEAR);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = Place(1, 1, white);
}

TextureAtlas::~TextureAtlas() {
    // The white region was built on the atlas texture, so it goes before that texture is deleted.
    white_.reset();
    glDeleteTextures(1, &id_);
}

std::unique_ptr<GpuTexture> TextureAtlas::Place(int width, int height, const std::uint8_t* rgba, GpuTexture::Filter ownFilter) {
    const std::optional<ShelfPacker::Slot> slot =
        width <= kLargestSide && height <= kLargestSide ? packer_.Reserve(width + 2 * kBorder, height + 2 * kBorder)
                                                        : std::nullopt;
    if (!slot) return std::make_unique<GpuTexture>(width, height, rgba, ownFilter);

    // A picture of 30 by 10 pixels takes a slot of 32 by 12.
    const int paddedWidth = width + 2 * kBorder, paddedHeight = height + 2 * kBorder;
    padded_.resize(static_cast<std::size_t>(paddedWidth) * static_cast<std::size_t>(paddedHeight) * 4);
    for (int y = 0; y < paddedHeight; ++y) {
        // Clamping repeats the edges: for a height of 10, padded rows 0 and 1 both read source row
        // 0, and rows 10 and 11 both read row 9.
        const int sourceY = std::clamp(y - kBorder, 0, height - 1);
        for (int x = 0; x < paddedWidth; ++x) {
            const int sourceX = std::clamp(x - kBorder, 0, width - 1);
            std::memcpy(&padded_[(static_cast<std::size_t>(y) * paddedWidth + x) * 4],
                        rgba + (static_cast<std::size_t>(sourceY) * width + sourceX) * 4, 4);
        }
    }
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot->x, slot->y, paddedWidth, paddedHeight, GL_RGBA, GL_UNSIGNED_BYTE, padded_.data());

    // The area leaves the border out: a picture 30 wide in a slot at x = 0 spans 1/2048 to
    // 31/2048.
    const float texel = 1.0f / static_cast<float>(kSize);
    const GpuTexture::Area area{static_cast<float>(slot->x + kBorder) * texel, static_cast<float>(slot->y + kBorder) * texel,
                                static_cast<float>(slot->x + kBorder + width) * texel,
                                static_cast<float>(slot->y + kBorder + height) * texel};
    return std::unique_ptr<GpuTexture>(new GpuTexture(*this, id_, *slot, area, width, height, rgba));
}

}  // namespace ashfront
