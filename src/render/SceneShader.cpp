#include "render/SceneShader.h"

#include <epoxy/gl.h>

#include "render/BoxMesh.h"

namespace ashfront {

namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat4 viewProjection;
out vec3 worldPosition;
out vec3 worldNormal;
void main() {
    vec4 placed = model * vec4(position, 1.0);
    worldPosition = placed.xyz;
    worldNormal = mat3(model) * normal;
    gl_Position = viewProjection * placed;
}
)";

constexpr const char* kFragmentShader = R"(
in vec3 worldPosition;
in vec3 worldNormal;
uniform vec3 eye;
uniform vec3 baseColor;
uniform int surface;
uniform vec3 towardsSun;
uniform vec3 sunColor;
uniform vec3 skyColor;
uniform vec3 groundColor;
uniform vec3 fogColor;
uniform float fogDensity;
out vec4 fragColor;

float Hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

float Pattern(vec3 p, vec3 n) {
    if (surface == 1) {
        // Two-metre slabs, each a slightly different shade, with dark joints.
        vec2 tile = floor(p.xz / 2.0);
        vec2 within = fract(p.xz / 2.0);
        float joint = step(0.03, within.x) * step(0.03, within.y);
        return (0.86 + 0.14 * Hash(tile)) * mix(0.7, 1.0, joint);
    }
    if (surface == 2) {
        // Corrugated steel: ribs across the long side of a container.
        float along = abs(n.x) > 0.5 ? p.z : p.x;
        return 0.84 + 0.16 * step(0.5, fract(along * 3.0));
    }
    if (surface == 3) {
        // Cast panels with joints every metre up and every three metres along.
        float along = abs(n.x) > 0.5 ? p.z : p.x;
        float joints = step(0.04, fract(p.y)) * step(0.02, fract(along / 3.0));
        return mix(0.75, 1.0, joints) * (0.93 + 0.07 * Hash(floor(vec2(along / 3.0, p.y))));
    }
    if (surface == 4) {
        return 0.9 + 0.1 * step(0.5, fract((p.x + p.y + p.z) * 6.0));
    }
    return 1.0;
}

void main() {
    vec3 n = normalize(worldNormal);
    float direct = max(dot(n, normalize(towardsSun)), 0.0);
    vec3 ambient = mix(groundColor, skyColor, n.y * 0.5 + 0.5);
    // Corners meeting the ground sit in their own shade.
    float contact = surface == 1 ? 1.0 : mix(0.55, 1.0, clamp(worldPosition.y * 1.4, 0.0, 1.0));
    vec3 albedo = baseColor * Pattern(worldPosition, n);
    vec3 lit = albedo * (ambient * contact + sunColor * direct);
    float distance = length(worldPosition - eye) * fogDensity;
    float fog = 1.0 - exp(-distance * distance);
    fragColor = vec4(mix(lit, fogColor, fog), 1.0);
}
)";

void SetColor(int location, const Color& color) { glUniform3f(location, color.r, color.g, color.b); }

}  // namespace

SceneShader::SceneShader(const char* header)
    : program_(header, kVertexShader, kFragmentShader),
      model_(program_.Uniform("model")),
      viewProjection_(program_.Uniform("viewProjection")),
      eye_(program_.Uniform("eye")),
      baseColor_(program_.Uniform("baseColor")),
      surface_(program_.Uniform("surface")),
      towardsSun_(program_.Uniform("towardsSun")),
      sunColor_(program_.Uniform("sunColor")),
      skyColor_(program_.Uniform("skyColor")),
      groundColor_(program_.Uniform("groundColor")),
      fogColor_(program_.Uniform("fogColor")),
      fogDensity_(program_.Uniform("fogDensity")) {}

void SceneShader::Begin(const Matrix4& viewProjection, Vector3 eye, const Lighting& lighting) const {
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.data());
    glUniform3f(eye_, eye.x, eye.y, eye.z);
    glUniform3f(towardsSun_, lighting.towardsSun.x, lighting.towardsSun.y, lighting.towardsSun.z);
    SetColor(sunColor_, lighting.sun);
    SetColor(skyColor_, lighting.sky);
    SetColor(groundColor_, lighting.ground);
    SetColor(fogColor_, lighting.fog);
    glUniform1f(fogDensity_, lighting.fogDensity);
}

void SceneShader::Draw(const BoxMesh& box, const Matrix4& model, const Color& color, Surface surface) const {
    glUniformMatrix4fv(model_, 1, GL_FALSE, model.data());
    SetColor(baseColor_, color);
    glUniform1i(surface_, static_cast<int>(surface));
    box.Draw();
}

}  // namespace ashfront
