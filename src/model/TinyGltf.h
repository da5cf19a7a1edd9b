#pragma once

// tinygltf as the model reader builds it, the same in every file that includes it: no file
// system of its own (the reader hands it the bytes), no picture writer, and pictures decoded by
// the reader's own callback. It parses with the game's own nlohmann-json, included first so that
// tinygltf's hidden-visibility wrapper around it has no effect and the game's copies of it stay
// the ones the desktop module sees. ModelFile.cpp compiles its implementation.

#include <fstream>

#include <nlohmann/json.hpp>

#define TINYGLTF_NO_FS
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
