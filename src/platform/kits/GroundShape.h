#pragma once

#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

// The shape of a level's ground over its play area: a grid of heights, `cellSize` metres apart,
// the first at `origin` (its least x and z corner) and each row running along x, the rows
// following each other along z. Heights are measured from origin.y, and between the grid's points
// the ground is bilinear. Outside the grid it keeps the height of its nearest edge, so the level's
// flat ground beyond meets an edge at origin.y. Like LevelSurfaces it sits on the level's
// object and counts while that object is active.
class GroundShape : public Component {
public:
    Vector3 origin;
    float cellSize = 1.0f;
    std::vector<std::vector<float>> heights;

    bool counts() const { return gameObject().activeInHierarchy(); }

    float HeightAt(float x, float z) const;
    // The upward unit normal of the ground there.
    Vector3 NormalAt(float x, float z) const;
    // Where a ray along a unit direction first goes under the ground within maxDistance.
    bool Raycast(Vector3 from, Vector3 direction, float maxDistance, float& distance) const;
    // Whether the straight segment goes deeper than `depth` under the ground anywhere: a rise in
    // the way of a line of sight, forgiving a line that only grazes the ground at its ends.
    bool Dips(Vector3 from, Vector3 to, float depth) const;

    std::size_t columns() const { return heights.empty() ? 0 : heights.front().size(); }
    std::size_t rows() const { return heights.size(); }

    static void Reflect(TypeBuilder<GroundShape>& type) {
        type.Field("origin", &GroundShape::origin)
            .Field("cellSize", &GroundShape::cellSize,
                   [](const float& metres) { return std::string(metres > 0.0f ? "" : "must be more than 0"); })
            .Field("heights", &GroundShape::heights, [](const std::vector<std::vector<float>>& grid) {
                if (grid.size() < 2 || grid.front().size() < 2) return std::string("must be at least 2 rows of 2 heights");
                for (const auto& row : grid)
                    if (row.size() != grid.front().size()) return std::string("every row must hold as many heights as the first");
                return std::string();
            });
    }

private:
    // The height of a grid point, its column and row clamped to the grid.
    float Point(long column, long row) const;
};

}  // namespace ashfront
