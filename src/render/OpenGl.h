#pragma once

// The OpenGL entry points the renderer draws with: libepoxy's loader over the desktop's OpenGL,
// or the OpenGL ES 3.0 headers where the context is WebGL 2 (the build defines ASHFRONT_GLES).
#ifdef ASHFRONT_GLES
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
