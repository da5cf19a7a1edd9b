#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/services/Model.h"
#include "render/DrawTally.h"
#include "render/ModelTexture.h"

namespace ashfront {

class ModelShader;

// A model's meshes and pictures uploaded once: a vertex array per part, a texture per picture,
// and plain stand-ins (white, and a flat normal) for the materials without one.
class GpuModel {
public:
    explicit GpuModel(const Model& model);
    ~GpuModel();
    GpuModel(const GpuModel&) = delete;
    GpuModel& operator=(const GpuModel&) = delete;

    // Draws every part of the mesh, each with its material; the shader's program and placement
    // are chosen already. blended: the see-through parts, else the others.
    // tally, when given, counts what is drawn.
    void DrawMesh(int mesh, const ModelShader& shader, bool blended, DrawTally* tally = nullptr) const;
    // Draws `count` copies of the mesh's solid parts at once, each placed by its own matrix: the
    // placements stand in `placements` (a GL buffer) from byte `offset` on, one Matrix4 after
    // another. The shader's instanced program is chosen already. One draw a part, whatever the
    // count.
    void DrawCopies(int mesh, const ModelShader& shader, unsigned placements, std::size_t offset, int count,
                    DrawTally* tally = nullptr) const;
    // What the model takes of the GPU's memory: its vertices (a still mesh's without joints and
    // weights), indices (two bytes each where they fit) and pictures (with their mip levels),
    // and the stand-ins.
    std::size_t bytes() const { return bytes_; }

    // A sphere round all of a mesh's vertices, in the mesh's own space (for a skinned mesh, as
    // it stands bound to its joints).
    struct Bounds {
        Vector3 center;
        float radius = 0.0f;
    };
    const Bounds& bounds(int mesh) const { return bounds_[static_cast<std::size_t>(mesh)]; }

private:
    struct Part {
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int indexCount = 0;
        unsigned indexType = 0;  // GL_UNSIGNED_SHORT or GL_UNSIGNED_INT
        int material = -1;
    };
    // Into the bound element buffer, each index as narrow as the vertices allow; the bytes.
    static std::size_t UploadIndices(const Model::Primitive& primitive, Part& part);
    // The part's material, or the plain white default for a part without one.
    const Model::Material& MaterialOf(const Part& part) const;
    // The material and its pictures into the shader, for the part drawn next.
    void TakeMaterial(const ModelShader& shader, const Model::Material& material) const;
    const ModelTexture& Picture(int image, const ModelTexture& standIn) const;

    const Model& model_;
    std::vector<std::vector<Part>> meshes_;
    std::vector<Bounds> bounds_;
    std::vector<std::unique_ptr<ModelTexture>> textures_;
    ModelTexture white_;
    ModelTexture flatNormal_;
    std::size_t bytes_ = 0;
};

}  // namespace ashfront
