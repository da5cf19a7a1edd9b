#pragma once

#include <cstddef>
#include <span>

#include "render/Matrix4.h"

namespace ashfront {

// A GL buffer of placements, one Matrix4 after another, that instanced draws read a copy's
// matrix from. Filled anew each pass; it grows when a pass needs more room and never shrinks,
// so a steady frame asks the driver for no new storage.
class PlacementBuffer {
public:
    PlacementBuffer();
    ~PlacementBuffer();
    PlacementBuffer(const PlacementBuffer&) = delete;
    PlacementBuffer& operator=(const PlacementBuffer&) = delete;

    // Replaces what the buffer holds with `placements`, from its first byte.
    void Fill(std::span<const Matrix4> placements);
    unsigned id() const { return id_; }
    // The storage it holds on the GPU.
    std::size_t bytes() const { return capacity_; }

private:
    unsigned id_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace ashfront
