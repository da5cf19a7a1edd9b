#include "model/ModelFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

// Parsed with the game's own nlohmann-json, included first so that tinygltf's hidden-visibility
// wrapper around it has no effect and the game's copies of it stay the ones the module sees.
#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_FS
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

namespace ashfront {

namespace {

constexpr std::uint32_t kGlbMagic = 0x46546C67;  // "glTF"
constexpr std::uint32_t kGlbVersion = 2;
constexpr std::size_t kGlbHeader = 12;

[[noreturn]] void Fail(const std::string& name, const std::string& what) { throw ModelFileError(name + ": " + what); }

std::uint32_t ReadWord(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// What the picture decoder is told: the largest side a picture may have, and why one was refused.
struct ImageContext {
    int textureSide = 0;
    std::string refusal;
};

bool DecodeImage(tinygltf::Image* image, const int index, std::string* error, std::string*, int, int,
                 const unsigned char* bytes, int size, void* user) {
    auto& context = *static_cast<ImageContext*>(user);
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, size, &width, &height, &channels)) {
        context.refusal = "picture " + std::to_string(index) + " is not a PNG or JPEG picture that can be read";
        *error = context.refusal;
        return false;
    }
    if (width > context.textureSide || height > context.textureSide) {
        context.refusal = "picture " + std::to_string(index) + " (\"" + image->name + "\") is " + std::to_string(width) + " x " +
                          std::to_string(height) + ", larger than " + std::to_string(context.textureSide) + " a side";
        *error = context.refusal;
        return false;
    }
    stbi_uc* pixels = stbi_load_from_memory(bytes, size, &width, &height, &channels, 4);
    if (!pixels) {
        context.refusal = "picture " + std::to_string(index) + " cannot be decoded: " + stbi_failure_reason();
        *error = context.refusal;
        return false;
    }
    image->width = width;
    image->height = height;
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return true;
}

// Reads an accessor's elements as numbers, whatever their stored type, normalised integers as
// 0..1 (or -1..1).
class AccessorReader {
public:
    AccessorReader(const tinygltf::Model& gltf, int index, const std::string& file, const std::string& what) {
        if (index < 0 || static_cast<std::size_t>(index) >= gltf.accessors.size()) Fail(file, what + " names no accessor");
        const tinygltf::Accessor& accessor = gltf.accessors[static_cast<std::size_t>(index)];
        if (accessor.sparse.isSparse) Fail(file, what + " is a sparse accessor, which is not read");
        if (accessor.bufferView < 0) Fail(file, what + " has no buffer view");
        const tinygltf::BufferView& view = gltf.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
        const tinygltf::Buffer& buffer = gltf.buffers[static_cast<std::size_t>(view.buffer)];
        componentType_ = accessor.componentType;
        normalized_ = accessor.normalized;
        components_ = static_cast<std::size_t>(tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)));
        const auto componentSize = static_cast<std::size_t>(tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(componentType_)));
        count_ = accessor.count;
        stride_ = view.byteStride ? view.byteStride : components_ * componentSize;
        const std::size_t start = view.byteOffset + accessor.byteOffset;
        const std::size_t end = count_ == 0 ? start : start + (count_ - 1) * stride_ + components_ * componentSize;
        if (end > buffer.data.size() || end > view.byteOffset + view.byteLength) Fail(file, what + " reaches past the end of its buffer");
        data_ = buffer.data.data() + start;
    }

    std::size_t count() const { return count_; }
    std::size_t components() const { return components_; }

    float Float(std::size_t element, std::size_t component) const {
        const unsigned char* at = data_ + element * stride_;
        switch (componentType_) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float value;
                std::memcpy(&value, at + component * 4, 4);
                return value;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: {
                const float value = at[component];
                return normalized_ ? value / 255.0f : value;
            }
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                const float value = static_cast<signed char>(at[component]);
                return normalized_ ? std::max(value / 127.0f, -1.0f) : value;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t value;
                std::memcpy(&value, at + component * 2, 2);
                return normalized_ ? static_cast<float>(value) / 65535.0f : static_cast<float>(value);
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                std::int16_t value;
                std::memcpy(&value, at + component * 2, 2);
                return normalized_ ? std::max(static_cast<float>(value) / 32767.0f, -1.0f) : static_cast<float>(value);
            }
            default:
                return static_cast<float>(Index(element, component));
        }
    }

    std::uint32_t Index(std::size_t element, std::size_t component) const {
        const unsigned char* at = data_ + element * stride_;
        switch (componentType_) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return at[component];
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t value;
                std::memcpy(&value, at + component * 2, 2);
                return value;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t value;
                std::memcpy(&value, at + component * 4, 4);
                return value;
            }
            default:
                return static_cast<std::uint32_t>(Float(element, component));
        }
    }

