/*
 * Lights and draws the level's boxes and ground with one GLSL program per surface pattern, and
 * draws the boxes' depth for the sun's shadow map with a separate, bare program. A pass opens with
 * Begin or BeginCasting, which sets what its draws share; the Draw calls after it follow whichever
 * came last. The lit programs are built on first need, so Begin may compile shaders and throw.
 */
#include "render/SceneShader.h"

#include "render/OpenGl.h"

#include <cstdint>
#include <string>

#include "render/BoxMesh.h"
#include "render/GroundMesh.h"
#include "render/NearLightsGlsl.h"
#include "render/ShadowGlsl.h"

namespace ashfront {

namespace {

// A box is its six faces' two triangles each.
constexpr int kBoxTriangles = 12;

// The normal goes through the model matrix itself, not its inverse transpose. Its length may
// change, which later normalising undoes, but its direction holds only under uniform scale or
// where it lies along an axis being scaled; a sheared model would be lit wrongly.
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
    PlaceInShadowMap(placed.xyz, worldNormal);
    gl_Position = viewProjection * placed;
}
)";

// The boxes as the sun sees them: depth alone.
constexpr const char* kCasterVertexShader = R"(
layout(location = 0) in vec3 position;
uniform mat4 model;
uniform mat4 viewProjection;
void main() {
    gl_Position = viewProjection * (model * vec4(position, 1.0));
}
)";

// Depth is written without the shader's help, so the body is empty; GLSL ES still needs a fragment
// stage to link.
constexpr const char* kCasterFragmentShader = R"(
void main() {}
)";

// SURFACE, defined in front, picks the pattern: one program per surface, since a software
// rasteriser runs every branch of a shader for every pixel.
constexpr const char* kFragmentShader = R"(
in vec3 worldPosition;
in vec3 worldNormal;
uniform vec3 eye;
uniform vec3 baseColor;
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

#if SURFACE == 5
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x), f.y);
}
#endif

float Pattern(vec3 p, vec3 n) {
#if SURFACE == 1
    // Two-metre slabs, each a slightly different shade, with dark joints.
    vec2 tile = floor(p.xz / 2.0);
    vec2 within = fract(p.xz / 2.0);
    float joint = step(0.03, within.x) * step(0.03, within.y);
    return (0.86 + 0.14 * Hash(tile)) * mix(0.7, 1.0, joint);
#elif SURFACE == 2
    // Corrugated steel: ribs across the long side of a container.
    float along = abs(n.x) > 0.5 ? p.z : p.x;
    return 0.84 + 0.16 * step(0.5, fract(along * 3.0));
#elif SURFACE == 3
    // Cast panels with joints every metre up and every three metres along.
    float along = abs(n.x) > 0.5 ? p.z : p.x;
    float joints = step(0.04, fract(p.y)) * step(0.02, fract(along / 3.0));
    return mix(0.75, 1.0, joints) * (0.93 + 0.07 * Hash(floor(vec2(along / 3.0, p.y))));
#elif SURFACE == 4
    return 0.9 + 0.1 * step(0.5, fract((p.x + p.y + p.z) * 6.0));
#elif SURFACE == 5
    // Sand or earth: broad drifts of lighter and darker ground, and a finer grain over them. Low
    // leaves the grain out (its mean in its place): half the cost of most of the screen, and at
    // Low's coarser pixels the grain hardly shows.
#if SHADOWS
    return 0.8 + 0.14 * Noise(p.xz * 0.3) + 0.06 * Noise(p.xz * 2.1);
#else
    return 0.83 + 0.14 * Noise(p.xz * 0.3);
#endif
#else
    return 1.0;
#endif
}

void main() {
    vec3 n = normalize(worldNormal);
    float direct = max(dot(n, normalize(towardsSun)), 0.0);
    vec3 ambient = mix(groundColor, skyColor, n.y * 0.5 + 0.5);
#if SURFACE == 1 || SURFACE == 5
    float contact = 1.0;
#else
    // Corners meeting the ground sit in their own shade.
    float contact = mix(0.55, 1.0, clamp(worldPosition.y * 1.4, 0.0, 1.0));
#endif
    vec3 albedo = baseColor * Pattern(worldPosition, n);
    vec3 lit = albedo * (ambient * contact + sunColor * (direct * Sunlit()) + Glow(worldPosition, n));
    lit += albedo * MuzzleFlash(worldPosition, n);
    float distance = length(worldPosition - eye) * fogDensity;
    float fog = 1.0 - exp(-distance * distance);
    fragColor = vec4(mix(lit, fogColor, fog), 1.0);
}
)";

// Sets the program in use, so Use comes first. Alpha is dropped: the material writes 1.0.
void SetColor(int location, const Color& color) { glUniform3f(location, color.r, color.g, color.b); }

