#include "render/ModelShader.h"

#include "render/OpenGl.h"

#include <string>

#include "platform/services/Model.h"
#include "render/ShadowGlsl.h"

namespace ashfront {

namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;
layout(location = 4) in uvec4 jointIndices;
layout(location = 5) in vec4 jointWeights;
uniform mat4 model;
uniform mat4 viewProjection;
#if SKINNED
// Three rows of each joint's matrix, joint after joint.
uniform vec4 joints[JOINT_ROWS];
#endif
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 pictureAt;
out vec4 tint;
void main() {
    vec4 placed = vec4(position, 1.0);
    vec3 facing = normal;
#if SKINNED
    ivec4 j = ivec4(jointIndices) * 3;
    vec4 w = jointWeights;
    vec4 row0 = w.x * joints[j.x] + w.y * joints[j.y] + w.z * joints[j.z] + w.w * joints[j.w];
    vec4 row1 = w.x * joints[j.x + 1] + w.y * joints[j.y + 1] + w.z * joints[j.z + 1] + w.w * joints[j.w + 1];
    vec4 row2 = w.x * joints[j.x + 2] + w.y * joints[j.y + 2] + w.z * joints[j.z + 2] + w.w * joints[j.w + 2];
    placed = vec4(dot(row0, placed), dot(row1, placed), dot(row2, placed), 1.0);
    facing = vec3(dot(row0.xyz, normal), dot(row1.xyz, normal), dot(row2.xyz, normal));
#endif
    placed = model * placed;
    worldPosition = placed.xyz;
    worldNormal = mat3(model) * facing;
    pictureAt = uv;
    tint = color;
    PlaceInShadowMap(placed.xyz, worldNormal);
    gl_Position = viewProjection * placed;
}
)";

constexpr const char* kFragmentShader = R"(
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 pictureAt;
in vec4 tint;
uniform sampler2D picture;
uniform vec4 baseColor;
uniform float alphaCutoff;
uniform vec3 eye;
uniform vec3 towardsSun;
uniform vec3 sunColor;
uniform vec3 skyColor;
uniform vec3 groundColor;
uniform vec3 fogColor;
uniform float fogDensity;
uniform vec3 flashAt;
uniform vec3 flashColor;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(picture, pictureAt) * baseColor * tint;
    if (albedo.a < alphaCutoff) discard;
    vec3 n = normalize(worldNormal);
    float direct = max(dot(n, normalize(towardsSun)), 0.0);
    vec3 ambient = mix(groundColor, skyColor, n.y * 0.5 + 0.5);
    vec3 lit = albedo.rgb * (ambient + sunColor * (direct * Sunlit()));
#if SHADOWS
    // The muzzle's light falls off with the square of the distance, as a lamp's does.
    vec3 toFlash = flashAt - worldPosition;
    float flashDistance = dot(toFlash, toFlash);
    lit += albedo.rgb * flashColor * (max(dot(n, toFlash * inversesqrt(flashDistance + 1e-4)), 0.0) / (1.0 + flashDistance * 0.4));
#endif
    float distance = length(worldPosition - eye) * fogDensity;
    float fog = 1.0 - exp(-distance * distance);
    fragColor = vec4(mix(lit, fogColor, fog), albedo.a);
}
)";

// As the sun sees a model: depth alone, but for what a masked part leaves out.
constexpr const char* kCasterFragmentShader = R"(
in vec2 pictureAt;
in vec4 tint;
uniform sampler2D picture;
uniform vec4 baseColor;
uniform float alphaCutoff;
void main() {
    if ((texture(picture, pictureAt) * baseColor * tint).a < alphaCutoff) discard;
}
)";

std::string ProgramHeader(const char* header, bool skinned, bool shadowed) {
    return std::string(header) + "#define SKINNED " + (skinned ? "1" : "0") + "\n#define JOINT_ROWS " +
           std::to_string(Model::kMostJoints * 3) + "\n#define SHADOWS " + (shadowed ? "1" : "0") +
           "\n#define SHADOW_MAP_SIZE " + std::to_string(SceneShader::kShadowMapSize) + ".0\n";
}

std::string FragmentSource(ModelShader::Pass pass) {
    if (pass == ModelShader::Pass::Casting) return kCasterFragmentShader;
    return std::string(shadow_glsl::kFragment) + kFragmentShader;
}

void SetColor(int location, const Color& color) { glUniform3f(location, color.r, color.g, color.b); }

}  // namespace