private:
    const unsigned char* data_ = nullptr;
    int componentType_ = 0;
    bool normalized_ = false;
    std::size_t components_ = 0;
    std::size_t count_ = 0;
    std::size_t stride_ = 0;
};

// Turns tinygltf's document into a Model, mirrored into the game's axes.
class Converter {
public:
    Converter(const tinygltf::Model& gltf, std::string name, const ModelLimits& limits)
        : gltf_(gltf), file_(std::move(name)), limits_(limits) {}

    Model Convert() {
        model_.file = file_;
        ReadImages();
        ReadMaterials();
        ReadMeshes();
        ReadNodes();
        ReadSkins();
        ReadClips();
        return std::move(model_);
    }

private:
    [[noreturn]] void Refuse(const std::string& what) const { Fail(file_, what); }

    static std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

    void ReadImages() {
        for (const tinygltf::Image& image : gltf_.images)
            model_.images.push_back({image.name, image.width, image.height, image.image});
    }

    int ImageOf(int texture) const {
        if (texture < 0) return -1;
        if (static_cast<std::size_t>(texture) >= gltf_.textures.size()) Refuse("a material names texture " + std::to_string(texture) + ", which is not there");
        const int source = gltf_.textures[static_cast<std::size_t>(texture)].source;
        return source >= 0 && static_cast<std::size_t>(source) < model_.images.size() ? source : -1;
    }

    Model::Surface SurfaceOf(const tinygltf::Value& extras, const std::string& owner) const {
        if (!extras.IsObject() || !extras.Has("surface")) return Model::Surface::None;
        const tinygltf::Value& value = extras.Get("surface");
        const std::string kind = value.IsString() ? value.Get<std::string>() : "";
        static constexpr std::pair<const char*, Model::Surface> kKinds[] = {{"wood", Model::Surface::Wood},
                                                                            {"metal", Model::Surface::Metal},
                                                                            {"fabric", Model::Surface::Fabric},
                                                                            {"concrete", Model::Surface::Concrete},
                                                                            {"flesh", Model::Surface::Flesh}};
        for (const auto& [known, surface] : kKinds)
            if (kind == known) return surface;
        Refuse(owner + " has surface " + Quoted(kind) + " (expected wood, metal, fabric, concrete or flesh)");
    }

    void ReadMaterials() {
        for (const tinygltf::Material& source : gltf_.materials) {
            Model::Material material;
            material.name = source.name;
            const auto& pbr = source.pbrMetallicRoughness;
            if (pbr.baseColorFactor.size() == 4)
                material.baseColor = {static_cast<float>(pbr.baseColorFactor[0]), static_cast<float>(pbr.baseColorFactor[1]),
                                      static_cast<float>(pbr.baseColorFactor[2]), static_cast<float>(pbr.baseColorFactor[3])};
            material.baseColorImage = ImageOf(pbr.baseColorTexture.index);
            material.metallic = static_cast<float>(pbr.metallicFactor);
            material.roughness = static_cast<float>(pbr.roughnessFactor);
            material.metallicRoughnessImage = ImageOf(pbr.metallicRoughnessTexture.index);
            material.normalImage = ImageOf(source.normalTexture.index);
            if (source.alphaMode == "MASK") material.alphaMode = Model::AlphaMode::Mask;
            else if (source.alphaMode == "BLEND") material.alphaMode = Model::AlphaMode::Blend;
            material.alphaCutoff = static_cast<float>(source.alphaCutoff);
            material.doubleSided = source.doubleSided;
            material.surface = SurfaceOf(source.extras, "material " + Quoted(source.name));
            model_.materials.push_back(std::move(material));
        }
    }

