/*
 * Holds one pass's quads as two parallel lists, four vertices and one look per quad, and works out
 * which pixels differ from an earlier pass. QuadBatch adds quads through Add, may fold a veil into
 * the last one, and at the end of a whole-picture pass asks ChangedSince for the area to redraw.
 * Quads are matched by position in the order, so reordering counts as change.
 */
#include "render/QuadList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace ashfront {

namespace {

// Grows to hold the pixels a run of quads covers.
class Bounds {
public:
    void Include(const std::vector<QuadList::Vertex>& vertices, std::size_t firstQuad, std::size_t endQuad) {
        for (std::size_t i = firstQuad * 4; i < endQuad * 4; ++i) {
            left_ = std::min(left_, vertices[i].x);
            top_ = std::min(top_, vertices[i].y);
            right_ = std::max(right_, vertices[i].x);
            bottom_ = std::max(bottom_, vertices[i].y);
        }
    }
    QuadList::PixelArea Pixels() const {
        // The edges start inverted, so with nothing included this gives an empty area. Otherwise
        // it rounds outwards: 10.2 to 20.5 becomes x 10, width 11.
        if (left_ >= right_ || top_ >= bottom_) return {};
        const int x = static_cast<int>(std::floor(left_)), y = static_cast<int>(std::floor(top_));
        return {x, y, static_cast<int>(std::ceil(right_)) - x, static_cast<int>(std::ceil(bottom_)) - y};
    }

private:
    float left_ = std::numeric_limits<float>::max(), top_ = std::numeric_limits<float>::max();
    float right_ = std::numeric_limits<float>::lowest(), bottom_ = std::numeric_limits<float>::lowest();
};

}  // namespace

void QuadList::Clear() {
    vertices_.clear();
    looks_.clear();
}

void QuadList::Add(const Vertex (&corners)[4], const Look& look) {
    vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
    looks_.push_back(look);
}

bool QuadList::VeilLast(float left, float top, float right, float bottom, const Color& veil) {
    if (vertices_.empty()) return false;
    Vertex* const corners = &vertices_[vertices_.size() - 4];
    const bool same = corners[0].x == left && corners[0].y == top && corners[1].x == right && corners[1].y == top &&
                      corners[2].x == left && corners[2].y == bottom && corners[3].x == right && corners[3].y == bottom;
    if (!same) return false;
    // Blending the veil over an opaque colour c gives c * (1 - a) + veil * a.
    const float keep = 1.0f - veil.a;
    for (Vertex* corner = corners; corner != corners + 4; ++corner) {
        corner->r *= keep;
        corner->g *= keep;
        corner->b *= keep;
        // An earlier veil's lift is dimmed too, so veils stack: lift 0.2 under a 0.4 veil at alpha
        // 0.5 becomes 0.3. Alpha is left alone, keeping the quad opaque.
        corner->lr = corner->lr * keep + veil.r * veil.a;
        corner->lg = corner->lg * keep + veil.g * veil.a;
        corner->lb = corner->lb * keep + veil.b * veil.a;
    }
    return true;
}

// Compares vertex bytes, depth and lift included; a Vertex is all floats, with no padding to upset
// memcmp.
bool QuadList::SameQuad(std::size_t index, const QuadList& other, std::size_t otherIndex) const {
    return looks_[index] == other.looks_[otherIndex] &&
           std::memcmp(&vertices_[index * 4], &other.vertices_[otherIndex * 4], 4 * sizeof(Vertex)) == 0;
}

QuadList::PixelArea QuadList::ChangedSince(const QuadList& before) const {
    Bounds changed;
    if (size() == before.size()) {
        // The usual steady frame: the same quads, a few of them moved or retinted.
        for (std::size_t i = 0; i < size(); ++i)
            if (!SameQuad(i, before, i)) {
                changed.Include(vertices_, i, i + 1);
                // The old place counts too, or a moved quad would leave its former image behind.
                changed.Include(before.vertices_, i, i + 1);
            }
        return changed.Pixels();
    }
    // Quads came or went: what lies between the common start and the common end changed.
    const std::size_t shorter = std::min(size(), before.size());
    std::size_t start = 0;
    while (start < shorter && SameQuad(start, before, start)) ++start;
    // Stopping at shorter - start keeps a quad from being matched from both ends. From A B C to A
    // X B C, start is 1 and end is 2, leaving only X.
    std::size_t end = 0;
    while (end < shorter - start && SameQuad(size() - 1 - end, before, before.size() - 1 - end)) ++end;
    changed.Include(vertices_, start, size() - end);
    changed.Include(before.vertices_, start, before.size() - end);
    return changed.Pixels();
}

}  // namespace ashfront
