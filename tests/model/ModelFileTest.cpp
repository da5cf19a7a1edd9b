/*
 * Reads small fixture models and compares the result with the figures they were built from, then
 * feeds the reader broken input and checks how it refuses. Good files go through ModelFile::Read
 * from disk, while the table of broken ones goes through ModelFile::Parse from memory, so a byte,
 * the length or a limit can be changed without writing a file. Bytes, With and CutTo make that
 * input, and each BrokenFile pairs it with words the error must contain. Many expected figures
 * depend on x changing sign on the way in, which also reverses turns about z and the handedness of
 * tangents.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/ModelFile.h"
#include "support/ScratchFolder.h"

namespace ashfront {
namespace {

std::filesystem::path FixtureModel(const std::string& name) {
    return std::filesystem::path(ASHFRONT_TEST_FIXTURES) / "models" / "models" / name;
}

// Binary mode keeps line-end translation from altering the bytes. A file that cannot be opened
// gives an empty vector, not an error.
std::vector<std::uint8_t> Bytes(const std::string& name) {
    std::ifstream in(FixtureModel(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An unknown name is recorded and then throws, since -1 cast to an index lies beyond the nodes.
// The reference lives only as long as the model.
const Model::Node& NodeNamed(const Model& model, const std::string& name) {
    const int index = model.FindNode(name);
    EXPECT_GE(index, 0) << name;
    return model.nodes.at(static_cast<std::size_t>(index));
}

TEST(ModelFileTest, SkinnedBoxKeepsItsTreeSkinSocketsAndHitBoxes) {
    const Model model = ModelFile::Read(FixtureModel("skinned_box.glb"));
    ASSERT_EQ(model.nodes.size(), 5u);
    EXPECT_EQ(model.roots, (std::vector<int>{0, 1}));
    // Every node comes after its parent.
    std::vector<bool> placed(model.nodes.size());
    for (const int node : model.order) {
        // A parent not yet passed still reads false, so a child listed before it fails. This order
        // lets one pass build each node on its parent's finished transform.
        const int parent = model.nodes[static_cast<std::size_t>(node)].parent;
        EXPECT_TRUE(parent < 0 || placed[static_cast<std::size_t>(parent)]) << node;
        placed[static_cast<std::size_t>(node)] = true;
    }
    EXPECT_EQ(NodeNamed(model, "Chest").parent, model.FindNode("Hips"));

    // Mirrored into the game's left-handed axes: x changes sign.
    const Model::Node& muzzle = NodeNamed(model, "Muzzle");
    EXPECT_EQ(muzzle.socket, "muzzle");
    EXPECT_FLOAT_EQ(muzzle.translation.x, -0.3f);
    EXPECT_FLOAT_EQ(muzzle.translation.y, 0.5f);
    const Model::Node& chestBox = NodeNamed(model, "ChestBox");
    // Has to stop the test when absent, as the next lines look inside it.
    ASSERT_TRUE(chestBox.hitBox);
    EXPECT_EQ(chestBox.hitBox->part, "Chest");
    EXPECT_FLOAT_EQ(chestBox.hitBox->size.y, 0.45f);

    ASSERT_EQ(model.skins.size(), 1u);
    // A vertex's joint number is a place in this list, not a node index: joint 1 means node 2.
    EXPECT_EQ(model.skins[0].joints, (std::vector<int>{1, 2}));
    // An inverse bind matrix undoes the joint's place at binding: the Chest sits 1 up, so its
    // matrix moves points 1 down.
    EXPECT_FLOAT_EQ(model.skins[0].inverseBind[1].translation().y, -1.0f);
    EXPECT_EQ(model.jointCount(), 2u);

    ASSERT_EQ(model.meshes.size(), 1u);
    const Model::Primitive& body = model.meshes[0].primitives.at(0);
    EXPECT_TRUE(body.skinned);
    // A box has 8 corners, but each face needs its own normal there: 6 faces of 4 vertices make
    // 24, and 6 faces of 2 triangles make 36 indices.
    EXPECT_EQ(body.vertices.size(), 24u);
    EXPECT_EQ(body.indices.size(), 36u);
    for (const Model::Vertex& vertex : body.vertices) {
        // The skin splits at y = 1: vertices below follow joint 0 in full colour, those from there
        // up follow joint 1 at 0.6, each with its whole weight on that one joint.
        EXPECT_EQ(vertex.joints[0], vertex.position.y < 1.0f ? 0 : 1);
        EXPECT_FLOAT_EQ(vertex.weights[0], 1.0f);
        EXPECT_FLOAT_EQ(vertex.color.r, vertex.position.y < 1.0f ? 1.0f : 0.6f);
    }
    EXPECT_FLOAT_EQ(model.materials.at(0).baseColor.g, 0.3f);
}

TEST(ModelFileTest, ClipsKeepTheirKeysMirrored) {
    const Model model = ModelFile::Read(FixtureModel("skinned_box.glb"));
    ASSERT_EQ(model.clips.size(), 1u);
    const Model::Clip& wave = model.clips[0];
    EXPECT_EQ(wave.name, "wave");
    EXPECT_FLOAT_EQ(wave.duration, 1.0f);
    ASSERT_EQ(wave.channels.size(), 2u);
    const Model::Channel& bend = wave.channels[0];
    EXPECT_EQ(bend.path, Model::Path::Rotation);
    EXPECT_EQ(bend.interpolation, Model::Interpolation::Linear);
    EXPECT_EQ(bend.times, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    // Three keys of four numbers, in the order x, y, z, w, so index 10 below is the z of the last
    // key. Its size, 0.7071, is the sine of 45 degrees, half the angle of a quarter turn.
    ASSERT_EQ(bend.values.size(), 12u);
    // A turn about z turns the other way once x is mirrored.
    EXPECT_NEAR(bend.values[10], -0.70710678f, 1e-6f);
    const Model::Channel& lift = wave.channels[1];
    EXPECT_EQ(lift.path, Model::Path::Translation);
    EXPECT_EQ(lift.interpolation, Model::Interpolation::Step);
    EXPECT_EQ(lift.node, model.FindNode("Hips"));
}

TEST(ModelFileTest, TexturedKitKeepsItsPicturesMaterialsAndExtras) {
    const Model model = ModelFile::Read(FixtureModel("textured_box.glb"));
    ASSERT_EQ(model.images.size(), 2u);
    const Model::Image& planks = model.images[0];
    EXPECT_EQ(planks.width, 8);
    EXPECT_EQ(planks.height, 8);
    ASSERT_EQ(planks.rgba.size(), 8u * 8u * 4u);
    EXPECT_EQ(planks.rgba[0], 110);  // the dark plank, top left
    // Counts decoded pixels: the first picture takes 8 x 8 x 4 = 256 bytes, and the second has to
    // add as many again.
    EXPECT_EQ(model.imageBytes(), 2u * 256u);

    ASSERT_EQ(model.materials.size(), 3u);
    EXPECT_EQ(model.materials[0].baseColorImage, 0);
    EXPECT_FLOAT_EQ(model.materials[0].roughness, 0.9f);
    EXPECT_EQ(model.materials[1].alphaMode, Model::AlphaMode::Mask);
    EXPECT_FLOAT_EQ(model.materials[1].alphaCutoff, 0.3f);
    EXPECT_TRUE(model.materials[1].doubleSided);
    EXPECT_EQ(model.materials[1].normalImage, 1);
    EXPECT_FLOAT_EQ(model.materials[2].emissive.g, 0.6f);

    const Model::Node& crate = NodeNamed(model, "Crate");
    EXPECT_EQ(crate.surface, Surface::Wood);
    EXPECT_EQ(NodeNamed(model, "Slab").surface, Surface::Concrete);
    // The slab's mesh is drawn nearer than 60 m only; the crate's at any distance.
    EXPECT_TRUE(NodeNamed(model, "Slab").ShownAt(59.0f));
    // The far limit itself is already out of range, so 59 shows the slab and 60 does not.
    EXPECT_FALSE(NodeNamed(model, "Slab").ShownAt(60.0f));
    EXPECT_TRUE(crate.ShownAt(1000.0f));
    ASSERT_EQ(crate.collision.size(), 1u);
    // Negating both ends is not enough: it would leave min at 0.5 and max at -0.25, so they have
    // to trade places too.
    EXPECT_FLOAT_EQ(crate.collision[0].min.x, -0.25f);  // [-0.5, 0.25] in x, mirrored
    EXPECT_FLOAT_EQ(crate.collision[0].max.x, 0.5f);
    EXPECT_FLOAT_EQ(crate.collision[0].max.y, 0.5f);
}

TEST(ModelFileTest, TrianglesStillFaceTheirNormalsOnceMirrored) {
    const Model model = ModelFile::Read(FixtureModel("textured_box.glb"));
    for (const Model::Mesh& mesh : model.meshes) {
        const Model::Primitive& part = mesh.primitives.at(0);
        for (std::size_t i = 0; i < part.indices.size(); i += 3) {
            const Model::Vertex& a = part.vertices[part.indices[i]];
            const Model::Vertex& b = part.vertices[part.indices[i + 1]];
            const Model::Vertex& c = part.vertices[part.indices[i + 2]];
            // The cross product gives the side from which the corners run in order. Mirroring
            // positions and normals alone would turn it against the normal, so a positive dot
            // shows that the corner order was reversed as well.
            const Vector3 facing = (b.position - a.position).Cross(c.position - a.position);
            EXPECT_GT(facing.Dot(a.normal), 0.0f) << mesh.name << " triangle " << i / 3;
            // The handedness of the tangent frame flips with the mirror.
            EXPECT_FLOAT_EQ(a.tangent[3], -1.0f);
        }
        EXPECT_FLOAT_EQ(part.vertices[0].uv[1] + part.vertices[2].uv[1], 1.0f) << mesh.name;
    }
}

// A broken file of each kind, made from a good one, and what the reader says about it.
struct BrokenFile {
    const char* name;
    std::vector<std::uint8_t> bytes;
    // Left empty for the default limits; the last cases lower one of them, so that an otherwise
    // good file goes over it.
    ModelLimits limits;
    // A piece of the message, looked for anywhere in it.
    const char* says;
};

// Works on its own copy, so the good file stays whole for the next case. A place beyond the end
// throws.
std::vector<std::uint8_t> With(std::vector<std::uint8_t> bytes, std::size_t at, std::uint8_t value) {
    bytes.at(at) = value;
    return bytes;
}

// Used here to shorten only; a size above the present one would pad with zeros.
std::vector<std::uint8_t> CutTo(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

TEST(ModelFileTest, BrokenFilesStopWithTheFileAndTheFault) {
    const auto skinned = Bytes("skinned_box.glb");
    const auto textured = Bytes("textured_box.glb");
    const std::string json = R"({"asset": {"version": "2.0"}})";
    // The places edited follow the binary layout: a 12-byte header with the version at 4, then an
    // 8-byte chunk header, so byte 20 is where the JSON text starts. The vertex limit applies to a
    // running total over the meshes, which stands at 48 once the slab is added.
    const std::vector<BrokenFile> cases = {
        {"empty.glb", {}, {}, "is cut short: 0 bytes"},
        {"header.glb", CutTo(skinned, 8), {}, "is cut short: 8 bytes"},
        {"half.glb", CutTo(skinned, skinned.size() / 2), {}, "is cut short: its header says"},
        {"text.glb", {json.begin(), json.end()}, {}, "is not a glTF binary (.glb) file"},
        {"version1.glb", With(skinned, 4, 1), {}, "is glTF binary version 1; only version 2 is read"},
        {"asset1.glb", {}, {}, "is glTF 1.0; only glTF 2.0 is read"},
        {"damaged.glb", With(skinned, 20, '!'), {}, "cannot be read"},
        {"cubic_keys.glb", Bytes("cubic_keys.glb"), {}, "clip \"wave\" has CUBICSPLINE keys"},
        {"five_weights.glb", Bytes("five_weights.glb"), {}, "more than 4 joint weights"},
        {"plastic_surface.glb", Bytes("plastic_surface.glb"), {}, "node \"Crate\" has surface \"plastic\""},
        {"nowhere_slab.glb", Bytes("nowhere_slab.glb"), {}, "node \"Slab\" is shown at no distance"},
        {"many_vertices.glb", textured, {.vertices = 30}, "has more than 30 vertices (48 by mesh \"Slab\" part 0)"},
        {"many_joints.glb", skinned, {.joints = 1}, "binds a vertex to joint 1, beyond the 1 a skin may have"},
        {"large_texture.glb", textured, {.textureSide = 4}, "picture 0 (\"planks\") is 8 x 8, larger than 4 a side"},
    };
    // Copied rather than referenced, because the table is const and the asset1 case gets its bytes
    // only here.
    for (BrokenFile broken : cases) {
        if (std::string(broken.name) == "asset1.glb") {
            // The binary's own version is right; the document inside says 1.0. Same length, so
            // the chunk sizes still hold.
            broken.bytes = skinned;
            // Built from a range, so zero bytes in the binary do not end the text and a place
            // found in it is the same place in the bytes.
            const std::string text(broken.bytes.begin(), broken.bytes.end());
            const std::size_t at = text.find("\"version\":\"2.0\"");
            ASSERT_NE(at, std::string::npos);
            // The quoted word takes 9 characters, the colon and the next quote 2 more, so 11 on is
            // the 2 of "2.0".
            broken.bytes[at + 11] = '1';
        }
        try {
            // Only a ModelFileError counts as a proper refusal; an exception of another type is
            // not caught below and fails the test.
            ModelFile::Parse(broken.bytes, broken.name, broken.limits);
            ADD_FAILURE() << broken.name << " was read";
        } catch (const ModelFileError& error) {
            const std::string message = error.what();
            // Searching backwards from 0 can match at the very start only, so this holds just when
            // the message opens with the file's name.
            EXPECT_EQ(message.rfind(std::string(broken.name) + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(broken.says), std::string::npos) << broken.name << ": " << message;
        }
    }
}

TEST(ModelFileTest, MissingFileIsNamed) {
    const testing::ScratchFolder folder("model-missing");
    // Nothing is written to the folder here, so the path leads to no file.
    const std::filesystem::path path = folder.path() / "soldier.glb";
    try {
        ModelFile::Read(path);
        ADD_FAILURE() << "a missing file was read";
    } catch (const ModelFileError& error) {
        // Compared as a whole, unlike the table's messages, and with the full path in front rather
        // than the bare file name.
        EXPECT_EQ(std::string(error.what()), path.string() + ": cannot be opened");
    }
}

}  // namespace
}  // namespace ashfront
