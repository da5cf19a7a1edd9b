#pragma once

#include <span>

#include "platform/math/Affine.h"
#include "platform/math/Color.h"
#include "render/Matrix4.h"
#include "render/SceneShader.h"
#include "render/ShaderProgram.h"

namespace ashfront {

// The material of models: the level's sun and sky light (a directional sun over a hemisphere
// of ambient, ground below and sky above) on a base colour picture times its factor times the
// vertex colours, fading into the same fog, the sunlight blocked where the sun's shadow map says
// so; or, for that map, a model's depth as the sun sees it. Skinned meshes are moved on the GPU by up to
// Model::kMostJoints joint matrices; a static one by its placement alone. A program each, since a
// software rasteriser pays for every branch.
class ModelShader {
public:
    enum class Pass { Sunlit, Shadowed, Casting };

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
    // The material of the part about to be drawn; its picture is bound to texture unit 0.
    // Pixels under alphaCutoff are left out (0 keeps them all).
    void SetMaterial(const Color& baseColor, float alphaCutoff) const;

private:
    struct Program {
        Program(const char* header, bool skinned, Pass pass);
        ShaderProgram program;
        int model, viewProjection, eye, baseColor, alphaCutoff, picture, joints;
        int towardsSun, sunColor, skyColor, groundColor, fogColor, fogDensity, flashAt, flashColor;
        int shadowMatrix, shadowNormalOffset, shadowMap;
    };
    struct Programs {
        Programs(const char* header, Pass pass);
        Program stiff;
        Program skinned;
    };
    Programs sunlit_;
    Programs shadowed_;
    Programs casting_;
    mutable const Programs* pass_ = &sunlit_;
    mutable const Program* current_ = nullptr;
};

}  // namespace ashfront