ModelShader::Program::Program(const char* header, bool skinned, Pass pass)
    : program(ProgramHeader(header, skinned, pass == Pass::Shadowed).c_str(), std::string(shadow_glsl::kVertex) + kVertexShader,
              FragmentSource(pass)),
      model(program.Uniform("model")),
      viewProjection(program.Uniform("viewProjection")),
      eye(program.Uniform("eye")),
      baseColor(program.Uniform("baseColor")),
      alphaCutoff(program.Uniform("alphaCutoff")),
      picture(program.Uniform("picture")),
      joints(program.Uniform("joints")),
      towardsSun(program.Uniform("towardsSun")),
      sunColor(program.Uniform("sunColor")),
      skyColor(program.Uniform("skyColor")),
      groundColor(program.Uniform("groundColor")),
      fogColor(program.Uniform("fogColor")),
      fogDensity(program.Uniform("fogDensity")),
      flashAt(program.Uniform("flashAt")),
      flashColor(program.Uniform("flashColor")),
      shadowMatrix(program.Uniform("shadowMatrix")),
      shadowNormalOffset(program.Uniform("shadowNormalOffset")),
      shadowMap(program.Uniform("shadowMap")) {}

ModelShader::Programs::Programs(const char* header, Pass pass) : stiff(header, false, pass), skinned(header, true, pass) {}

ModelShader::ModelShader(const char* header)
    : sunlit_(header, Pass::Sunlit), shadowed_(header, Pass::Shadowed), casting_(header, Pass::Casting) {}

void ModelShader::Begin(const Matrix4& viewProjection, Vector3 eye, const SceneShader::Lighting& lighting,
                        const SceneShader::Shadow* shadow) const {
    pass_ = shadow ? &shadowed_ : &sunlit_;
    for (const Program* each : {&pass_->stiff, &pass_->skinned}) {
        each->program.Use();
        glUniformMatrix4fv(each->viewProjection, 1, GL_FALSE, viewProjection.data());
        glUniform3f(each->eye, eye.x, eye.y, eye.z);
        glUniform3f(each->towardsSun, lighting.towardsSun.x, lighting.towardsSun.y, lighting.towardsSun.z);
        SetColor(each->sunColor, lighting.sun);
        SetColor(each->skyColor, lighting.sky);
        SetColor(each->groundColor, lighting.ground);
        SetColor(each->fogColor, lighting.fog);
        glUniform1f(each->fogDensity, lighting.fogDensity);
        glUniform3f(each->flashAt, lighting.flashAt.x, lighting.flashAt.y, lighting.flashAt.z);
        SetColor(each->flashColor, lighting.flash);
        glUniform1i(each->picture, 0);
        if (!shadow) continue;
        glUniformMatrix4fv(each->shadowMatrix, 1, GL_FALSE, shadow->lookup.data());
        glUniform1f(each->shadowNormalOffset, shadow->normalOffset);
        glUniform1i(each->shadowMap, shadow->textureUnit);
    }
    current_ = nullptr;
}

void ModelShader::BeginCasting(const Matrix4& sunViewProjection) const {
    pass_ = &casting_;
    for (const Program* each : {&pass_->stiff, &pass_->skinned}) {
        each->program.Use();
        glUniformMatrix4fv(each->viewProjection, 1, GL_FALSE, sunViewProjection.data());
        glUniform1i(each->picture, 0);
    }
    current_ = nullptr;
}

void ModelShader::UseStatic(const Matrix4& model) const {
    const Program& stiff = pass_->stiff;
    if (current_ != &stiff) stiff.program.Use();
    current_ = &stiff;
    glUniformMatrix4fv(stiff.model, 1, GL_FALSE, model.data());
}

void ModelShader::UseSkinned(const Matrix4& model, std::span<const Affine> joints) const {
    const Program& skinned = pass_->skinned;
    if (current_ != &skinned) skinned.program.Use();
    current_ = &skinned;
    glUniformMatrix4fv(skinned.model, 1, GL_FALSE, model.data());
    const auto count = static_cast<GLsizei>(std::min(joints.size(), Model::kMostJoints) * 3);
    if (count > 0) glUniform4fv(skinned.joints, count, joints.front().m.data());
}

void ModelShader::SetMaterial(const Color& baseColor, float alphaCutoff) const {
    glUniform4f(current_->baseColor, baseColor.r, baseColor.g, baseColor.b, baseColor.a);
    glUniform1f(current_->alphaCutoff, alphaCutoff);
}

}  // namespace ashfront
