#pragma once

#include <cstdint>

namespace ashfront {

// What one pass of a frame asked the GPU to draw: its draw calls and their triangles.
struct DrawTally {
    int draws = 0;
    std::int64_t triangles = 0;

    void Add(std::int64_t drawnTriangles) {
        ++draws;
        triangles += drawnTriangles;
    }
    DrawTally& operator+=(const DrawTally& other) {
        draws += other.draws;
        triangles += other.triangles;
        return *this;
    }
};

}  // namespace ashfront
