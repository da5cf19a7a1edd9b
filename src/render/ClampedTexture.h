#pragma once

#include "render/OpenGl.h"

namespace ashfront {

// A new RGBA8 texture of width x height, clamped at its edges, sampled with `sampling`
// (GL_LINEAR or GL_NEAREST) and left bound: the storage of the renderer's pictures, its atlas
// and its frame alike. rgba may be null for storage drawn into later.
GLuint CreateClampedTexture(int width, int height, const void* rgba, GLint sampling);

}  // namespace ashfront
