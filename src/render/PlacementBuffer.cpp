#include "render/PlacementBuffer.h"

#include "render/OpenGl.h"

#include <algorithm>

namespace ashfront {

static_assert(sizeof(Matrix4) == 16 * sizeof(float), "placements are read as four columns of four floats");

PlacementBuffer::PlacementBuffer() { glGenBuffers(1, &id_); }

PlacementBuffer::~PlacementBuffer() { glDeleteBuffers(1, &id_); }

void PlacementBuffer::Fill(std::span<const Matrix4> placements) {
    const std::size_t bytes = placements.size_bytes();
    if (bytes == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, id_);
    if (bytes > capacity_) {
        // Room for twice as many, so a level whose copies come into view a few at a time does
        // not grow it every frame.
        capacity_ = std::max(bytes * 2, capacity_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), placements.front().data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace ashfront
