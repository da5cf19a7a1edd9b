/*
 * Reads the shipped model files and measures their triangles, pictures and vertices directly, with
 * nothing drawn. Kit loads a file and MeshOf finds a named prop's mesh inside it; that reference
 * points into the Model, so each test keeps the Model in a local while it uses the mesh. The first
 * test judges whole files, the other two judge single props listed as a file and a node name. Each
 * prop loads its file anew, so no state passes between cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "model/ModelFile.h"

// The props and the stories' kits as they ship: within their budget, and shaded as their art
// means: the normal map has tangents to bend the light by, and the occlusion baked into the
// vertex colours darkens each prop where it meets the ground.

namespace ashfront {
namespace {

Model Kit(const std::string& file) { return ModelFile::Read(std::filesystem::path(ASHFRONT_SOURCE_ASSETS) / "models" / file); }

// An unknown prop is recorded by name and then throws, because a negative index becomes a huge one
// when cast and at() refuses it. A negative mesh index ends the same way.
const Model::Mesh& MeshOf(const Model& model, const std::string& prop) {
    const int node = model.FindNode(prop);
    EXPECT_GE(node, 0) << prop;
    return model.meshes.at(static_cast<std::size_t>(model.nodes.at(static_cast<std::size_t>(node)).mesh));
}

// Leaves out the tangent's fourth number, the handedness of its frame, which has no part in a
// length or an angle.
float Dot(const float (&tangent)[4], const Vector3& normal) {
    return tangent[0] * normal.x + tangent[1] * normal.y + tangent[2] * normal.z;
}

TEST(KitModelsTest, EachKitKeepsToItsTrianglesAndOneNormalMapOfAtMost512Square) {
    for (const char* file : {"props.glb", "ashfall.glb", "cinder.glb"}) {
        SCOPED_TRACE(file);
        const Model kit = Kit(file);
        std::size_t triangles = 0;
        for (const Model::Mesh& mesh : kit.meshes)
            for (const Model::Primitive& primitive : mesh.primitives) triangles += primitive.indices.size() / 3;
        EXPECT_LE(triangles, 40000u);

        int normalMap = -1;
        for (const Model::Material& material : kit.materials) {
            if (material.normalImage < 0) continue;
            // Several materials may share one picture, so it is the picture's index that must not
            // change.
            EXPECT_TRUE(normalMap < 0 || normalMap == material.normalImage) << "a second normal map in " << material.name;
            normalMap = material.normalImage;
        }
        ASSERT_GE(normalMap, 0);
        const Model::Image& map = kit.images.at(static_cast<std::size_t>(normalMap));
        EXPECT_LE(map.width, 512);
        EXPECT_LE(map.height, 512);
        // Not flat all over: somewhere the map leans the normal by more than 15 degrees.
        float steepest = 1.0f;
        // The third byte of a pixel is the normal's part straight out of the surface, with 0 to
        // 255 standing for -1 to 1. A byte of 250 gives 0.961, a lean of about 16 degrees, and is
        // enough; 251 gives 0.969, about 14 degrees, and is not.
        for (std::size_t i = 0; i + 3 < map.rgba.size(); i += 4) steepest = std::min(steepest, map.rgba[i + 2] / 255.0f * 2 - 1);
        EXPECT_LT(steepest, std::cos(15.0f * 3.14159265f / 180.0f));
    }
}

struct Prop {
    const char* file;
    const char* name;
};

// Props whose every face is of a relief's stuff: planks, sacking, concrete, sheet and plate.
constexpr Prop kReliefProps[] = {
    {"props.glb", "crate"}, {"ashfall.glb", "sea_wall"}, {"ashfall.glb", "container_stack"}, {"cinder.glb", "sandbag_wall"}};

TEST(KitModelsTest, ReliefPropsHaveATangentAlongEveryFace) {
    for (const Prop& prop : kReliefProps) {
        SCOPED_TRACE(prop.name);
        const Model kit = Kit(prop.file);
        for (const Model::Primitive& primitive : MeshOf(kit, prop.name).primitives) {
            ASSERT_GE(kit.materials.at(static_cast<std::size_t>(primitive.material)).normalImage, 0);
            int across = 0;
            for (const Model::Vertex& vertex : primitive.vertices) {
                const float length = std::sqrt(Dot(vertex.tangent, {vertex.tangent[0], vertex.tangent[1], vertex.tangent[2]}));
                // Unit length to within 0.01, and within about 3 degrees of square to the normal,
                // as 0.05 is the cosine of 87 degrees. The length check matters for a zero
                // tangent, which would pass the second test by itself.
                if (std::abs(length - 1.0f) < 0.01f && std::abs(Dot(vertex.tangent, vertex.normal)) < 0.05f) ++across;
            }
            // Compared once per primitive, so a bad one gives a single failure with its number of
            // good vertices.
            EXPECT_EQ(across, static_cast<int>(primitive.vertices.size()));
        }
    }
}

TEST(KitModelsTest, OcclusionDarkensEachPropAtItsFootButNowhereToBlack) {
    constexpr Prop kStanding[] = {{"props.glb", "crate"},   {"props.glb", "barrel"},     {"ashfall.glb", "sea_wall"},
                                  {"ashfall.glb", "warehouse"}, {"cinder.glb", "jersey_barrier"}, {"cinder.glb", "fuel_tank"}};
    for (const Prop& prop : kStanding) {
        SCOPED_TRACE(prop.name);
        const Model kit = Kit(prop.file);
        // The height has to be known before the shades are summed, since the upper band is a share
        // of it. It is measured from y = 0, where the foot band starts too.
        float top = 0.0f;
        for (const Model::Primitive& primitive : MeshOf(kit, prop.name).primitives)
            for (const Model::Vertex& vertex : primitive.vertices) top = std::max(top, vertex.position.y);
        float footShade = 0.0f, upperShade = 0.0f, darkest = 1.0f;
        int foot = 0, upper = 0;
        for (const Model::Primitive& primitive : MeshOf(kit, prop.name).primitives) {
            for (const Model::Vertex& vertex : primitive.vertices) {
                // Taken before the undersides are skipped, so they count towards the darkest shade
                // though not towards the averages.
                darkest = std::min(darkest, vertex.color.r);
                EXPECT_LE(vertex.color.r, 1.0f);
                if (vertex.normal.y < -0.5f) continue;  // underneath: never seen
                // For a prop 1 high the foot is below 0.05 and the upper band above 0.6; what lies
                // between goes into neither average.
                if (vertex.position.y < 0.05f) footShade += vertex.color.r, ++foot;
                if (vertex.position.y > top * 0.6f) upperShade += vertex.color.r, ++upper;
            }
        }
        // Both counts are divisors below, so an empty band has to stop the test here.
        ASSERT_GT(foot, 0);
        ASSERT_GT(upper, 0);
        // The foot must be darker by more than 0.03 on average: with an upper band at 0.95 it has
        // to stay under 0.92.
        EXPECT_LT(footShade / foot + 0.03f, upperShade / upper);
        EXPECT_GE(darkest, 0.4f);
    }
}

}  // namespace
}  // namespace ashfront
