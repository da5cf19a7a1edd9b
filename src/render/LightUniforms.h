#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "render/Matrix4.h"

namespace ashfront {

class ShaderProgram;

// The level's light as every lit material takes it (the sun, the sky and ground, the fog, a
// fire's glow and the muzzle's flash) and the sun's shadow map: where one program keeps their
// uniforms, looked up once, and their values set from one Lighting. The boxes' and the models'
// programs read the same names (ShadowGlsl.h, NearLightsGlsl.h and their own sun and fog).
class LightUniforms {
public:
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

    explicit LightUniforms(const ShaderProgram& program);

    // Into the program in use. shadow: the map's lookup, for a program built with shadows.
    void Set(const Lighting& lighting, const Shadow* shadow) const;

private:
    int towardsSun_, sunColor_, skyColor_, groundColor_, fogColor_, fogDensity_;
    int glowAt_, glowColor_, glowReach_, flashAt_, flashColor_;
    int shadowMatrix_, shadowNormalOffset_, shadowMap_;
};

}  // namespace ashfront
