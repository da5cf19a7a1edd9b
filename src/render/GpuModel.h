#pragma once

#include <memory>
#include <vector>

#include "platform/services/Model.h"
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
    void DrawMesh(int mesh, const ModelShader& shader, bool blended) const;

    // A sphere round all of a mesh's vertices, in the mesh's own space (for a skinned mesh, as
    // it stands bound to its joints).
    struct Bounds {
        Vector3 center;
        float radius = 0.0f;
    };
    const Bounds& bounds(int mesh) const { return bounds_[static_cast<std::size_t>(mesh)]; }

private:
    const ModelTexture& Picture(int image, const ModelTexture& standIn) const;

    struct Part {
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int indexCount = 0;
        int material = -1;
    };
    const Model& model_;
    std::vector<std::vector<Part>> meshes_;
    std::vector<Bounds> bounds_;
    std::vector<std::unique_ptr<ModelTexture>> textures_;
    ModelTexture white_;
    ModelTexture flatNormal_;
};

}  // namespace ashfront
