/*
 * Builds a level's ground on the CPU as one indexed triangle list and uploads it once. The grid's
 * points come first, row by row, then up to four flat strips that fill the floor round the grid,
 * all sharing the same vertex and index lists. Bind must come before Draw, which draws from
 * whichever vertex array is bound.
 */
#include "render/GroundMesh.h"

#include "render/OpenGl.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/kits/GroundShape.h"

namespace ashfront {

namespace {

// Six floats in a row; the attribute pointers below take their stride and offsets from this
// layout.
struct Vertex {
    float x, y, z, nx, ny, nz;
};

}  // namespace

GroundMesh::GroundMesh(const GroundShape& shape, Floor floor) {
    const std::size_t columns = shape.columns(), rows = shape.rows();
    std::vector<Vertex> vertices;
    vertices.reserve(columns * rows);
    for (std::size_t row = 0; row < rows; ++row)
        for (std::size_t column = 0; column < columns; ++column) {
            const float x = shape.origin.x + static_cast<float>(column) * shape.cellSize;
            const float z = shape.origin.z + static_cast<float>(row) * shape.cellSize;
            const Vector3 normal = shape.NormalAt(x, z);
            vertices.push_back({x, shape.origin.y + shape.heights[row][column], z, normal.x, normal.y, normal.z});
        }
    std::vector<std::uint32_t> indices;
    // The sizes are unsigned, so a grid with no columns or rows would wrap round to a huge
    // reservation without this test. A grid of 5 by 4 points has 12 cells and reserves 72 indices.
    if (columns >= 2 && rows >= 2) indices.reserve((columns - 1) * (rows - 1) * 6);
    // Written as row + 1 < rows, not row < rows - 1, so that zero rows give no cells rather than
    // wrapping.
    for (std::size_t row = 0; row + 1 < rows; ++row)
        for (std::size_t column = 0; column + 1 < columns; ++column) {
            const auto at = [columns](std::size_t c, std::size_t r) { return static_cast<std::uint32_t>(r * columns + c); };
            // Both triangles run counter-clockwise seen from above. With 3 columns, the first cell
            // gives 0, 3, 4 and 0, 4, 1.
            for (const std::uint32_t corner : {at(column, row), at(column, row + 1), at(column + 1, row + 1), at(column, row),
                                               at(column + 1, row + 1), at(column + 1, row)})
                indices.push_back(corner);
        }
    // The flat floor round the grid, at the height its edges fade to: the strips before and
    // beyond it, and those at its sides, each left out where the grid reaches the floor's edge.
    const float gridMinX = std::clamp(shape.origin.x, floor.minX, floor.maxX);
    // Points span one cell fewer than their number: 31 columns of 2 units from x = 20 end at 80.
    // Clamping keeps the strips within the floor when the grid reaches past it.
    const float gridMaxX = std::clamp(shape.origin.x + static_cast<float>(columns - 1) * shape.cellSize, floor.minX, floor.maxX);
    const float gridMinZ = std::clamp(shape.origin.z, floor.minZ, floor.maxZ);
    const float gridMaxZ = std::clamp(shape.origin.z + static_cast<float>(rows - 1) * shape.cellSize, floor.minZ, floor.maxZ);
    const auto strip = [&](float minX, float minZ, float maxX, float maxZ) {
        // Also drops a strip whose width has come out as zero.
        if (maxX - minX <= 1e-3f || maxZ - minZ <= 1e-3f) return;
        // Taken before the corners are added, so the strip's indices count from its own first
        // vertex.
        const auto first = static_cast<std::uint32_t>(vertices.size());
        const float y = shape.origin.y;
        for (const auto& [x, z] : {std::pair{minX, minZ}, std::pair{minX, maxZ}, std::pair{maxX, maxZ}, std::pair{maxX, minZ}})
            vertices.push_back({x, y, z, 0.0f, 1.0f, 0.0f});
        for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + corner);
    };
    // The first two strips run the floor's full width and the side ones only the grid's depth, so
    // none overlap. A grid from 20 to 80 in a floor from 0 to 100 leaves two strips of 100 by 20
    // and two of 20 by 60.
    strip(floor.minX, floor.minZ, floor.maxX, gridMinZ);
    strip(floor.minX, gridMaxZ, floor.maxX, floor.maxZ);
    strip(floor.minX, gridMinZ, gridMinX, gridMaxZ);
    strip(gridMaxX, gridMinZ, floor.maxX, gridMaxZ);
    indexCount_ = indices.size();

    glGenVertexArrays(1, &vertexArray_);
    // Bound first, so that it records the element buffer and both attributes; Bind then brings all
    // of them back.
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, nx)));
    glBindVertexArray(0);
}

GroundMesh::~GroundMesh() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GroundMesh::Bind() const { glBindVertexArray(vertexArray_); }

// GL_UNSIGNED_INT matches the 32-bit indices uploaded, and the null pointer starts at the first of
// them.
void GroundMesh::Draw() const {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount_), GL_UNSIGNED_INT, nullptr);
}

}  // namespace ashfront
