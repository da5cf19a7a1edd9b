#pragma once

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

private:
    unsigned id_ = 0;
};

}  // namespace ashfront