    int Attribute(const tinygltf::Primitive& primitive, const char* name) const {
        const auto found = primitive.attributes.find(name);
        return found == primitive.attributes.end() ? -1 : found->second;
    }

    Model::Primitive ReadPrimitive(const tinygltf::Primitive& source, const std::string& where) {
        if (source.mode != TINYGLTF_MODE_TRIANGLES && source.mode != -1) Refuse(where + " is not made of triangles");
        if (Attribute(source, "JOINTS_1") >= 0 || Attribute(source, "WEIGHTS_1") >= 0)
            Refuse(where + " gives its vertices more than " + std::to_string(Model::kWeightsPerVertex) + " joint weights");
        const int positionIndex = Attribute(source, "POSITION");
        if (positionIndex < 0) Refuse(where + " has no positions");
        const AccessorReader positions(gltf_, positionIndex, file_, where + "'s positions");
        vertexTotal_ += positions.count();
        if (vertexTotal_ > limits_.vertices)
            Refuse("has more than " + std::to_string(limits_.vertices) + " vertices (" + std::to_string(vertexTotal_) + " by " + where + ")");

        Model::Primitive primitive;
        primitive.material = source.material;
        if (primitive.material >= static_cast<int>(model_.materials.size())) Refuse(where + " names a material that is not there");
        primitive.vertices.resize(positions.count());
        auto& vertices = primitive.vertices;
        const auto each = [&](const char* attribute, std::size_t least, const auto& read) {
            const int index = Attribute(source, attribute);
            if (index < 0) return false;
            const AccessorReader reader(gltf_, index, file_, where + "'s " + attribute);
            if (reader.count() != vertices.size() || reader.components() < least)
                Refuse(where + "'s " + attribute + " does not give every vertex its value");
            for (std::size_t i = 0; i < vertices.size(); ++i) read(reader, i, vertices[i]);
            return true;
        };
        // Mirrored in x: positions, normals and tangents flip that axis, and a tangent's
        // handedness with it.
        each("POSITION", 3, [](const AccessorReader& r, std::size_t i, Model::Vertex& v) {
            v.position = {-r.Float(i, 0), r.Float(i, 1), r.Float(i, 2)};
        });
        each("NORMAL", 3, [](const AccessorReader& r, std::size_t i, Model::Vertex& v) {
            v.normal = {-r.Float(i, 0), r.Float(i, 1), r.Float(i, 2)};
        });
        each("TANGENT", 4, [](const AccessorReader& r, std::size_t i, Model::Vertex& v) {
            v.tangent[0] = -r.Float(i, 0);
            v.tangent[1] = r.Float(i, 1);
            v.tangent[2] = r.Float(i, 2);
            v.tangent[3] = -r.Float(i, 3);
        });
        each("TEXCOORD_0", 2, [](const AccessorReader& r, std::size_t i, Model::Vertex& v) {
            v.uv[0] = r.Float(i, 0);
            v.uv[1] = r.Float(i, 1);
        });
        each("COLOR_0", 3, [](const AccessorReader& r, std::size_t i, Model::Vertex& v) {
            v.color = {r.Float(i, 0), r.Float(i, 1), r.Float(i, 2), r.components() > 3 ? r.Float(i, 3) : 1.0f};
        });
        const bool joints = each("JOINTS_0", 4, [&](const AccessorReader& r, std::size_t i, Model::Vertex& v) {
            for (std::size_t k = 0; k < Model::kWeightsPerVertex; ++k) {
                const std::uint32_t joint = r.Index(i, k);
                if (joint >= limits_.joints) Refuse(where + " binds a vertex to joint " + std::to_string(joint) + ", beyond the " + std::to_string(limits_.joints) + " a skin may have");
                v.joints[k] = static_cast<std::uint16_t>(joint);
            }
        });
        const bool weights = each("WEIGHTS_0", 4, [](const AccessorReader& r, std::size_t i, Model::Vertex& v) {
            for (std::size_t k = 0; k < Model::kWeightsPerVertex; ++k) v.weights[k] = r.Float(i, k);
        });
        if (joints != weights) Refuse(where + " has joints without weights, or weights without joints");
        primitive.skinned = joints;

        if (source.indices >= 0) {
            const AccessorReader indices(gltf_, source.indices, file_, where + "'s indices");
            primitive.indices.resize(indices.count());
            for (std::size_t i = 0; i < indices.count(); ++i) {
                primitive.indices[i] = indices.Index(i, 0);
                if (primitive.indices[i] >= vertices.size()) Refuse(where + " has an index past its vertices");
            }
        } else {
            primitive.indices.resize(vertices.size());
            for (std::size_t i = 0; i < vertices.size(); ++i) primitive.indices[i] = static_cast<std::uint32_t>(i);
        }
        if (primitive.indices.size() % 3 != 0) Refuse(where + " has a triangle cut short");
        // The mirror turns every triangle inside out; winding them the other way turns them back.
        for (std::size_t i = 0; i + 2 < primitive.indices.size(); i += 3) std::swap(primitive.indices[i + 1], primitive.indices[i + 2]);
        return primitive;
    }

