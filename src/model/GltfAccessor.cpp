/*
 * Checks once, in the constructor, that an accessor's elements lie inside its buffer view and
 * buffer, then reads them by byte offset. Float and Index do no checking of their own, so callers
 * keep element below count() and component below components(). The data is not copied: data_
 * points into the glTF model's buffer, which must outlive this object unchanged.
 */
#include "model/GltfAccessor.h"

#include <algorithm>
#include <cstring>

#include "model/ModelFile.h"

namespace ashfront {

GltfAccessor::GltfAccessor(const tinygltf::Model& gltf, int index, const std::string& file, const std::string& what) {
    if (index < 0 || static_cast<std::size_t>(index) >= gltf.accessors.size()) throw ModelFileError(file, what + " names no accessor");
    const tinygltf::Accessor& accessor = gltf.accessors[static_cast<std::size_t>(index)];
    if (accessor.sparse.isSparse) throw ModelFileError(file, what + " is a sparse accessor, which is not read");
    if (accessor.bufferView < 0) throw ModelFileError(file, what + " has no buffer view");
    const tinygltf::BufferView& view = gltf.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    const tinygltf::Buffer& buffer = gltf.buffers[static_cast<std::size_t>(view.buffer)];
    componentType_ = accessor.componentType;
    normalized_ = accessor.normalized;
    components_ = static_cast<std::size_t>(tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)));
    const auto componentSize = static_cast<std::size_t>(tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(componentType_)));
    count_ = accessor.count;
    // A stride of 0 in the view means tightly packed elements: three floats then step by 12 bytes.
    // Interleaved data gives its own, larger step.
    stride_ = view.byteStride ? view.byteStride : components_ * componentSize;
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    // The last element needs only its own bytes, not a whole stride: 10 elements of 12 bytes at a
    // stride of 32 end 9 * 32 + 12 = 300 bytes after start. With no elements nothing is read, and
    // count_ - 1 would wrap round.
    const std::size_t end = count_ == 0 ? start : start + (count_ - 1) * stride_ + components_ * componentSize;
    if (end > buffer.data.size() || end > view.byteOffset + view.byteLength) throw ModelFileError(file, what + " reaches past the end of its buffer");
    data_ = buffer.data.data() + start;
}

float GltfAccessor::Float(std::size_t element, std::size_t component) const {
    const unsigned char* at = data_ + element * stride_;
    switch (componentType_) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float value;
            // Copied byte by byte because the offset need not be aligned for a float; the other
            // wide types are read the same way.
            std::memcpy(&value, at + component * 4, 4);
            return value;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: {
            const float value = at[component];
            return normalized_ ? value / 255.0f : value;
        }
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const float value = static_cast<signed char>(at[component]);
            // Signed types have one more negative value than positive: -128 / 127 falls just below
            // -1 and is clamped.
            return normalized_ ? std::max(value / 127.0f, -1.0f) : value;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t value;
            std::memcpy(&value, at + component * 2, 2);
            return normalized_ ? static_cast<float>(value) / 65535.0f : static_cast<float>(value);
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            std::int16_t value;
            std::memcpy(&value, at + component * 2, 2);
            return normalized_ ? std::max(static_cast<float>(value) / 32767.0f, -1.0f) : static_cast<float>(value);
        }
        default:
            // Unsigned ints come through here; above 2^24 a float can no longer hold each of them
            // exactly, so indices should be read with Index.
            return static_cast<float>(Index(element, component));
    }
}

std::uint32_t GltfAccessor::Index(std::size_t element, std::size_t component) const {
    const unsigned char* at = data_ + element * stride_;
    switch (componentType_) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return at[component];
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t value;
            std::memcpy(&value, at + component * 2, 2);
            return value;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            std::uint32_t value;
            std::memcpy(&value, at + component * 4, 4);
            return value;
        }
        default:
            // Stored floats are read through Float and lose their fraction, 3.7 becoming 3.
            return static_cast<std::uint32_t>(Float(element, component));
    }
}

}  // namespace ashfront
