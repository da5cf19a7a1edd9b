#pragma once

namespace ashfront {

// A unit cube centred on the origin with a normal per face: everything in a level is drawn as
// boxes of it, stretched and turned.
class BoxMesh {
public:
    BoxMesh();
    ~BoxMesh();
    BoxMesh(const BoxMesh&) = delete;
    BoxMesh& operator=(const BoxMesh&) = delete;

    void Bind() const;
    void Draw() const;

private:
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
};

}  // namespace ashfront
