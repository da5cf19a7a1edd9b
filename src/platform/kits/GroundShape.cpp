#include "platform/kits/GroundShape.h"

#include <algorithm>
#include <cmath>

namespace ashfront {

float GroundShape::Point(long column, long row) const {
    const long lastColumn = static_cast<long>(columns()) - 1, lastRow = static_cast<long>(rows()) - 1;
    const auto& line = heights[static_cast<std::size_t>(std::clamp(row, 0L, lastRow))];
    return line[static_cast<std::size_t>(std::clamp(column, 0L, lastColumn))];
}

float GroundShape::HeightAt(float x, float z) const {
    if (heights.empty()) return origin.y;
    // Clamped first, so the edge's height holds beyond it.
    const float u = std::clamp((x - origin.x) / cellSize, 0.0f, static_cast<float>(columns() - 1));
    const float v = std::clamp((z - origin.z) / cellSize, 0.0f, static_cast<float>(rows() - 1));
    const long column = static_cast<long>(std::floor(u)), row = static_cast<long>(std::floor(v));
    const float across = u - static_cast<float>(column), along = v - static_cast<float>(row);
    const float near = Point(column, row) + (Point(column + 1, row) - Point(column, row)) * across;
    const float far = Point(column, row + 1) + (Point(column + 1, row + 1) - Point(column, row + 1)) * across;
    return origin.y + near + (far - near) * along;
}

Vector3 GroundShape::NormalAt(float x, float z) const {
    // Central differences over a fifth of a cell: the slope of the cell the point is in.
    const float reach = cellSize * 0.2f;
    const float dx = (HeightAt(x + reach, z) - HeightAt(x - reach, z)) / (2.0f * reach);
    const float dz = (HeightAt(x, z + reach) - HeightAt(x, z - reach)) / (2.0f * reach);
    return Vector3{-dx, 1.0f, -dz}.Normalized();
}

bool GroundShape::Raycast(Vector3 from, Vector3 direction, float maxDistance, float& distance) const {
    if (heights.empty() || maxDistance <= 0.0f) return false;
    const auto above = [&](float t) {
        const Vector3 p = from + direction * t;
        return p.y - HeightAt(p.x, p.z);
    };
    if (above(0.0f) < 0.0f) return false;  // starting under the ground: nothing to strike from below
    // March in steps of a quarter cell along the ground (a steep ray in steps of that drop), then
    // halve the step that went under until it is a millimetre.
    const float flat = std::hypot(direction.x, direction.z);
    const float step = cellSize * 0.25f / std::max(flat, std::abs(direction.y) * 0.25f + 1e-3f);
    float before = 0.0f;
    for (float t = std::min(step, maxDistance);; t = std::min(t + step, maxDistance)) {
        if (above(t) < 0.0f) {
            float low = before, high = t;
            while (high - low > 1e-3f) {
                const float middle = (low + high) * 0.5f;
                (above(middle) < 0.0f ? high : low) = middle;
            }
            distance = high;
            return true;
        }
        if (t >= maxDistance) return false;
        before = t;
    }
}

bool GroundShape::Dips(Vector3 from, Vector3 to, float depth) const {
    if (heights.empty()) return false;
    const Vector3 span = to - from;
    const float along = std::hypot(span.x, span.z);
    const int samples = std::max(2, static_cast<int>(std::ceil(along / (cellSize * 0.5f))));
    for (int i = 1; i < samples; ++i) {
        const Vector3 p = from + span * (static_cast<float>(i) / static_cast<float>(samples));
        if (p.y < HeightAt(p.x, p.z) - depth) return true;
    }
    return false;
}

}  // namespace ashfront
