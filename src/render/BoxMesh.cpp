/*
 * Computes a cube's corners and triangles once, uploads them into static OpenGL buffers, and draws
 * them on request. The vertex array remembers the buffers and the attribute layout, so Bind
 * followed by Draw is enough. Construction, drawing and destruction all need a current OpenGL
 * context.
 */
#include "render/BoxMesh.h"

#include "render/OpenGl.h"

#include <array>
#include <cstdint>

namespace ashfront {

namespace {

struct Vertex {
    float x, y, z, nx, ny, nz;
};

// Six faces of two triangles with three corners each.
constexpr int kIndexCount = 36;

}  // namespace

BoxMesh::BoxMesh() {
    // Four corners for each of six faces: neighbouring faces cannot share a corner, because their
    // normals differ.
    std::array<Vertex, 24> vertices{};
    std::array<std::uint16_t, kIndexCount> indices{};
    // Each face: its normal axis and sign; the corners span the two other axes.
    int vertex = 0, index = 0;
    for (int axis = 0; axis < 3; ++axis)
        for (const float sign : {1.0f, -1.0f}) {
            // The other two axes in cyclic order, which the winding depends on: axis 2 gives u = 0
            // and v = 1.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const auto first = static_cast<std::uint16_t>(vertex);
            for (const auto& [a, b] : {std::pair{-0.5f, -0.5f}, std::pair{0.5f, -0.5f}, std::pair{0.5f, 0.5f}, std::pair{-0.5f, 0.5f}}) {
                float position[3] = {};
                float normal[3] = {};
                position[axis] = 0.5f * sign;
                position[u] = a;
                position[v] = b * sign;  // keeps every face wound the same way seen from outside
                normal[axis] = sign;
                vertices[static_cast<std::size_t>(vertex++)] = {position[0], position[1], position[2], normal[0], normal[1], normal[2]};
            }
            // Splits the face along one diagonal: with first = 4 the indices are 4, 5, 6 and 4, 6,
            // 7.
            for (const int corner : {0, 1, 2, 0, 2, 3}) indices[static_cast<std::size_t>(index++)] = static_cast<std::uint16_t>(first + corner);
        }

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer_);
    // The vertex array records this binding, so it must be bound already.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, nx)));
    glBindVertexArray(0);
}

BoxMesh::~BoxMesh() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void BoxMesh::Bind() const { glBindVertexArray(vertexArray_); }

// The null pointer means offset 0 in the bound index buffer.
void BoxMesh::Draw() const { glDrawElements(GL_TRIANGLES, kIndexCount, GL_UNSIGNED_SHORT, nullptr); }

}  // namespace ashfront
