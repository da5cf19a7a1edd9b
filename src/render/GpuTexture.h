#pragma once

#include <cstdint>

#include "render/ShelfPacker.h"

namespace ashfront {

class TextureAtlas;

// One RGBA picture on the GPU, clamped at its edges: a texture of its own, or a region of a
// shared atlas (see TextureAtlas), which lets the quads around it share a draw.
class GpuTexture {
public:
    // Linear for pictures drawn at any size; nearest for those only ever drawn pixel for pixel
    // (label text, plain colour), which looks the same and costs a software rasteriser far less.
    enum class Filter { Linear, Nearest };
    // Where the picture lies in the GPU texture, in texture coordinates.
    struct Area {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };

    // A texture of its own; rgba holds width × height pixels, top row first.
    GpuTexture(int width, int height, const std::uint8_t* rgba, Filter filter = Filter::Linear);
    ~GpuTexture();
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    // The GPU texture the picture lies in, shared by everything in the same atlas.
    unsigned id() const { return id_; }
    const Area& area() const { return area_; }
    bool inAtlas() const { return atlas_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Every pixel fully covers what lies under it, so it can be drawn without blending.
    bool opaque() const { return opaque_; }
    // Equal for pictures of the same size, sampling and pixels, wherever they lie on the GPU: a
    // driver may hand a deleted texture's name to the next one made, and an atlas reuses its
    // space, so a redraw that must know whether a picture changed compares this instead.
    std::uint64_t contentKey() const { return contentKey_; }

private:
    friend class TextureAtlas;
    // A region of the atlas's texture, its pixels already there; the slot goes back when this goes.
    GpuTexture(TextureAtlas& atlas, unsigned atlasId, const ShelfPacker::Slot& slot, const Area& area, int width, int height,
               const std::uint8_t* rgba);
    void Describe(int width, int height, const std::uint8_t* rgba, Filter filter);

    unsigned id_ = 0;
    TextureAtlas* atlas_ = nullptr;
    ShelfPacker::Slot slot_;
    Area area_;
    std::uint64_t contentKey_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool opaque_ = true;
};

}  // namespace ashfront
