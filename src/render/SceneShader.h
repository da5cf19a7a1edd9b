#pragma once

#include <array>
#include <cstddef>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "render/Matrix4.h"
#include "render/ShaderProgram.h"

namespace ashfront {

class BoxMesh;

// The level's one material: sunlight and sky light on a base colour with a surface pattern,
// fading into fog with distance. Each surface has a program of its own.
class SceneShader {
public:
    enum class Surface { Plain = 0, Ground = 1, Corrugated = 2, Concrete = 3, Cloth = 4 };

    struct Lighting {
        Vector3 towardsSun{0.3f, 0.8f, -0.5f};
        Color sun{1.0f, 0.92f, 0.8f, 1.0f};
        Color sky{0.55f, 0.6f, 0.68f, 1.0f};
        Color ground{0.3f, 0.26f, 0.22f, 1.0f};
        Color fog{0.62f, 0.6f, 0.58f, 1.0f};
        float fogDensity = 0.018f;
    };

    explicit SceneShader(const char* header);

    // For a pass: the camera and the light, both in the space the models are placed in.
    void Begin(const Matrix4& viewProjection, Vector3 eye, const Lighting& lighting) const;
    void Draw(const BoxMesh& box, const Matrix4& model, const Color& color, Surface surface) const;

private:
    // The material built for one surface, with where its uniforms are.
    struct Program {
        Program(const char* header, int surface);
        ShaderProgram program;
        int model, viewProjection, eye, baseColor;
        int towardsSun, sunColor, skyColor, groundColor, fogColor, fogDensity;
    };
    static constexpr std::size_t kSurfaces = 5;
    std::array<Program, kSurfaces> programs_;
};

}  // namespace ashfront
