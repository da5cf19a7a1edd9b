#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>

#include "platform/services/Model.h"

namespace ashfront {

// A model file that cannot be used; the text names the file and what is wrong with it.
class ModelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    ModelFileError(const std::string& file, const std::string& what) : std::runtime_error(file + ": " + what) {}
};

// What a phone is asked to hold for one model.
struct ModelLimits {
    std::size_t vertices = 65536;
    std::size_t joints = Model::kMostJoints;
    int textureSide = 2048;
};

// Reads a glTF 2.0 binary (.glb) into the game's own Model: nodes, meshes, metallic-roughness
// materials with their pictures, skins, clips and what the art marks in node extras (sockets,
// collision boxes, surface kinds, hit boxes). glTF is right-handed and the game's world is
// left-handed, both with y up and the model facing +z, so everything is mirrored in x on the way in.
class ModelFile {
public:
    // Throws ModelFileError naming `path` when the file is missing, cut short, of another
    // version, damaged or beyond the limits.
    static Model Read(const std::filesystem::path& path, const ModelLimits& limits = ModelLimits{});
    // The same over bytes already read; `name` is how a fault names the file.
    static Model Parse(std::span<const std::uint8_t> bytes, const std::string& name, const ModelLimits& limits = ModelLimits{});
};

}  // namespace ashfront
