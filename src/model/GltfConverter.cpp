/*
 * Walks a parsed glTF document once and fills a single Model from it, changing the sign of x
 * wherever a value has a handedness. The sections are read in a fixed order because later ones
 * check against earlier ones: materials look up images, primitives look up materials, and skins
 * and clips look up nodes. List positions are kept from the document, so its indices stay valid in
 * the Model without translation. A fault throws through Refuse, so a partly filled Model is never
 * handed out.
 */
#include "model/GltfConverter.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "model/GltfAccessor.h"

namespace ashfront {

// Only a reference to the document is kept, so it must outlive the converter; the limits and the
// file name are held by value.
GltfConverter::GltfConverter(const tinygltf::Model& gltf, std::string file, const ModelLimits& limits)
    : gltf_(gltf), file_(std::move(file)), limits_(limits) {}

Model GltfConverter::Convert() {
    model_.file = file_;
    ReadImages();
    ReadMaterials();
    ReadMeshes();
    ReadNodes();
    ReadSkins();
    ReadClips();
    // The result is moved out and vertexTotal_ is not reset, so one converter serves one call of
    // Convert.
    return std::move(model_);
}

// The error puts the file name and a colon in front, so callers word their text to follow it.
// Since this does not return, code after a call may rely on the condition just checked.
void GltfConverter::Refuse(const std::string& what) const { throw ModelFileError(file_, what); }

std::string GltfConverter::Quoted(const std::string& name) { return "\"" + name + "\""; }

void GltfConverter::ReadImages() {
    for (const tinygltf::Image& image : gltf_.images)
        model_.images.push_back({image.name, image.width, image.height, image.image});
}

// Follows two steps, from the material's texture number to the texture and from there to its
// picture: if texture 2 has source 0, the answer is 0. A texture number past the list is refused,
// while a negative one simply means no picture.
int GltfConverter::ImageOf(int texture) const {
    if (texture < 0) return -1;
    if (static_cast<std::size_t>(texture) >= gltf_.textures.size()) Refuse("a material names texture " + std::to_string(texture) + ", which is not there");
    const int source = gltf_.textures[static_cast<std::size_t>(texture)].source;
    // Compared with the images already copied, so ReadImages has to run first. A source outside
    // them counts as no picture.
    return source >= 0 && static_cast<std::size_t>(source) < model_.images.size() ? source : -1;
}

// Serves materials and nodes alike; owner is used just for the message. No "surface" key gives
// nullopt, but a key that is present must match a known name. A value that is not a string is
// compared as an empty name.
std::optional<Surface> GltfConverter::SurfaceOf(const tinygltf::Value& extras, const std::string& owner) const {
    if (!extras.IsObject() || !extras.Has("surface")) return std::nullopt;
    const tinygltf::Value& value = extras.Get("surface");
    const std::string kind = value.IsString() ? value.Get<std::string>() : "";
    std::string known;
    // The names passed over are gathered on the way, so when the loop ends without a match, known
    // holds the full list for the message.
    for (const auto& [surface, name] : EnumNames<Surface>::names) {
        if (kind == name) return surface;
        known += (known.empty() ? "" : ", ") + std::string(name);
    }
    Refuse(owner + " has surface " + Quoted(kind) + " (expected one of " + known + ")");
}

void GltfConverter::ReadMaterials() {
    for (const tinygltf::Material& source : gltf_.materials) {
        Model::Material material;
        material.name = source.name;
        const auto& pbr = source.pbrMetallicRoughness;
        // A colour without exactly four numbers leaves the Material's own default in place. The
        // emissive factor below is treated the same way with three.
        if (pbr.baseColorFactor.size() == 4)
            material.baseColor = {static_cast<float>(pbr.baseColorFactor[0]), static_cast<float>(pbr.baseColorFactor[1]),
                                  static_cast<float>(pbr.baseColorFactor[2]), static_cast<float>(pbr.baseColorFactor[3])};
        material.baseColorImage = ImageOf(pbr.baseColorTexture.index);
        material.metallic = static_cast<float>(pbr.metallicFactor);
        material.roughness = static_cast<float>(pbr.roughnessFactor);
        material.metallicRoughnessImage = ImageOf(pbr.metallicRoughnessTexture.index);
        material.normalImage = ImageOf(source.normalTexture.index);
        // The document gives three emissive channels; the fourth is filled with 1.
        if (source.emissiveFactor.size() == 3)
            material.emissive = {static_cast<float>(source.emissiveFactor[0]), static_cast<float>(source.emissiveFactor[1]),
                                 static_cast<float>(source.emissiveFactor[2]), 1.0f};
        material.emissiveImage = ImageOf(source.emissiveTexture.index);
        // Any other mode, "OPAQUE" included, keeps the default of Model::Material.
        if (source.alphaMode == "MASK") material.alphaMode = Model::AlphaMode::Mask;
        else if (source.alphaMode == "BLEND") material.alphaMode = Model::AlphaMode::Blend;
        material.alphaCutoff = static_cast<float>(source.alphaCutoff);
        material.doubleSided = source.doubleSided;
        material.surface = SurfaceOf(source.extras, "material " + Quoted(source.name));
        // Added even when little was set, since primitives refer to materials by position.
        model_.materials.push_back(std::move(material));
    }
}

int GltfConverter::Attribute(const tinygltf::Primitive& primitive, const char* name) const {
    const auto found = primitive.attributes.find(name);
    return found == primitive.attributes.end() ? -1 : found->second;
}

// Checks the shape of the primitive and the vertex budget first, then sizes the vertex list from
// POSITION and fills it one attribute at a time, and last builds the triangle list. The argument
// where only names the primitive in messages.
Model::Primitive GltfConverter::ReadPrimitive(const tinygltf::Primitive& source, const std::string& where) {
    // A mode of -1 is one that was not set, and glTF's default is triangles.
    if (source.mode != TINYGLTF_MODE_TRIANGLES && source.mode != -1) Refuse(where + " is not made of triangles");
    // glTF stores joints and weights in sets of four. Only set 0 is read below, so a second set
    // would be dropped without notice if it were not refused here.
    if (Attribute(source, "JOINTS_1") >= 0 || Attribute(source, "WEIGHTS_1") >= 0)
        Refuse(where + " gives its vertices more than " + std::to_string(Model::kWeightsPerVertex) + " joint weights");
    const int positionIndex = Attribute(source, "POSITION");
    if (positionIndex < 0) Refuse(where + " has no positions");
    const GltfAccessor positions(gltf_, positionIndex, file_, where + "'s positions");
    // The total runs over the primitives of all meshes, so the limit holds for the whole model.
    // With a limit of 65536, two primitives of 40000 vertices fail at the second, at 80000. The
    // test comes before the resize, so an excessive count allocates no vertices.
    vertexTotal_ += positions.count();
    if (vertexTotal_ > limits_.vertices)
        Refuse("has more than " + std::to_string(limits_.vertices) + " vertices (" + std::to_string(vertexTotal_) + " by " + where + ")");

    Model::Primitive primitive;
    primitive.material = source.material;
    // The comparison is signed, so -1, meaning no material, passes. ReadMaterials must have run.
    if (primitive.material >= static_cast<int>(model_.materials.size())) Refuse(where + " names a material that is not there");
    primitive.vertices.resize(positions.count());
    auto& vertices = primitive.vertices;
    // Runs read for every vertex and tells whether the attribute was there. An absent attribute
    // leaves the vertices at their defaults; one with another count or fewer than least components
    // is refused, so the readers can ask for that many components without checking. Extra
    // components are ignored unless the reader asks for them.
    const auto each = [&](const char* attribute, std::size_t least, const auto& read) {
        const int index = Attribute(source, attribute);
        if (index < 0) return false;
        const GltfAccessor reader(gltf_, index, file_, where + "'s " + attribute);
        if (reader.count() != vertices.size() || reader.components() < least)
            Refuse(where + "'s " + attribute + " does not give every vertex its value");
        for (std::size_t i = 0; i < vertices.size(); ++i) read(reader, i, vertices[i]);
        return true;
    };
    // Mirrored in x: positions, normals and tangents flip that axis, and a tangent's
    // handedness with it.
    each("POSITION", 3, [](const GltfAccessor& r, std::size_t i, Model::Vertex& v) {
        v.position = {-r.Float(i, 0), r.Float(i, 1), r.Float(i, 2)};
    });
    each("NORMAL", 3, [](const GltfAccessor& r, std::size_t i, Model::Vertex& v) {
        v.normal = {-r.Float(i, 0), r.Float(i, 1), r.Float(i, 2)};
    });
    each("TANGENT", 4, [](const GltfAccessor& r, std::size_t i, Model::Vertex& v) {
        v.tangent[0] = -r.Float(i, 0);
        v.tangent[1] = r.Float(i, 1);
        v.tangent[2] = r.Float(i, 2);
        // The bitangent is cross(normal, tangent) times w, and a mirror reverses the sign of a
        // cross product. Normal (0,0,1), tangent (1,0,0) and w 1 give (0,1,0); mirrored, the
        // tangent is (-1,0,0), the cross product is (0,-1,0), and w -1 brings it back to (0,1,0).
        v.tangent[3] = -r.Float(i, 3);
    });
    each("TEXCOORD_0", 2, [](const GltfAccessor& r, std::size_t i, Model::Vertex& v) {
        v.uv[0] = r.Float(i, 0);
        v.uv[1] = r.Float(i, 1);
    });
    each("COLOR_0", 3, [](const GltfAccessor& r, std::size_t i, Model::Vertex& v) {
        // Colours may come with three components, and then alpha is 1.
        v.color = {r.Float(i, 0), r.Float(i, 1), r.Float(i, 2), r.components() > 3 ? r.Float(i, 3) : 1.0f};
    });
    const bool joints = each("JOINTS_0", 4, [&](const GltfAccessor& r, std::size_t i, Model::Vertex& v) {
        for (std::size_t k = 0; k < Model::kWeightsPerVertex; ++k) {
            const std::uint32_t joint = r.Index(i, k);
            // Checked before the narrowing to 16 bits, so the message shows the number as the file
            // has it.
            if (joint >= limits_.joints) Refuse(where + " binds a vertex to joint " + std::to_string(joint) + ", beyond the " + std::to_string(limits_.joints) + " a skin may have");
            v.joints[k] = static_cast<std::uint16_t>(joint);
        }
    });
    const bool weights = each("WEIGHTS_0", 4, [](const GltfAccessor& r, std::size_t i, Model::Vertex& v) {
        for (std::size_t k = 0; k < Model::kWeightsPerVertex; ++k) v.weights[k] = r.Float(i, k);
    });
    // Either one alone cannot bind a vertex. Past this line the two flags are equal, so joints
    // alone decides whether the primitive is skinned.
    if (joints != weights) Refuse(where + " has joints without weights, or weights without joints");
    primitive.skinned = joints;

    if (source.indices >= 0) {
        const GltfAccessor indices(gltf_, source.indices, file_, where + "'s indices");
        primitive.indices.resize(indices.count());
        for (std::size_t i = 0; i < indices.count(); ++i) {
            primitive.indices[i] = indices.Index(i, 0);
            // Keeps the rule that each stored index is below the vertex count.
            if (primitive.indices[i] >= vertices.size()) Refuse(where + " has an index past its vertices");
        }
    } else {
        // Without indices the vertices are taken in order, 0, 1, 2 and so on, so the Model's
        // primitives are always indexed.
        primitive.indices.resize(vertices.size());
        for (std::size_t i = 0; i < vertices.size(); ++i) primitive.indices[i] = static_cast<std::uint32_t>(i);
    }
    // Covers indexed and unindexed primitives: 7 entries make two triangles and one left over,
    // which is refused. The loop below then meets only whole triangles.
    if (primitive.indices.size() % 3 != 0) Refuse(where + " has a triangle cut short");
    // The mirror turns every triangle inside out; winding them the other way turns them back.
    for (std::size_t i = 0; i + 2 < primitive.indices.size(); i += 3) std::swap(primitive.indices[i + 1], primitive.indices[i + 2]);
    return primitive;
}

// Meshes and their parts keep the document's order, which node.mesh relies on. Parts are counted
// from 0 in messages.
void GltfConverter::ReadMeshes() {
    for (std::size_t m = 0; m < gltf_.meshes.size(); ++m) {
        const tinygltf::Mesh& source = gltf_.meshes[m];
        Model::Mesh mesh;
        mesh.name = source.name;
        for (std::size_t p = 0; p < source.primitives.size(); ++p)
            mesh.primitives.push_back(ReadPrimitive(source.primitives[p], "mesh " + Quoted(source.name) + " part " + std::to_string(p)));
        model_.meshes.push_back(std::move(mesh));
    }
}

// One element that is not a number voids the whole list: [1, "a", 3] gives an empty list, not [1,
// 3]. Callers therefore need only test the size to catch both a wrong length and a wrong kind.
std::vector<float> GltfConverter::Numbers(const tinygltf::Value& value) const {
    std::vector<float> numbers;
    if (!value.IsArray()) return numbers;
    for (std::size_t i = 0; i < value.ArrayLen(); ++i) {
        const tinygltf::Value& element = value.Get(static_cast<int>(i));
        if (!element.IsNumber()) return {};
        numbers.push_back(static_cast<float>(element.GetNumberAsDouble()));
    }
    return numbers;
}

// Expects node.name to be set already, since the messages quote it. Extras that are not an object
// leave the node's defaults untouched.
void GltfConverter::ReadExtras(const tinygltf::Value& extras, Model::Node& node) const {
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
            // The size is tested first, so the element reads after it stay in range. Equal ends
            // pass, so a box may be flat.
            if (b.size() != 6 || b[0] > b[3] || b[1] > b[4] || b[2] > b[5])
                Refuse(owner + "'s collision box " + std::to_string(i) + " is not [minX, minY, minZ, maxX, maxY, maxZ]");
            // Negating x also swaps which end is the smaller, so the new minimum comes from the
            // old maximum: x from 1 to 3 becomes -3 to -1.
            node.collision.push_back({{-b[3], b[1], b[2]}, {-b[0], b[4], b[5]}});
        }
    }
    node.surface = SurfaceOf(extras, owner);
    if (extras.Has("hitbox")) {
        const tinygltf::Value& part = extras.Get("hitbox");
        const std::string name = part.IsString() ? part.Get<std::string>() : "";
        static constexpr const char* kParts[] = {"NeckHead", "Chest", "Stomach", "Arm", "Leg"};
        // A value that is not a string became an empty name above, which is not in the list, so it
        // is refused here too.
        if (std::find(std::begin(kParts), std::end(kParts), name) == std::end(kParts))
            Refuse(owner + " has hit box " + Quoted(name) + " (expected NeckHead, Chest, Stomach, Arm or Leg)");
        // These are extents, not positions, so the mirror leaves them alone. A missing size gives
        // an empty list and fails the same test as a wrong one.
        const std::vector<float> size = extras.Has("size") ? Numbers(extras.Get("size")) : std::vector<float>{};
        if (size.size() != 3 || size[0] <= 0 || size[1] <= 0 || size[2] <= 0) Refuse(owner + "'s hit box has no size [x, y, z] above zero");
        node.hitBox = Model::HitBox{name, {size[0], size[1], size[2]}};
    }
    // An absent key leaves the node's default in place; one that is present must be a number above
    // zero.
    const auto distance = [&](const char* key, float& into) {
        if (!extras.Has(key)) return;
        const tinygltf::Value& value = extras.Get(key);
        if (!value.IsNumber() || value.GetNumberAsDouble() <= 0.0)
            Refuse(owner + "'s " + key + " is not a distance above zero");
        into = static_cast<float>(value.GetNumberAsDouble());
    };
    distance("shown_farther_than", node.shownFrom);
    distance("shown_nearer_than", node.shownTo);
    // Tested after both keys, with defaults standing in for absent ones. Farther than 10 and
    // nearer than 20 passes; 20 and 10, or two equal distances, are refused.
    if (node.shownFrom >= node.shownTo) Refuse(owner + " is shown at no distance (its shown_farther_than is not below its shown_nearer_than)");
}

