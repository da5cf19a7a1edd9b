/*
 * Compiles and drives the GLSL programs that draw models, for three passes: sunlit, shadowed, and
 * depth seen from the sun. One vertex source serves them all, and defines turn it into a still, a
 * skinned and an instanced program for each pass. Begin or BeginCasting picks the pass and sets
 * what holds throughout it, a Use call picks the program and its placement, then SetMaterial
 * writes to that program. The calls must come in that order, since pass_ and current_ carry the
 * choice from one to the next. Both, like the record of bound pictures, are mutable, so even const
 * calls change what later ones do.
 */
#include "render/ModelShader.h"

#include "render/OpenGl.h"

#include <string>

#include "platform/services/Model.h"
#include "render/NearLightsGlsl.h"
#include "render/ShadowGlsl.h"

namespace ashfront {

namespace {

// A joint's matrix fills three rows, so joint 5 reads joints[15] to joints[17]. The rows are
// blended by weight before the vertex is moved, and nothing here normalises the weights: unless
// they sum to 1, the mesh shrinks or swells. Normals and tangents take only the 3 x 3 part, so
// translation leaves them alone; their length may change, which the fragment shader's normalize
// undoes. tangent.w passes through untouched, as the sign that gives the bitangent its side.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;
layout(location = 4) in uvec4 jointIndices;
layout(location = 5) in vec4 jointWeights;
layout(location = 6) in vec4 tangent;
#if INSTANCED
// Each copy's placement, a column to a location (kInstanceLocation on).
layout(location = 7) in mat4 instancePlacement;
#else
uniform mat4 model;
#endif
uniform mat4 viewProjection;
#if SKINNED
// Three rows of each joint's matrix, joint after joint.
uniform vec4 joints[JOINT_ROWS];
#endif
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 pictureAt;
out vec4 tint;
#if NORMAL_MAPS
out vec4 worldTangent;
#endif
void main() {
#if INSTANCED
    mat4 model = instancePlacement;
#endif
    vec4 placed = vec4(position, 1.0);
    vec3 facing = normal;
    vec3 across = tangent.xyz;
#if SKINNED
    ivec4 j = ivec4(jointIndices) * 3;
    vec4 w = jointWeights;
    vec4 row0 = w.x * joints[j.x] + w.y * joints[j.y] + w.z * joints[j.z] + w.w * joints[j.w];
    vec4 row1 = w.x * joints[j.x + 1] + w.y * joints[j.y + 1] + w.z * joints[j.z + 1] + w.w * joints[j.w + 1];
    vec4 row2 = w.x * joints[j.x + 2] + w.y * joints[j.y + 2] + w.z * joints[j.z + 2] + w.w * joints[j.w + 2];
    placed = vec4(dot(row0, placed), dot(row1, placed), dot(row2, placed), 1.0);
    facing = vec3(dot(row0.xyz, normal), dot(row1.xyz, normal), dot(row2.xyz, normal));
    across = vec3(dot(row0.xyz, tangent.xyz), dot(row1.xyz, tangent.xyz), dot(row2.xyz, tangent.xyz));
#endif
    placed = model * placed;
    worldPosition = placed.xyz;
    worldNormal = mat3(model) * facing;
#if NORMAL_MAPS
    worldTangent = vec4(mat3(model) * across, tangent.w);
#endif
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
#if NORMAL_MAPS
in vec4 worldTangent;
uniform sampler2D normalPicture;
uniform bool normalMapped;
#endif
uniform sampler2D picture;
uniform sampler2D metallicRoughnessPicture;
uniform sampler2D emissivePicture;
uniform vec4 baseColor;
uniform vec2 metallicRoughness;
uniform vec3 emissive;
uniform float alphaCutoff;
uniform vec3 eye;
uniform vec3 towardsSun;
uniform vec3 sunColor;
uniform vec3 skyColor;
uniform vec3 groundColor;
uniform vec3 fogColor;
uniform float fogDensity;
out vec4 fragColor;

void main() {
    vec4 albedo = texture(picture, pictureAt) * baseColor * tint;
    if (albedo.a < alphaCutoff) discard;
    vec3 n = normalize(worldNormal);
#if NORMAL_MAPS
    // A mesh without tangents of its own has them all along x, which faces looking along x
    // cannot use; and a material without a normal map is left as it is.
    vec3 along = worldTangent.xyz - n * dot(n, worldTangent.xyz);
    if (normalMapped && dot(along, along) > 1e-8) {
        vec3 t = normalize(along);
        vec3 b = cross(n, t) * worldTangent.w;
        n = normalize(mat3(t, b, n) * (texture(normalPicture, pictureAt).xyz * 2.0 - 1.0));
    }
#endif
#if NORMAL_MAPS
    // glTF's metallic-roughness: blue is metal, green is roughness, each times its factor.
    vec2 surface = texture(metallicRoughnessPicture, pictureAt).bg * metallicRoughness;
    float metal = surface.x;
    float roughness = clamp(surface.y, 0.1, 1.0);
    vec3 toSun = normalize(towardsSun);
    vec3 toEye = normalize(eye - worldPosition);
    float direct = max(dot(n, toSun), 0.0) * Sunlit();
    // A normalised Blinn-Phong lobe as wide as the roughness says: cheap, and close enough to
    // tell polished steel from painted wood at a phone's size.
    float shininess = min(2.0 / (roughness * roughness * roughness * roughness) - 2.0, 2048.0);
    float highlight = pow(max(dot(n, normalize(toSun + toEye)), 0.0), shininess) * (shininess + 8.0) * 0.0398;
    vec3 reflectance = mix(vec3(0.04), albedo.rgb, metal);
    vec3 ambient = mix(groundColor, skyColor, n.y * 0.5 + 0.5);
    // What a smooth surface mirrors of the hemisphere, from the direction it reflects.
    vec3 mirrored = mix(groundColor, skyColor, reflect(-toEye, n).y * 0.5 + 0.5) * (1.0 - roughness);
    vec3 lit = albedo.rgb * (1.0 - metal) * (ambient + sunColor * direct + Glow(worldPosition, n)) +
               reflectance * (sunColor * (highlight * direct) + mirrored) +
               emissive * texture(emissivePicture, pictureAt).rgb;
#else
    // Low: the sun and the sky on the base colour, and the part's own light; the shine of metal
    // and the sky's mirror, a third of a model pixel's cost on a software rasteriser, are left out.
    float direct = max(dot(n, normalize(towardsSun)), 0.0) * Sunlit();
    vec3 ambient = mix(groundColor, skyColor, n.y * 0.5 + 0.5);
    vec3 lit = albedo.rgb * (ambient + sunColor * direct + Glow(worldPosition, n)) +
               emissive * texture(emissivePicture, pictureAt).rgb;
#endif
    lit += albedo.rgb * MuzzleFlash(worldPosition, n);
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

// The defines must precede both sources, which test them with #if. Only the shadowed pass sets
// SHADOWS and NORMAL_MAPS, so the casting pass compiles with both at 0. The ".0" makes the map's
// size a float literal, because GLSL ES does not convert an int to a float by itself.
std::string ProgramHeader(const char* header, ModelShader::Placement placement, bool shadowed) {
    const bool skinned = placement == ModelShader::Placement::Skinned;
    const bool instanced = placement == ModelShader::Placement::Instanced;
    return std::string(header) + "#define SKINNED " + (skinned ? "1" : "0") + "\n#define INSTANCED " +
           (instanced ? "1" : "0") + "\n#define JOINT_ROWS " +
           std::to_string(Model::kMostJoints * 3) + "\n#define SHADOWS " + (shadowed ? "1" : "0") +
           "\n#define NORMAL_MAPS " + (shadowed ? "1" : "0") + "\n#define SHADOW_MAP_SIZE " +
           std::to_string(SceneShader::kShadowMapSize) + ".0\n";
}

// GLSL wants a function declared before it is called, so the light and shadow pieces go ahead of
// the main that uses them. The casting shader calls none of them and stands alone.
std::string FragmentSource(ModelShader::Pass pass) {
    if (pass == ModelShader::Pass::Casting) return kCasterFragmentShader;
    return std::string(shadow_glsl::kFragment) + near_lights_glsl::kFragment + kFragmentShader;
}

void SetColor(int location, const Color& color) { glUniform3f(location, color.r, color.g, color.b); }

}  // namespace

// program is declared first in the struct and so is built first, which the uniform lookups after
// it depend on. Every variant is asked for the same names, including those its defines compile
// out, such as "joints" in a still program.
ModelShader::Program::Program(const char* header, Placement placement, Pass pass)
    : program(ProgramHeader(header, placement, pass == Pass::Shadowed).c_str(), std::string(shadow_glsl::kVertex) + kVertexShader,
              FragmentSource(pass)),
      model(program.Uniform("model")),
      viewProjection(program.Uniform("viewProjection")),
      eye(program.Uniform("eye")),
      baseColor(program.Uniform("baseColor")),
      metallicRoughness(program.Uniform("metallicRoughness")),
      emissive(program.Uniform("emissive")),
      alphaCutoff(program.Uniform("alphaCutoff")),
      picture(program.Uniform("picture")),
      metallicRoughnessPicture(program.Uniform("metallicRoughnessPicture")),
      normalPicture(program.Uniform("normalPicture")),
      normalMapped(program.Uniform("normalMapped")),
      emissivePicture(program.Uniform("emissivePicture")),
      joints(program.Uniform("joints")),
      light(program) {}

// Builds all three placements together, so a pass's first use pays for three programs even if it
// draws only one kind of mesh. The pass is kept for SetMaterial to tell which uniforms and
// pictures apply.
ModelShader::Programs::Programs(const char* header, Pass pass)
    : pass(pass),
      stiff(header, Placement::Static, pass), skinned(header, Placement::Skinned, pass), instanced(header, Placement::Instanced, pass) {}

ModelShader::ModelShader(const char* header) : header_(header) {}

// The enum's value is the slot in passes_, so another Pass needs another element in that array. A
// built set stays for the shader's lifetime, which keeps pass_ and current_ valid between frames.
const ModelShader::Programs& ModelShader::Built(Pass pass) const {
    std::unique_ptr<Programs>& programs = passes_[static_cast<std::size_t>(pass)];
    if (!programs) programs = std::make_unique<Programs>(header_.c_str(), pass);
    return *programs;
}

void ModelShader::Begin(const Matrix4& viewProjection, Vector3 eye, const SceneShader::Lighting& lighting,
                        const SceneShader::Shadow* shadow) const {
    pass_ = &Built(shadow ? Pass::Shadowed : Pass::Sunlit);
    // Uniform values belong to a program, not to the context, so each of the three needs its own
    // copy before any mesh is drawn.
    for (const Program* each : {&pass_->stiff, &pass_->skinned, &pass_->instanced}) {
        each->program.Use();
        glUniformMatrix4fv(each->viewProjection, 1, GL_FALSE, viewProjection.data());
        glUniform3f(each->eye, eye.x, eye.y, eye.z);
        glUniform1i(each->picture, kBaseColorUnit);
        glUniform1i(each->metallicRoughnessPicture, kMetallicRoughnessUnit);
        glUniform1i(each->normalPicture, kNormalUnit);
        glUniform1i(each->emissivePicture, kEmissiveUnit);
        each->light.Set(lighting, shadow);
    }
    // The loop leaves the last program in use, and other code may have changed programs or
    // textures since the previous pass. Forgetting both makes the next Use call and Bind set them
    // afresh.
    current_ = nullptr;
    bound_ = {};
}

void ModelShader::BeginCasting(const Matrix4& sunViewProjection) const {
    pass_ = &Built(Pass::Casting);
    for (const Program* each : {&pass_->stiff, &pass_->skinned, &pass_->instanced}) {
        each->program.Use();
        glUniformMatrix4fv(each->viewProjection, 1, GL_FALSE, sunViewProjection.data());
        glUniform1i(each->picture, kBaseColorUnit);
    }
    current_ = nullptr;
    bound_ = {};
}

void ModelShader::UseStatic(const Matrix4& model) const {
    const Program& stiff = pass_->stiff;
    if (current_ != &stiff) stiff.program.Use();
    current_ = &stiff;
    glUniformMatrix4fv(stiff.model, 1, GL_FALSE, model.data());
}

// Uploads no matrix: the placement comes from the vertex attributes, which must be set up before
// the draw.
void ModelShader::UseInstanced() const {
    const Program& instanced = pass_->instanced;
    if (current_ != &instanced) instanced.program.Use();
    current_ = &instanced;
}

void ModelShader::UseSkinned(const Matrix4& model, std::span<const Affine> joints) const {
    const Program& skinned = pass_->skinned;
    if (current_ != &skinned) skinned.program.Use();
    current_ = &skinned;
    glUniformMatrix4fv(skinned.model, 1, GL_FALSE, model.data());
    // Counts vec4 rows, three to a joint: 20 joints make 60. Joints past kMostJoints are dropped,
    // as the uniform array has no room for them. The upload reads straight on from the first
    // joint, so each Affine must be twelve packed floats, row by row.
    const auto count = static_cast<GLsizei>(std::min(joints.size(), Model::kMostJoints) * 3);
    // With no joints, front() would be undefined, so the upload is skipped and the program keeps
    // the rows it had.
    if (count > 0) glUniform4fv(skinned.joints, count, joints.front().m.data());
}

// Writes to the program the last Use call chose, so a switch of program calls for the material to
// be set again.
void ModelShader::SetMaterial(const Model::Material& material, const Pictures& pictures) const {
    const Color& base = material.baseColor;
    glUniform4f(current_->baseColor, base.r, base.g, base.b, base.a);
    // A cutoff of 0 discards nothing, since no alpha is below it; opaque and blended materials
    // thus share the masked one's shader.
    glUniform1f(current_->alphaCutoff, material.alphaMode == Model::AlphaMode::Mask ? material.alphaCutoff : 0.0f);
    Bind(kBaseColorUnit, pictures.baseColor);
    // The sun's pass wants the outline alone.
    if (pass_->pass == Pass::Casting) return;
    glUniform2f(current_->metallicRoughness, material.metallic, material.roughness);
    SetColor(current_->emissive, material.emissive);
    Bind(kMetallicRoughnessUnit, pictures.metallicRoughness);
    if (pass_->pass == Pass::Shadowed) {
        glUniform1i(current_->normalMapped, material.normalImage >= 0 ? 1 : 0);
        Bind(kNormalUnit, pictures.normal);
    }
    Bind(kEmissiveUnit, pictures.emissive);
}

// Pictures are compared by address. When one is bound already the active unit is left as it was,
// so callers cannot count on `unit` being active afterwards.
void ModelShader::Bind(int unit, const ModelTexture& picture) const {
    const ModelTexture*& bound = bound_[static_cast<std::size_t>(unit)];
    if (bound == &picture) return;
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    picture.Bind();
    bound = &picture;
}

void ModelShader::Unbind() const {
    // Slot 1 is never filled by this class, so the shadow map's unit is skipped and stays bound.
    // Clearing the record afterwards also keeps a later picture at a reused address from passing
    // for one already bound.
    for (std::size_t unit = 0; unit < bound_.size(); ++unit) {
        if (!bound_[unit]) continue;
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    bound_ = {};
}

}  // namespace ashfront
