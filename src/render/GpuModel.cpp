/*
 * Uploads a model's meshes and pictures to OpenGL when built, and afterwards only binds and draws
 * them. The constructor makes one vertex array, vertex buffer and index buffer per primitive,
 * choosing a vertex layout by whether the primitive is skinned, and adds what it uploads to a
 * running byte count. Both draw calls walk a mesh's parts, skip those of the wrong blend mode,
 * hand the material's pictures to the shader and draw through the part's vertex array. Materials
 * are read from the caller's Model at each draw, so that Model must outlive this object, and a GL
 * context must be current throughout, destruction included.
 */
#include "render/GpuModel.h"

#include "render/OpenGl.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "render/Matrix4.h"
#include "render/ModelShader.h"

namespace ashfront {

namespace {

// A single pixel gives the same colour at every texture coordinate, so a material without a
// picture is drawn by the same path as one with it.
constexpr std::uint8_t kWhite[4] = {255, 255, 255, 255};
// Straight out of the surface, as a normal map stores it.
constexpr std::uint8_t kFlatNormal[4] = {128, 128, 255, 255};

// With a buffer bound to GL_ARRAY_BUFFER, OpenGL takes the pointer argument as a byte offset into
// that buffer; this only makes the cast.
void* At(std::size_t offset) { return reinterpret_cast<void*>(offset); }

// A vertex of a mesh that no joint moves: the joints and weights left out, which only the
// skinned program reads.
struct StillVertex {
    Vector3 position;
    Vector3 normal;
    float uv[2];
    float tangent[4];
    Color color;
};
// Model states this size on its own account, so a field added on one side alone stops the build
// instead of leaving the two counts to drift apart.
static_assert(sizeof(StillVertex) == Model::kStillVertexBytes);

// Where the programs read each attribute, in a buffer of Vertex type.
template <class Vertex>
void PointAttributes() {
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // Each pointer call records the buffer now bound to GL_ARRAY_BUFFER in the vertex array now
    // bound, so both must be bound before this runs. The offsets come from the type itself, which
    // lets one set of locations serve both layouts.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, At(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, At(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, At(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, At(offsetof(Vertex, color)));
    // Locations 4 and 5 are passed over here: they are the joints and weights, which UploadSkinned
    // alone switches on.
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, At(offsetof(Vertex, tangent)));
}

std::size_t UploadSkinned(const std::vector<Model::Vertex>& vertices) {
    const std::size_t bytes = vertices.size() * sizeof(Model::Vertex);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices.data(), GL_STATIC_DRAW);
    PointAttributes<Model::Vertex>();
    constexpr auto stride = static_cast<GLsizei>(sizeof(Model::Vertex));
    glEnableVertexAttribArray(4);
    glVertexAttribIPointer(4, 4, GL_UNSIGNED_SHORT, stride, At(offsetof(Model::Vertex, joints)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, At(offsetof(Model::Vertex, weights)));
    return bytes;
}

// Repacks the vertices without joints and weights before the upload. The copy can go when this
// returns, since glBufferData has taken the data by then.
std::size_t UploadStill(const std::vector<Model::Vertex>& vertices) {
    std::vector<StillVertex> still;
    still.reserve(vertices.size());
    for (const Model::Vertex& v : vertices)
        still.push_back({v.position, v.normal, {v.uv[0], v.uv[1]}, {v.tangent[0], v.tangent[1], v.tangent[2], v.tangent[3]}, v.color});
    const std::size_t bytes = still.size() * sizeof(StillVertex);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), still.data(), GL_STATIC_DRAW);
    PointAttributes<StillVertex>();
    return bytes;
}

