#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "render/GpuTexture.h"
#include "render/ShelfPacker.h"

namespace ashfront {

// One large texture that the UI's small pictures and label texts share, so that a screen of
// them draws in a few draws: llvmpipe pays dearly for every change of texture between draws.
// Pictures too large for it, or that find it full, get a texture of their own. Must outlive
// every picture placed in it.
class TextureAtlas {
public:
    static constexpr int kSize = 2048;
    // Larger pictures would crowd the small ones out, and are few.
    static constexpr int kLargestSide = 512;

    TextureAtlas();
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // rgba holds width × height pixels, top row first. `ownFilter` samples the picture when it
    // gets a texture of its own; in the atlas it is sampled linearly, which on whole pixels at
    // its own size shows the same as nearest.
    std::unique_ptr<GpuTexture> Place(int width, int height, const std::uint8_t* rgba,
                                      GpuTexture::Filter ownFilter = GpuTexture::Filter::Linear);
    // A white region for plain colour, sampled at its centre.
    const GpuTexture& white() const { return *white_; }

private:
    friend class GpuTexture;
    void Release(const ShelfPacker::Slot& slot) { packer_.Free(slot); }

    unsigned id_ = 0;
    ShelfPacker packer_{kSize, kSize};
    std::vector<std::uint8_t> padded_;
    std::unique_ptr<GpuTexture> white_;
};

}  // namespace ashfront
