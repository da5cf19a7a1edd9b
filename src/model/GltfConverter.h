#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/ModelFile.h"
#include "model/TinyGltf.h"
#include "platform/services/Model.h"

namespace ashfront {

// Turns tinygltf's document into the game's Model, mirrored into the game's axes, with what the
// art marks in extras; throws ModelFileError naming the file at the first thing it refuses.
class GltfConverter {
public:
    GltfConverter(const tinygltf::Model& gltf, std::string file, const ModelLimits& limits);

    Model Convert();

private:
    [[noreturn]] void Refuse(const std::string& what) const;
    static std::string Quoted(const std::string& name);

    void ReadImages();
    void ReadMaterials();
    void ReadMeshes();
    void ReadNodes();
    void ReadSkins();
    void ReadClips();

    // The picture a texture shows, -1 for none.
    int ImageOf(int texture) const;
    std::optional<Surface> SurfaceOf(const tinygltf::Value& extras, const std::string& owner) const;
    // The accessor of a primitive's attribute, -1 when it has none.
    int Attribute(const tinygltf::Primitive& primitive, const char* name) const;
    Model::Primitive ReadPrimitive(const tinygltf::Primitive& source, const std::string& where);
    // An array of numbers; empty when it is not one.
    std::vector<float> Numbers(const tinygltf::Value& value) const;
    void ReadExtras(const tinygltf::Value& extras, Model::Node& node) const;

    const tinygltf::Model& gltf_;
    std::string file_;
    ModelLimits limits_;
    std::size_t vertexTotal_ = 0;
    Model model_;
};

}  // namespace ashfront