// Takes the centre of the box round the vertices, then the distance to the farthest vertex.
// Vertices at (0,0,0), (4,0,0) and (0,2,0) give the centre (2,1,0) and a radius of about 2.24.
GpuModel::Bounds BoundsOf(const Model::Mesh& mesh) {
    Vector3 low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
    for (const Model::Primitive& primitive : mesh.primitives)
        for (const Model::Vertex& vertex : primitive.vertices) {
            const Vector3& at = vertex.position;
            low = {std::min(low.x, at.x), std::min(low.y, at.y), std::min(low.z, at.z)};
            high = {std::max(high.x, at.x), std::max(high.y, at.y), std::max(high.z, at.z)};
        }
    // Without a vertex, low keeps its 1e30 and high its -1e30; averaging them would pass for a
    // real place, so a sphere of radius 0 is returned instead.
    if (low.x > high.x) return {};
    GpuModel::Bounds bounds{(low + high) * 0.5f, 0.0f};
    // A second pass, because the centre is not settled until every vertex has been through the
    // first.
    for (const Model::Primitive& primitive : mesh.primitives)
        for (const Model::Vertex& vertex : primitive.vertices)
            bounds.radius = std::max(bounds.radius, Vector3::Distance(vertex.position, bounds.center));
    return bounds;
}

}  // namespace

// Textures, bounds and meshes are each appended in the model's own order, one per entry, so the
// model's indices serve unchanged as indices here.
GpuModel::GpuModel(const Model& model) : model_(model), white_(1, 1, kWhite), flatNormal_(1, 1, kFlatNormal) {
    for (const Model::Image& image : model.images) {
        textures_.push_back(std::make_unique<ModelTexture>(image.width, image.height, image.rgba.data()));
        bytes_ += textures_.back()->bytes();
    }
    bytes_ += white_.bytes() + flatNormal_.bytes();
    for (const Model::Mesh& mesh : model.meshes) {
        bounds_.push_back(BoundsOf(mesh));
        std::vector<Part>& parts = meshes_.emplace_back();
        for (const Model::Primitive& primitive : mesh.primitives) {
            Part part;
            part.material = primitive.material;
            part.indexCount = static_cast<int>(primitive.indices.size());
            glGenVertexArrays(1, &part.vertexArray);
            // Bound before the buffers: the element buffer's binding and the attribute pointers
            // are kept in the vertex array, which is how a draw later needs to bind nothing else.
            glBindVertexArray(part.vertexArray);
            glGenBuffers(1, &part.vertexBuffer);
            glBindBuffer(GL_ARRAY_BUFFER, part.vertexBuffer);
            bytes_ += primitive.skinned ? UploadSkinned(primitive.vertices) : UploadStill(primitive.vertices);
            glGenBuffers(1, &part.indexBuffer);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, part.indexBuffer);
            bytes_ += UploadIndices(primitive, part);
            // Let go, so that an element buffer bound later by other code does not replace this
            // part's.
            glBindVertexArray(0);
            parts.push_back(part);
        }
    }
}

// Part holds bare GL names and is copied freely, so it frees nothing itself; the names are given
// back once, here. The textures go with their own members.
GpuModel::~GpuModel() {
    for (const auto& parts : meshes_)
        for (const Part& part : parts) {
            glDeleteBuffers(1, &part.vertexBuffer);
            glDeleteBuffers(1, &part.indexBuffer);
            glDeleteVertexArrays(1, &part.vertexArray);
        }
}

// A mesh with both solid and blended parts takes two calls, one for each value of blended. The
// mesh index is not checked, and the last vertex array drawn stays bound on return.
void GpuModel::DrawMesh(int mesh, const ModelShader& shader, bool blended, DrawTally* tally) const {
    for (const Part& part : meshes_[static_cast<std::size_t>(mesh)]) {
        const Model::Material& material = MaterialOf(part);
        if ((material.alphaMode == Model::AlphaMode::Blend) != blended) continue;
        TakeMaterial(shader, material);
        glBindVertexArray(part.vertexArray);
        // The null pointer means byte 0 of the element buffer that the vertex array remembers.
        glDrawElements(GL_TRIANGLES, part.indexCount, part.indexType, nullptr);
        if (tally) tally->Add(part.indexCount / 3);
    }
}

