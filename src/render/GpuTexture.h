#pragma once

#include <cstdint>

namespace ashfront {

// One RGBA texture on the GPU, clamped at its edges.
class GpuTexture {
public:
    // Linear for pictures drawn at any size; nearest for those only ever drawn pixel for pixel
    // (label text, plain colour), which looks the same and costs a software rasteriser far less.
    enum class Filter { Linear, Nearest };

    // rgba holds width × height pixels, top row first.
    GpuTexture(int width, int height, const std::uint8_t* rgba, Filter filter = Filter::Linear);
    ~GpuTexture();
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    unsigned id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Every pixel fully covers what lies under it, so it can be drawn without blending.
    bool opaque() const { return opaque_; }
    // Equal for textures of the same size, sampling and pixels, whatever their name on the GPU:
    // a driver may hand a deleted texture's name to the next one made, so a redraw that must
    // know whether a picture changed compares this instead.
    std::uint64_t contentKey() const { return contentKey_; }

private:
    unsigned id_ = 0;
    std::uint64_t contentKey_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool opaque_ = true;
};

}  // namespace ashfront