    void ReadMeshes() {
        for (std::size_t m = 0; m < gltf_.meshes.size(); ++m) {
            const tinygltf::Mesh& source = gltf_.meshes[m];
            Model::Mesh mesh;
            mesh.name = source.name;
            for (std::size_t p = 0; p < source.primitives.size(); ++p)
                mesh.primitives.push_back(ReadPrimitive(source.primitives[p], "mesh " + Quoted(source.name) + " part " + std::to_string(p)));
            model_.meshes.push_back(std::move(mesh));
        }
    }

    std::vector<float> Numbers(const tinygltf::Value& value) const {
        std::vector<float> numbers;
        if (!value.IsArray()) return numbers;
        for (std::size_t i = 0; i < value.ArrayLen(); ++i) {
            const tinygltf::Value& element = value.Get(static_cast<int>(i));
            if (!element.IsNumber()) return {};
            numbers.push_back(static_cast<float>(element.GetNumberAsDouble()));
        }
        return numbers;
    }

    void ReadExtras(const tinygltf::Value& extras, Model::Node& node) const {
        if (!extras.IsObject()) return;
        const std::string owner = "node " + Quoted(node.name);
        if (extras.Has("socket")) {
            const tinygltf::Value& socket = extras.Get("socket");
            if (!socket.IsString() || socket.Get<std::string>().empty()) Refuse(owner + " has a socket that is not a name");
            node.socket = socket.Get<std::string>();
        }
        if (extras.Has("collision")) {
            const tinygltf::Value& boxes = extras.Get("collision");
            if (!boxes.IsArray()) Refuse(owner + "'s collision is not a list of boxes");
            for (std::size_t i = 0; i < boxes.ArrayLen(); ++i) {
                const std::vector<float> b = Numbers(boxes.Get(static_cast<int>(i)));
                if (b.size() != 6 || b[0] > b[3] || b[1] > b[4] || b[2] > b[5])
                    Refuse(owner + "'s collision box " + std::to_string(i) + " is not [minX, minY, minZ, maxX, maxY, maxZ]");
                node.collision.push_back({{-b[3], b[1], b[2]}, {-b[0], b[4], b[5]}});
            }
        }
        node.surface = SurfaceOf(extras, owner);
        if (extras.Has("hitbox")) {
            const tinygltf::Value& part = extras.Get("hitbox");
            const std::string name = part.IsString() ? part.Get<std::string>() : "";
            static constexpr const char* kParts[] = {"NeckHead", "Chest", "Stomach", "Arm", "Leg"};
            if (std::find(std::begin(kParts), std::end(kParts), name) == std::end(kParts))
                Refuse(owner + " has hit box " + Quoted(name) + " (expected NeckHead, Chest, Stomach, Arm or Leg)");
            const std::vector<float> size = extras.Has("size") ? Numbers(extras.Get("size")) : std::vector<float>{};
            if (size.size() != 3 || size[0] <= 0 || size[1] <= 0 || size[2] <= 0) Refuse(owner + "'s hit box has no size [x, y, z] above zero");
            node.hitBox = Model::HitBox{name, {size[0], size[1], size[2]}};
        }
    }

