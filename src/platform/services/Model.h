#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Aabb.h"
#include "platform/math/Affine.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/services/Surface.h"

namespace ashfront {

// A model as the game holds it: a tree of nodes with meshes, materials and their pictures,
// skins and animation clips, and what the art marks on its nodes. Every value is in the game's
// own axes (left-handed, y up, +z the way the model faces) and in metres.
struct Model {
    static constexpr std::size_t kMostJoints = 64;
    static constexpr std::size_t kWeightsPerVertex = 4;

    enum class AlphaMode { Opaque, Mask, Blend };
    enum class Path { Translation, Rotation, Scale };
    enum class Interpolation { Linear, Step };

    struct Vertex {
        Vector3 position;
        Vector3 normal{0, 1, 0};
        float uv[2] = {0, 0};
        float tangent[4] = {1, 0, 0, 1};
        Color color{1, 1, 1, 1};
        std::uint16_t joints[kWeightsPerVertex] = {0, 0, 0, 0};
        float weights[kWeightsPerVertex] = {0, 0, 0, 0};
    };

    // One draw: triangles of one material.
    struct Primitive {
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        int material = -1;  // -1: the plain white default
        bool skinned = false;
    };
    struct Mesh {
        std::string name;
        std::vector<Primitive> primitives;
    };

    // RGBA, top row first.
    struct Image {
        std::string name;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };
    struct Material {
        std::string name;
        Color baseColor{1, 1, 1, 1};
        int baseColorImage = -1;  // an index into images, -1 for none
        float metallic = 1.0f;
        float roughness = 1.0f;
        int metallicRoughnessImage = -1;
        int normalImage = -1;
        Color emissive{0, 0, 0, 1};  // light of its own, added to what the sun and sky give
        int emissiveImage = -1;
        AlphaMode alphaMode = AlphaMode::Opaque;
        float alphaCutoff = 0.5f;
        bool doubleSided = false;
        std::optional<Surface> surface;  // none when the art names none
    };

    // An empty of a character's, parented to a joint: the part a shot strikes, `size` across,
    // centred on its node.
    struct HitBox {
        std::string part;
        Vector3 size;
    };

    struct Node {
        std::string name;
        int parent = -1;
        std::vector<int> children;
        Vector3 translation;
        Quaternion rotation;
        Vector3 scale{1, 1, 1};
        int mesh = -1;
        int skin = -1;
        std::string socket;            // "muzzle", "grip_right", ...: empty when it is none
        std::vector<Aabb> collision;   // in the node's own space
        std::optional<Surface> surface;  // none when the art names none
        std::optional<HitBox> hitBox;
        // A mesh drawn only when the eye is at least shownFrom metres from the model's object and
        // less than shownTo: a figure's detailed mesh near, its plain one beyond.
        float shownFrom = 0.0f;
        float shownTo = std::numeric_limits<float>::infinity();

        bool ShownAt(float metres) const { return metres >= shownFrom && metres < shownTo; }
    };

    struct Skin {
        std::string name;
        std::vector<int> joints;              // node indices
        std::vector<Affine> inverseBind;      // one per joint
    };

    struct Channel {
        int node = 0;
        Path path = Path::Translation;
        Interpolation interpolation = Interpolation::Linear;
        std::vector<float> times;   // seconds, rising
        std::vector<float> values;  // 3 a key for translation and scale, 4 (x, y, z, w) for rotation
    };
    struct Clip {
        std::string name;
        float duration = 0.0f;
        std::vector<Channel> channels;
    };

    std::string file;
    std::vector<Node> nodes;
    std::vector<int> roots;
    // Every node, each after its parent: the order in which world transforms are worked out.
    std::vector<int> order;
    std::vector<Mesh> meshes;
    std::vector<Material> materials;
    std::vector<Image> images;
    std::vector<Skin> skins;
    std::vector<Clip> clips;

    int FindNode(const std::string& name) const {
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].name == name) return static_cast<int>(i);
        return -1;
    }
    int FindClip(const std::string& name) const {
        for (std::size_t i = 0; i < clips.size(); ++i)
            if (clips[i].name == name) return static_cast<int>(i);
        return -1;
    }
    std::size_t jointCount() const {
        std::size_t most = 0;
        for (const Skin& skin : skins) most = std::max(most, skin.joints.size());
        return most;
    }
    std::size_t imageBytes() const {
        std::size_t bytes = 0;
        for (const Image& image : images) bytes += image.rgba.size();
        return bytes;
    }
    // A vertex as the GPU holds it for a mesh no joint moves: without the joints and weights.
    static constexpr std::size_t kStillVertexBytes = sizeof(Vertex) - sizeof(Vertex::joints) - sizeof(Vertex::weights);
    // Whether a primitive's indices need four bytes each, its vertices too many for two.
    static bool WideIndices(const Primitive& primitive) { return primitive.vertices.size() > 65536; }
    // What drawing the model puts on the GPU: its vertices (kStillVertexBytes each for a mesh
    // that is not skinned), its indices (two bytes each where they fit), and each picture as
    // RGBA with its mip levels down to 1 x 1 (a third more than the picture).
    std::size_t gpuBytes() const {
        std::size_t bytes = 0;
        for (const Mesh& mesh : meshes)
            for (const Primitive& primitive : mesh.primitives)
                bytes += primitive.vertices.size() * (primitive.skinned ? sizeof(Vertex) : kStillVertexBytes) +
                         primitive.indices.size() * (WideIndices(primitive) ? 4 : 2);
        for (const Image& image : images) bytes += PictureBytesWithMips(image.width, image.height);
        return bytes;
    }
    static std::size_t PictureBytesWithMips(int width, int height) {
        std::size_t bytes = 0;
        for (;;) {
            bytes += static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 4;
            if (width <= 1 && height <= 1) return bytes;
            width = std::max(width / 2, 1);
            height = std::max(height / 2, 1);
        }
    }
};

}  // namespace ashfront
