#pragma once

#include <cstddef>

namespace ashfront {

class GroundShape;

// A level's shaped ground as one mesh: a vertex at each point of its grid, with the ground's
// normal there, two triangles a cell, and round the grid the flat floor out to the edges of
// `floor` (least x and z, then greatest), so the whole ground is one draw. Laid out as the boxes
// are (position, normal), so the level's material draws it, placed where the shape says.
class GroundMesh {
public:
    struct Floor {
        float minX, minZ, maxX, maxZ;
    };
    GroundMesh(const GroundShape& shape, Floor floor);
    ~GroundMesh();
    GroundMesh(const GroundMesh&) = delete;
    GroundMesh& operator=(const GroundMesh&) = delete;

    void Bind() const;
    void Draw() const;
    std::size_t triangles() const { return indexCount_ / 3; }

private:
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::size_t indexCount_ = 0;
};

}  // namespace ashfront
