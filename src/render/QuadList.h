#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"

namespace ashfront {

// The quads of one pass in drawing order: their corners as the vertex buffer takes them and what
// each is drawn with, so that a pass can be compared with the one before it.
class QuadList {
public:
    // The picture's colour is multiplied by r, g, b, a and then lifted by lr, lg, lb; depth is
    // the depth test's, -1 nearest to 1 farthest.
    struct Vertex {
        float x, y, u, v, r, g, b, a;
        float lr = 0, lg = 0, lb = 0;
        float depth = 0;
    };
    // What a quad is drawn with besides its corners: the picture (by content, see
    // GpuTexture::contentKey) and how it is blended and sampled.
    struct Look {
        std::uint64_t picture = 0;
        std::uint8_t blending = 0;
        bool pixelForPixel = false;
        bool operator==(const Look&) const = default;
    };
    // Whole screen pixels, origin top left; empty when width or height is 0.
    struct PixelArea {
        int x = 0, y = 0, width = 0, height = 0;
        bool empty() const { return width <= 0 || height <= 0; }
    };

    void Clear();
    // Corners in the order top left, top right, bottom left, bottom right.
    void Add(const Vertex (&corners)[4], const Look& look);

    // Lays a plain veil of that colour (its alpha the veil's strength) into the colour of the
    // last quad added, when that quad's corners are exactly these; false, and nothing changed,
    // when they are not. The last quad must be opaque for the result to be the blended one.
    bool VeilLast(float left, float top, float right, float bottom, const Color& veil);

    std::size_t size() const { return looks_.size(); }
    const std::vector<Vertex>& vertices() const { return vertices_; }

    // The smallest area outside which this pass draws exactly what `before` drew: the bounds of
    // every quad that was added, removed or changed, where it was and where it is.
    PixelArea ChangedSince(const QuadList& before) const;

private:
    bool SameQuad(std::size_t index, const QuadList& other, std::size_t otherIndex) const;

    std::vector<Vertex> vertices_;
    std::vector<Look> looks_;
};

}  // namespace ashfront
