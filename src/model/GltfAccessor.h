#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/TinyGltf.h"

namespace ashfront {

// Reads an accessor's elements as numbers, whatever their stored type, normalised integers as
// 0..1 (or -1..1). Throws ModelFileError naming the file when the accessor is not there, is
// sparse or reaches past its buffer.
class GltfAccessor {
public:
    GltfAccessor(const tinygltf::Model& gltf, int index, const std::string& file, const std::string& what);

    std::size_t count() const { return count_; }
    std::size_t components() const { return components_; }

    float Float(std::size_t element, std::size_t component) const;
    std::uint32_t Index(std::size_t element, std::size_t component) const;

private:
    const unsigned char* data_ = nullptr;
    int componentType_ = 0;
    bool normalized_ = false;
    std::size_t components_ = 0;
    std::size_t count_ = 0;
    std::size_t stride_ = 0;
};

}  // namespace ashfront