    void ReadNodes() {
        const std::size_t count = gltf_.nodes.size();
        model_.nodes.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const tinygltf::Node& source = gltf_.nodes[i];
            Model::Node& node = model_.nodes[i];
            node.name = source.name;
            if (!source.matrix.empty()) Refuse("node " + Quoted(source.name) + " is placed by a matrix; only translation, rotation and scale are read");
            if (source.translation.size() == 3)
                node.translation = {-static_cast<float>(source.translation[0]), static_cast<float>(source.translation[1]),
                                    static_cast<float>(source.translation[2])};
            if (source.rotation.size() == 4)
                node.rotation = Quaternion{static_cast<float>(source.rotation[0]), -static_cast<float>(source.rotation[1]),
                                           -static_cast<float>(source.rotation[2]), static_cast<float>(source.rotation[3])}
                                    .Normalized();
            if (source.scale.size() == 3)
                node.scale = {static_cast<float>(source.scale[0]), static_cast<float>(source.scale[1]), static_cast<float>(source.scale[2])};
            if (source.mesh >= static_cast<int>(gltf_.meshes.size())) Refuse("node " + Quoted(source.name) + " names a mesh that is not there");
            if (source.skin >= static_cast<int>(gltf_.skins.size())) Refuse("node " + Quoted(source.name) + " names a skin that is not there");
            node.mesh = source.mesh;
            node.skin = source.skin;
            for (const int child : source.children) {
                if (child < 0 || static_cast<std::size_t>(child) >= count || model_.nodes[static_cast<std::size_t>(child)].parent >= 0 ||
                    static_cast<std::size_t>(child) == i)
                    Refuse("node " + Quoted(source.name) + " has a child that is not there or has a parent already");
                node.children.push_back(child);
                model_.nodes[static_cast<std::size_t>(child)].parent = static_cast<int>(i);
            }
            ReadExtras(source.extras, node);
        }
        for (std::size_t i = 0; i < count; ++i)
            if (model_.nodes[i].parent < 0) model_.roots.push_back(static_cast<int>(i));
        // Parents before children; a node left out sits in a loop, which no tree may have.
        for (const int root : model_.roots) model_.order.push_back(root);
        for (std::size_t next = 0; next < model_.order.size(); ++next)
            for (const int child : model_.nodes[static_cast<std::size_t>(model_.order[next])].children) model_.order.push_back(child);
        if (model_.order.size() != count) Refuse("its nodes do not form a tree");
    }

    void ReadSkins() {
        for (const tinygltf::Skin& source : gltf_.skins) {
            const std::string where = "skin " + Quoted(source.name);
            if (source.joints.size() > limits_.joints)
                Refuse(where + " has " + std::to_string(source.joints.size()) + " joints, more than the " + std::to_string(limits_.joints) + " a skin may have");
            Model::Skin skin;
            skin.name = source.name;
            for (const int joint : source.joints) {
                if (joint < 0 || static_cast<std::size_t>(joint) >= model_.nodes.size()) Refuse(where + " names a joint that is not there");
                skin.joints.push_back(joint);
            }
            skin.inverseBind.assign(skin.joints.size(), Affine::Identity());
            if (source.inverseBindMatrices >= 0) {
                const AccessorReader matrices(gltf_, source.inverseBindMatrices, file_, where + "'s inverse bind matrices");
                if (matrices.count() != skin.joints.size() || matrices.components() != 16)
                    Refuse(where + " does not give every joint an inverse bind matrix");
                for (std::size_t j = 0; j < skin.joints.size(); ++j) {
                    float sixteen[16];
                    for (std::size_t k = 0; k < 16; ++k) sixteen[k] = matrices.Float(j, k);
                    Affine bind = Affine::FromColumnMajor(sixteen);
                    // Mirrored on both sides: an entry changes sign when exactly one of its row
                    // and its column is x.
                    for (int row = 0; row < 3; ++row)
                        for (int column = 0; column < 4; ++column)
                            if ((row == 0) != (column == 0)) bind.at(row, column) = -bind.at(row, column);
                    skin.inverseBind[j] = bind;
                }
            }
            model_.skins.push_back(std::move(skin));
        }
    }

    void ReadClips() {
        for (const tinygltf::Animation& source : gltf_.animations) {
            Model::Clip clip;
            clip.name = source.name;
            const std::string where = "clip " + Quoted(source.name);
            for (const tinygltf::AnimationChannel& channelSource : source.channels) {
                Model::Channel channel;
                if (channelSource.target_path == "translation") channel.path = Model::Path::Translation;
                else if (channelSource.target_path == "rotation") channel.path = Model::Path::Rotation;
                else if (channelSource.target_path == "scale") channel.path = Model::Path::Scale;
                else continue;  // morph target weights: the game's models have none
                if (channelSource.target_node < 0 || static_cast<std::size_t>(channelSource.target_node) >= model_.nodes.size())
                    Refuse(where + " moves a node that is not there");
                channel.node = channelSource.target_node;
                if (channelSource.sampler < 0 || static_cast<std::size_t>(channelSource.sampler) >= source.samplers.size())
                    Refuse(where + " has a channel without its keys");
                const tinygltf::AnimationSampler& sampler = source.samplers[static_cast<std::size_t>(channelSource.sampler)];
                if (sampler.interpolation == "STEP") channel.interpolation = Model::Interpolation::Step;
                else if (sampler.interpolation != "LINEAR" && !sampler.interpolation.empty())
                    Refuse(where + " has " + sampler.interpolation + " keys; only LINEAR and STEP are read");
                const AccessorReader times(gltf_, sampler.input, file_, where + "'s key times");
                const AccessorReader values(gltf_, sampler.output, file_, where + "'s key values");
                const std::size_t width = channel.path == Model::Path::Rotation ? 4 : 3;
                if (times.count() == 0 || values.count() != times.count() || values.components() != width)
                    Refuse(where + " has a channel whose keys do not match their times");
                for (std::size_t k = 0; k < times.count(); ++k) {
                    const float time = times.Float(k, 0);
                    if (!channel.times.empty() && time < channel.times.back()) Refuse(where + " has key times that go back");
                    channel.times.push_back(time);
                    float v[4] = {values.Float(k, 0), values.Float(k, 1), values.Float(k, 2), width == 4 ? values.Float(k, 3) : 0.0f};
                    // Mirrored in x as the nodes are.
                    if (channel.path == Model::Path::Translation) v[0] = -v[0];
                    if (channel.path == Model::Path::Rotation) v[1] = -v[1], v[2] = -v[2];
                    channel.values.insert(channel.values.end(), v, v + width);
                }
                clip.duration = std::max(clip.duration, channel.times.back());
                clip.channels.push_back(std::move(channel));
            }
            model_.clips.push_back(std::move(clip));
        }
    }

    const tinygltf::Model& gltf_;
    std::string file_;
    ModelLimits limits_;
    std::size_t vertexTotal_ = 0;
    Model model_;
};

}  // namespace

