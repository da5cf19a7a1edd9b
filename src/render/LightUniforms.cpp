/*
 * Fetches the uniform locations of one shader program at construction and later writes a whole
 * Lighting through them. The locations belong to that program, so another program needs its own
 * instance. Set goes through glUniform calls, which reach whichever program is current, so the
 * matching program has to be bound first.
 */
#include "render/LightUniforms.h"

#include "render/OpenGl.h"

#include "render/ShaderProgram.h"

namespace ashfront {

namespace {

// Alpha is dropped, as the uniform takes three floats.
void SetColor(int location, const Color& color) { glUniform3f(location, color.r, color.g, color.b); }
void SetPoint(int location, Vector3 point) { glUniform3f(location, point.x, point.y, point.z); }

}  // namespace

LightUniforms::LightUniforms(const ShaderProgram& program)
    : towardsSun_(program.Uniform("towardsSun")),
      sunColor_(program.Uniform("sunColor")),
      skyColor_(program.Uniform("skyColor")),
      groundColor_(program.Uniform("groundColor")),
      fogColor_(program.Uniform("fogColor")),
      fogDensity_(program.Uniform("fogDensity")),
      glowAt_(program.Uniform("glowAt")),
      glowColor_(program.Uniform("glowColor")),
      glowReach_(program.Uniform("glowReach")),
      flashAt_(program.Uniform("flashAt")),
      flashColor_(program.Uniform("flashColor")),
      shadowMatrix_(program.Uniform("shadowMatrix")),
      shadowNormalOffset_(program.Uniform("shadowNormalOffset")),
      shadowMap_(program.Uniform("shadowMap")) {}

void LightUniforms::Set(const Lighting& lighting, const Shadow* shadow) const {
    SetPoint(towardsSun_, lighting.towardsSun);
    SetColor(sunColor_, lighting.sun);
    SetColor(skyColor_, lighting.sky);
    SetColor(groundColor_, lighting.ground);
    SetColor(fogColor_, lighting.fog);
    glUniform1f(fogDensity_, lighting.fogDensity);
    SetPoint(glowAt_, lighting.glowAt);
    SetColor(glowColor_, lighting.glow);
    glUniform1f(glowReach_, lighting.glowReach);
    SetPoint(flashAt_, lighting.flashAt);
    SetColor(flashColor_, lighting.flash);
    // Without a shadow the three uniforms below keep their previous values.
    if (!shadow) return;
    // No transpose is asked for because Matrix4 already stores its columns one after another.
    glUniformMatrix4fv(shadowMatrix_, 1, GL_FALSE, shadow->lookup.data());
    glUniform1f(shadowNormalOffset_, shadow->normalOffset);
    // A sampler takes the index of a texture unit, not a texture's name.
    glUniform1i(shadowMap_, shadow->textureUnit);
}

}  // namespace ashfront