void GltfConverter::ReadNodes() {
    const std::size_t count = gltf_.nodes.size();
    // Sized in full before the loop, because a node may name a child with a higher number, whose
    // parent is then set ahead of its turn. It also keeps the reference node valid, as the list
    // does not grow afterwards.
    model_.nodes.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const tinygltf::Node& source = gltf_.nodes[i];
        Model::Node& node = model_.nodes[i];
        node.name = source.name;
        if (!source.matrix.empty()) Refuse("node " + Quoted(source.name) + " is placed by a matrix; only translation, rotation and scale are read");
        if (source.translation.size() == 3)
            node.translation = {-static_cast<float>(source.translation[0]), static_cast<float>(source.translation[1]),
                                static_cast<float>(source.translation[2])};
        // Mirroring in x reverses turns about y and z and keeps those about x, hence the two
        // changed signs. A quarter turn about y, (0, 0.7071, 0, 0.7071), becomes (0, -0.7071, 0,
        // 0.7071).
        if (source.rotation.size() == 4)
            node.rotation = Quaternion{static_cast<float>(source.rotation[0]), -static_cast<float>(source.rotation[1]),
                                       -static_cast<float>(source.rotation[2]), static_cast<float>(source.rotation[3])}
                                .Normalized();
        // A scale along the axes is the same on both sides of the mirror, so no sign changes.
        if (source.scale.size() == 3)
            node.scale = {static_cast<float>(source.scale[0]), static_cast<float>(source.scale[1]), static_cast<float>(source.scale[2])};
        // Signed comparisons again: -1 stands for no mesh or no skin and passes.
        if (source.mesh >= static_cast<int>(gltf_.meshes.size())) Refuse("node " + Quoted(source.name) + " names a mesh that is not there");
        if (source.skin >= static_cast<int>(gltf_.skins.size())) Refuse("node " + Quoted(source.name) + " names a skin that is not there");
        node.mesh = source.mesh;
        node.skin = source.skin;
        for (const int child : source.children) {
            // The range is tested before the child's parent is looked up. Since parent is set
            // below at once, a child listed twice by the same node is refused as well, and no node
            // ends up with two parents.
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
    // The list grows while it is walked, so it is indexed, not iterated. If 0 has children 1 and
    // 2, and 1 has child 3, the order is 0, 1, 2, 3.
    for (std::size_t next = 0; next < model_.order.size(); ++next)
        for (const int child : model_.nodes[static_cast<std::size_t>(model_.order[next])].children) model_.order.push_back(child);
    // If nodes 1 and 2 are each other's child, neither is a root and neither is reached, so with
    // three nodes the order holds one.
    if (model_.order.size() != count) Refuse("its nodes do not form a tree");
}

void GltfConverter::ReadSkins() {
    for (const tinygltf::Skin& source : gltf_.skins) {
        const std::string where = "skin " + Quoted(source.name);
        if (source.joints.size() > limits_.joints)
            Refuse(where + " has " + std::to_string(source.joints.size()) + " joints, more than the " + std::to_string(limits_.joints) + " a skin may have");
        Model::Skin skin;
        skin.name = source.name;
        // The order of joints is kept, because a vertex's joint numbers are positions in this
        // list, not node numbers.
        for (const int joint : source.joints) {
            if (joint < 0 || static_cast<std::size_t>(joint) >= model_.nodes.size()) Refuse(where + " names a joint that is not there");
            skin.joints.push_back(joint);
        }
        // Identity stands for every joint when the skin brings no matrices, as glTF defines it.
        skin.inverseBind.assign(skin.joints.size(), Affine::Identity());
        if (source.inverseBindMatrices >= 0) {
            const GltfAccessor matrices(gltf_, source.inverseBindMatrices, file_, where + "'s inverse bind matrices");
            if (matrices.count() != skin.joints.size() || matrices.components() != 16)
                Refuse(where + " does not give every joint an inverse bind matrix");
            for (std::size_t j = 0; j < skin.joints.size(); ++j) {
                float sixteen[16];
                for (std::size_t k = 0; k < 16; ++k) sixteen[k] = matrices.Float(j, k);
                // glTF stores matrices column by column. Of the entries changed below, at(0, 3) is
                // the x offset and flips as positions do, while at(0, 0) is mirrored twice and
                // keeps its sign.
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

void GltfConverter::ReadClips() {
    for (const tinygltf::Animation& source : gltf_.animations) {
        Model::Clip clip;
        clip.name = source.name;
        const std::string where = "clip " + Quoted(source.name);
        for (const tinygltf::AnimationChannel& channelSource : source.channels) {
            Model::Channel channel;
            // A channel with another path is skipped before its node and sampler are checked, so
            // it cannot cause a refusal.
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
            // An empty name means LINEAR, glTF's default, and leaves the channel's own default.
            // Cubic keys carry three values each and would not fit the one value per time required
            // below.
            if (sampler.interpolation == "STEP") channel.interpolation = Model::Interpolation::Step;
            else if (sampler.interpolation != "LINEAR" && !sampler.interpolation.empty())
                Refuse(where + " has " + sampler.interpolation + " keys; only LINEAR and STEP are read");
            const GltfAccessor times(gltf_, sampler.input, file_, where + "'s key times");
            const GltfAccessor values(gltf_, sampler.output, file_, where + "'s key values");
            const std::size_t width = channel.path == Model::Path::Rotation ? 4 : 3;
            // Requiring at least one key is what makes times.back() valid after the loop.
            if (times.count() == 0 || values.count() != times.count() || values.components() != width)
                Refuse(where + " has a channel whose keys do not match their times");
            for (std::size_t k = 0; k < times.count(); ++k) {
                const float time = times.Float(k, 0);
                // Equal neighbouring times pass; only a step backwards is refused.
                if (!channel.times.empty() && time < channel.times.back()) Refuse(where + " has key times that go back");
                channel.times.push_back(time);
                float v[4] = {values.Float(k, 0), values.Float(k, 1), values.Float(k, 2), width == 4 ? values.Float(k, 3) : 0.0f};
                // Mirrored in x as the nodes are.
                if (channel.path == Model::Path::Translation) v[0] = -v[0];
                // Must match the signs ReadNodes uses, or a clip would turn joints the opposite
                // way from their rest pose. Scale keys stay as they are.
                if (channel.path == Model::Path::Rotation) v[1] = -v[1], v[2] = -v[2];
                // Values lie flat, width floats to a key, so rotation key 2 starts at element 8.
                // The fourth slot of v is only padding for the other paths and is not stored.
                channel.values.insert(channel.values.end(), v, v + width);
            }
            // Times never go back, so the last one is the channel's largest. Channels ending at
            // 1.0 and 1.5 give the clip 1.5.
            clip.duration = std::max(clip.duration, channel.times.back());
            clip.channels.push_back(std::move(channel));
        }
        model_.clips.push_back(std::move(clip));
    }
}

}  // namespace ashfront