Model ModelFile::Read(const std::filesystem::path& path, const ModelLimits& limits) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(path.string(), "cannot be opened");
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) Fail(path.string(), "cannot be read");
    return Parse(bytes, path.string(), limits);
}

Model ModelFile::Parse(std::span<const std::uint8_t> bytes, const std::string& name, const ModelLimits& limits) {
    if (bytes.size() < kGlbHeader) Fail(name, "is cut short: " + std::to_string(bytes.size()) + " bytes, less than a glTF binary's header");
    if (ReadWord(bytes, 0) != kGlbMagic) Fail(name, "is not a glTF binary (.glb) file");
    if (const std::uint32_t version = ReadWord(bytes, 4); version != kGlbVersion)
        Fail(name, "is glTF binary version " + std::to_string(version) + "; only version 2 is read");
    if (const std::uint32_t length = ReadWord(bytes, 8); length > bytes.size())
        Fail(name, "is cut short: its header says " + std::to_string(length) + " bytes, the file has " + std::to_string(bytes.size()));

    tinygltf::TinyGLTF loader;
    ImageContext images{limits.textureSide, {}};
    loader.SetImageLoader(DecodeImage, &images);
    tinygltf::Model gltf;
    std::string error, warning;
    const bool read = loader.LoadBinaryFromMemory(&gltf, &error, &warning, bytes.data(), static_cast<unsigned>(bytes.size()));
    if (!images.refusal.empty()) Fail(name, images.refusal);
    if (!read) {
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        Fail(name, "cannot be read: " + (error.empty() ? std::string("damaged") : error));
    }
    if (!gltf.asset.version.starts_with("2.")) Fail(name, "is glTF " + gltf.asset.version + "; only glTF 2.0 is read");
    return Converter(gltf, name, limits).Convert();
}

}  // namespace ashfront
