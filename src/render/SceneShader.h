#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "render/DrawTally.h"
#include "render/LightUniforms.h"
#include "render/Matrix4.h"
#include "render/ShaderProgram.h"

namespace ashfront {

class BoxMesh;
class GroundMesh;

// The level's one material: sunlight and sky light on a base colour with a surface pattern,
// fading into fog with distance, the sunlight blocked where the sun's shadow map says so. Each
// surface has a program of its own, with shadows and without; and the boxes can be drawn as the
// sun sees them, depth alone, into that map.
class SceneShader {
public:
    // Ground is paving; SoftGround is sand or earth.
    enum class Surface { Plain = 0, Ground = 1, Corrugated = 2, Concrete = 3, Cloth = 4, SoftGround = 5 };

    using Lighting = LightUniforms::Lighting;
    using Shadow = LightUniforms::Shadow;
    // The map's texels a side, about 8 cm each over a level. On llvmpipe at 1280 x 720 the pass
    // into this one costs about 1 ms; one of 2048 cost 8 ms more, mostly in the lookups' misses.
    static constexpr int kShadowMapSize = 1024;

    explicit SceneShader(const char* header);

    // For a pass: the camera and the light, both in the space the models are placed in, and the
    // shadow map bound to its unit (none: all in sunlight, at the cost of no lookup).
    void Begin(const Matrix4& viewProjection, Vector3 eye, const Lighting& lighting, const Shadow* shadow = nullptr) const;
    // For the shadow map's pass: Draw then lays the boxes' depth as the sun sees them, until the
    // next Begin.
    void BeginCasting(const Matrix4& sunViewProjection) const;
    void Draw(const BoxMesh& box, const Matrix4& model, const Color& color, Surface surface) const;
    // The level's shaped ground, bound already, where its mesh places it.
    void Draw(const GroundMesh& ground, const Color& color, Surface surface) const;
    // The boxes drawn lit since the last call (the shadows' pass not counted), and a fresh count.
    DrawTally TakeDrawn() const;

private:
    // The material built for one surface, with where its uniforms are.
    struct Program {
        Program(const char* header, int surface, bool shadowed);
        ShaderProgram program;
        int model, viewProjection, eye, baseColor;
        LightUniforms light;
    };
    static constexpr std::size_t kSurfaces = 6;
    struct Surfaces {
        Surfaces(const char* header, bool shadowed);
        std::array<Program, kSurfaces> programs;
    };
    // The surfaces' programs with shadows or without, built the first time they are drawn: a
    // software rasteriser keeps the better part of a megabyte for each, and Low never draws the
    // shadowed ones, High never the others.
    const Surfaces& Built(bool shadowed) const;

    std::string header_;
    mutable std::unique_ptr<Surfaces> sunlit_;
    mutable std::unique_ptr<Surfaces> shadowed_;
    ShaderProgram caster_;
    int casterModel_, casterViewProjection_;
    mutable const Surfaces* current_ = nullptr;
    mutable bool casting_ = false;
    mutable DrawTally drawn_;
};

}  // namespace ashfront
