#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>

#include "platform/math/Affine.h"
#include "platform/math/Color.h"
#include "platform/services/Model.h"
#include "render/LightUniforms.h"
#include "render/Matrix4.h"
#include "render/ModelTexture.h"
#include "render/SceneShader.h"
#include "render/ShaderProgram.h"

namespace ashfront {

// The material of models: the level's sun and sky light (a directional sun over a hemisphere
// of ambient, ground below and sky above) on glTF's metallic-roughness material: a base colour
// picture times its factor times the vertex colours, metal and roughness from their picture and
// factors (a highlight of the sun and a mirror of the sky as wide as the roughness), light of its
// own from the emissive picture, fading into the same fog, the sunlight blocked where the sun's
// shadow map says so; the shadowed pass (High) also bends the normal by the normal map, the
// sunlit one (Low) does not. Or, for that map, a model's depth as the sun sees it. Skinned meshes are moved on the GPU by up to
// Model::kMostJoints joint matrices; a static one by its placement alone, or many copies of it by
// a placement each in one instanced draw. A program each, since a
// software rasteriser pays for every branch.
class ModelShader {
public:
    enum class Pass { Sunlit, Shadowed, Casting };
    // How a mesh is placed: by one matrix, by its joints, or by a matrix for each of its copies,
    // read from the vertex attributes at kInstanceLocation and the three after it.
    enum class Placement { Static, Skinned, Instanced };
    static constexpr unsigned kInstanceLocation = 7;

    explicit ModelShader(const char* header);

    // For a pass: the camera and the light, in the level's space, and the shadow map bound to
    // its unit (none: all in sunlight, at the cost of no lookup).
    void Begin(const Matrix4& viewProjection, Vector3 eye, const SceneShader::Lighting& lighting,
               const SceneShader::Shadow* shadow = nullptr) const;
    // For the shadow map's pass: what is drawn next lays its depth as the sun sees it.
    void BeginCasting(const Matrix4& sunViewProjection) const;
    // Picks the program for what comes next, its placement and, for a skinned mesh, the joint
    // matrices (uploaded once for every part of the mesh that follows).
    void UseStatic(const Matrix4& model) const;
    void UseSkinned(const Matrix4& model, std::span<const Affine> joints) const;
    // For copies of one mesh drawn at once, each placed by its own matrix (GpuModel::DrawCopies).
    void UseInstanced() const;
    // A part's pictures, each a plain stand-in where its material has none (white, and a flat
    // normal).
    struct Pictures {
        const ModelTexture& baseColor;
        const ModelTexture& metallicRoughness;
        const ModelTexture& normal;
        const ModelTexture& emissive;
    };
    // The material of the part about to be drawn, its pictures bound to their units (each only
    // when it is not bound already: a change of texture is dear on a software rasteriser).
    // A masked material's pixels under its cutoff are left out.
    void SetMaterial(const Model::Material& material, const Pictures& pictures) const;
    // Leaves no model picture bound, and unit 0 active, for whatever draws next.
    void Unbind() const;

private:
    // Unit 1 is the shadow map's (SceneShader::Shadow::textureUnit).
    static constexpr int kBaseColorUnit = 0;
    static constexpr int kMetallicRoughnessUnit = 2;
    static constexpr int kNormalUnit = 3;
    static constexpr int kEmissiveUnit = 4;

    void Bind(int unit, const ModelTexture& picture) const;

    struct Program {
        Program(const char* header, Placement placement, Pass pass);
        ShaderProgram program;
        int model, viewProjection, eye, baseColor, metallicRoughness, emissive, alphaCutoff, picture;
        int metallicRoughnessPicture, normalPicture, normalMapped, emissivePicture, joints;
        LightUniforms light;
    };
    struct Programs {
        Programs(const char* header, Pass pass);
        Pass pass;
        Program stiff;
        Program skinned;
        Program instanced;
    };
    // A pass's programs, built the first time it is drawn: a software rasteriser keeps the
    // better part of a megabyte for each, and Low never draws the shadowed ones, High never the
    // sunlit ones.
    const Programs& Built(Pass pass) const;

    std::string header_;
    mutable std::array<std::unique_ptr<Programs>, 3> passes_;
    mutable const Programs* pass_ = nullptr;
    mutable const Program* current_ = nullptr;
    mutable std::array<const ModelTexture*, kEmissiveUnit + 1> bound_{};
};

}  // namespace ashfront