void GpuModel::DrawCopies(int mesh, const ModelShader& shader, unsigned placements, std::size_t offset, int count,
                          DrawTally* tally) const {
    constexpr GLuint kFirst = ModelShader::kInstanceLocation;
    constexpr auto kStride = static_cast<GLsizei>(sizeof(Matrix4));
    for (const Part& part : meshes_[static_cast<std::size_t>(mesh)]) {
        const Model::Material& material = MaterialOf(part);
        // Blended parts are left out altogether; a caller that wants them draws them through
        // DrawMesh.
        if (material.alphaMode == Model::AlphaMode::Blend) continue;
        TakeMaterial(shader, material);
        glBindVertexArray(part.vertexArray);
        // Changing this binding leaves the part's own attributes alone, since they recorded their
        // vertex buffer when set; only the pointers set below read the placements.
        glBindBuffer(GL_ARRAY_BUFFER, placements);
        // The placements' four columns, one copy's a step; switched off again after, so the
        // part's other draws never read a buffer that may have moved on.
        for (GLuint column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(kFirst + column);
            // A matrix attribute fills four locations in a row, a column of 16 bytes in each. With
            // offset 128, column 2 starts at byte 160, and the next copy's lies one Matrix4
            // further on.
            glVertexAttribPointer(kFirst + column, 4, GL_FLOAT, GL_FALSE, kStride, At(offset + column * 4 * sizeof(float)));
            glVertexAttribDivisor(kFirst + column, 1);
        }
        glDrawElementsInstanced(GL_TRIANGLES, part.indexCount, part.indexType, nullptr, count);
        for (GLuint column = 0; column < 4; ++column) glDisableVertexAttribArray(kFirst + column);
        // Widened before multiplying, so that many copies of a large part do not overflow an int.
        if (tally) tally->Add(static_cast<std::int64_t>(count) * (part.indexCount / 3));
    }
}

// Needs the part's vertex array and element buffer bound already. It also sets indexType, which
// must match the width uploaded or the draw would misread the indices.
std::size_t GpuModel::UploadIndices(const Model::Primitive& primitive, Part& part) {
    // Two bytes an index where the vertices allow, as they do for every mesh of the game's.
    if (!Model::WideIndices(primitive)) {
        // Each index is cut to 16 bits, which loses nothing only because WideIndices has just
        // ruled out larger ones. 600 indices then take 1200 bytes, not 2400.
        const std::vector<std::uint16_t> narrow(primitive.indices.begin(), primitive.indices.end());
        part.indexType = GL_UNSIGNED_SHORT;
        const std::size_t bytes = narrow.size() * sizeof(std::uint16_t);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), narrow.data(), GL_STATIC_DRAW);
        return bytes;
    }
    part.indexType = GL_UNSIGNED_INT;
    const std::size_t bytes = primitive.indices.size() * sizeof(std::uint32_t);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), primitive.indices.data(), GL_STATIC_DRAW);
    return bytes;
}

const Model::Material& GpuModel::MaterialOf(const Part& part) const {
    // Static, so the reference returned stays good after the call.
    static const Model::Material kPlain;
    return part.material >= 0 ? model_.materials[static_cast<std::size_t>(part.material)] : kPlain;
}

void GpuModel::TakeMaterial(const ModelShader& shader, const Model::Material& material) const {
    // The normal map alone falls back to the flat normal; white there would tilt the surface.
    shader.SetMaterial(material, {Picture(material.baseColorImage, white_), Picture(material.metallicRoughnessImage, white_),
                                  Picture(material.normalImage, flatNormal_), Picture(material.emissiveImage, white_)});
}

// A negative index means the material has no such picture; otherwise it counts into textures_,
// which follows the order of the model's images.
const ModelTexture& GpuModel::Picture(int image, const ModelTexture& standIn) const {
    return image >= 0 ? *textures_[static_cast<std::size_t>(image)] : standIn;
}

}  // namespace ashfront