// The defines follow the dialect line because #version must come first, and that line must end in
// a line break. Surface 5 with shadows gets SURFACE 5, SHADOWS 1 and SHADOW_MAP_SIZE 1024.0; the
// ".0" makes the size a float, since GLSL ES will not divide a float by an int.
std::string SurfaceHeader(const char* header, int surface, bool shadowed) {
    return std::string(header) + "#define SURFACE " + std::to_string(surface) + "\n#define SHADOWS " +
           (shadowed ? "1" : "0") + "\n#define SHADOW_MAP_SIZE " + std::to_string(SceneShader::kShadowMapSize) + ".0\n";
}

}  // namespace

// The shared chunks stand before the main sources because GLSL wants a function declared before it
// is called, as with PlaceInShadowMap and Sunlit. The program member is declared first, so it is
// linked before the uniforms are looked up.
SceneShader::Program::Program(const char* header, int surface, bool shadowed)
    : program(SurfaceHeader(header, surface, shadowed).c_str(), std::string(shadow_glsl::kVertex) + kVertexShader,
              std::string(shadow_glsl::kFragment) + near_lights_glsl::kFragment + kFragmentShader),
      model(program.Uniform("model")),
      viewProjection(program.Uniform("viewProjection")),
      eye(program.Uniform("eye")),
      baseColor(program.Uniform("baseColor")),
      light(program) {}

// A program's place in the array is both its SURFACE number and its Surface value, so the three
// must change together.
SceneShader::Surfaces::Surfaces(const char* header, bool shadowed)
    : programs{{{header, 0, shadowed}, {header, 1, shadowed}, {header, 2, shadowed}, {header, 3, shadowed}, {header, 4, shadowed},
                {header, 5, shadowed}}} {}

// Once built, a set is kept and never replaced, so current_ can point into it. If building throws,
// the pointer stays empty and the next call tries again.
const SceneShader::Surfaces& SceneShader::Built(bool shadowed) const {
    std::unique_ptr<Surfaces>& surfaces = shadowed ? shadowed_ : sunlit_;
    if (!surfaces) surfaces = std::make_unique<Surfaces>(header_.c_str(), shadowed);
    return *surfaces;
}

// The header is copied because Built needs it long after construction. The caster is built at
// once, without the surface defines.
SceneShader::SceneShader(const char* header)
    : header_(header),
      caster_(header, kCasterVertexShader, kCasterFragmentShader),
      casterModel_(caster_.Uniform("model")),
      casterViewProjection_(caster_.Uniform("viewProjection")) {}

void SceneShader::Begin(const Matrix4& viewProjection, Vector3 eye, const Lighting& lighting, const Shadow* shadow) const {
    casting_ = false;
    current_ = &Built(shadow != nullptr);
    // Uniform values belong to a program, so each of the six gets the camera and light here; Draw
    // can then switch surfaces freely.
    for (const Program& surface : current_->programs) {
        surface.program.Use();
        glUniformMatrix4fv(surface.viewProjection, 1, GL_FALSE, viewProjection.data());
        glUniform3f(surface.eye, eye.x, eye.y, eye.z);
        surface.light.Set(lighting, shadow);
    }
}

// Leaves current_ alone, so lit drawing resumes only after another Begin.
void SceneShader::BeginCasting(const Matrix4& sunViewProjection) const {
    casting_ = true;
    caster_.Use();
    glUniformMatrix4fv(casterViewProjection_, 1, GL_FALSE, sunViewProjection.data());
}

// Needs a Begin or BeginCasting before it, since current_ starts out null. While casting, colour
// and surface are ignored and nothing is tallied.
void SceneShader::Draw(const BoxMesh& box, const Matrix4& model, const Color& color, Surface surface) const {
    if (casting_) {
        // Relies on the caster program still being in use from BeginCasting.
        glUniformMatrix4fv(casterModel_, 1, GL_FALSE, model.data());
        box.Draw();
        return;
    }
    const Program& chosen = current_->programs[static_cast<std::size_t>(surface)];
    // Begin leaves the last surface's program in use, and the previous draw may have chosen
    // another.
    chosen.program.Use();
    glUniformMatrix4fv(chosen.model, 1, GL_FALSE, model.data());
    SetColor(chosen.baseColor, color);
    box.Draw();
    drawn_.Add(kBoxTriangles);
}

void SceneShader::Draw(const GroundMesh& ground, const Color& color, Surface surface) const {
    if (casting_) return;  // the ground lies under everything and casts on nothing
    const Program& chosen = current_->programs[static_cast<std::size_t>(surface)];
    chosen.program.Use();
    // The ground's vertices are already in the level's space; the identity also replaces any box's
    // matrix left in this program.
    glUniformMatrix4fv(chosen.model, 1, GL_FALSE, Matrix4::Identity().data());
    SetColor(chosen.baseColor, color);
    ground.Draw();
    drawn_.Add(static_cast<std::int64_t>(ground.triangles()));
}

// Reading resets the tally, so two readers would split the count between them.
DrawTally SceneShader::TakeDrawn() const {
    const DrawTally taken = drawn_;
    drawn_ = {};
    return taken;
}

}  // namespace ashfront
