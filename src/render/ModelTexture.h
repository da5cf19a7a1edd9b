#pragma once

#include <cstddef>
#include <cstdint>

namespace ashfront {

// A model's picture on the GPU: repeated across its UVs and mipmapped, so a crate far off reads
// as its average colour rather than shimmering.
class ModelTexture {
public:
    // rgba holds width × height pixels, top row first (as glTF's UVs expect them).
    ModelTexture(int width, int height, const std::uint8_t* rgba);
    ~ModelTexture();
    ModelTexture(const ModelTexture&) = delete;
    ModelTexture& operator=(const ModelTexture&) = delete;

    void Bind() const;
    // What it takes of the GPU's memory: every mip level down to 1 x 1.
    std::size_t bytes() const { return bytes_; }

private:
    unsigned id_ = 0;
    std::size_t bytes_ = 0;
};

}  // namespace ashfront
