#pragma once

#include <array>
#include <cstddef>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "render/DrawTally.h"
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

    struct Lighting {
        Vector3 towardsSun{0.3f, 0.8f, -0.5f};
        Color sun{1.0f, 0.92f, 0.8f, 1.0f};
        Color sky{0.55f, 0.6f, 0.68f, 1.0f};
        Color ground{0.3f, 0.26f, 0.22f, 1.0f};
        Color fog{0.62f, 0.6f, 0.58f, 1.0f};
        float fogDensity = 0.018f;
        // A fire lighting what is near it (a flare stack's flame); black for none. Its colour may
        // pass 1: near the flame it outshines the sun.
        Vector3 glowAt;
        Color glow{0.0f, 0.0f, 0.0f, 1.0f};
        float glowReach = 1.0f;
        // A brief light where a shot leaves the muzzle, on what is near: its place, and its
        // colour times its strength, black while none burns. Lit at High only.
        Vector3 flashAt;
        Color flash{0.0f, 0.0f, 0.0f, 0.0f};
    };

    // The sun's shadow map as a pass reads it.
    struct Shadow {
        // From the space the models are placed in to the map (ShadowView::lookup).
        Matrix4 lookup;
        // How far along its normal a point looks up the map, in metres: a texel or two.
        float normalOffset = 0.0f;
        int textureUnit = 1;
    };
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
        int towardsSun, sunColor, skyColor, groundColor, fogColor, fogDensity, glowAt, glowColor, glowReach,
            flashAt, flashColor;
        int shadowMatrix, shadowNormalOffset, shadowMap;
    };
    static constexpr std::size_t kSurfaces = 6;
    using Surfaces = std::array<Program, kSurfaces>;
    Surfaces sunlit_;
    Surfaces shadowed_;
    ShaderProgram caster_;
    int casterModel_, casterViewProjection_;
    mutable const Surfaces* current_ = &sunlit_;
    mutable bool casting_ = false;
    mutable DrawTally drawn_;
};

}  // namespace ashfront
