#include "render/GpuModel.h"

#include "render/OpenGl.h"

#include <algorithm>
#include <cstddef>

#include "render/Matrix4.h"
#include "render/ModelShader.h"

namespace ashfront {

namespace {

constexpr std::uint8_t kWhite[4] = {255, 255, 255, 255};
// Straight out of the surface, as a normal map stores it.
constexpr std::uint8_t kFlatNormal[4] = {128, 128, 255, 255};

void* At(std::size_t offset) { return reinterpret_cast<void*>(offset); }

GpuModel::Bounds BoundsOf(const Model::Mesh& mesh) {
    Vector3 low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
    for (const Model::Primitive& primitive : mesh.primitives)
        for (const Model::Vertex& vertex : primitive.vertices) {
            const Vector3& at = vertex.position;
            low = {std::min(low.x, at.x), std::min(low.y, at.y), std::min(low.z, at.z)};
            high = {std::max(high.x, at.x), std::max(high.y, at.y), std::max(high.z, at.z)};
        }
    if (low.x > high.x) return {};
    GpuModel::Bounds bounds{(low + high) * 0.5f, 0.0f};
    for (const Model::Primitive& primitive : mesh.primitives)
        for (const Model::Vertex& vertex : primitive.vertices)
            bounds.radius = std::max(bounds.radius, Vector3::Distance(vertex.position, bounds.center));
    return bounds;
}

}  // namespace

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
            glBindVertexArray(part.vertexArray);
            glGenBuffers(1, &part.vertexBuffer);
            glBindBuffer(GL_ARRAY_BUFFER, part.vertexBuffer);
            const std::size_t vertexBytes = primitive.vertices.size() * sizeof(Model::Vertex);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), primitive.vertices.data(), GL_STATIC_DRAW);
            glGenBuffers(1, &part.indexBuffer);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, part.indexBuffer);
            const std::size_t indexBytes = primitive.indices.size() * sizeof(std::uint32_t);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), primitive.indices.data(), GL_STATIC_DRAW);
            bytes_ += vertexBytes + indexBytes;
            constexpr auto stride = static_cast<GLsizei>(sizeof(Model::Vertex));
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, At(offsetof(Model::Vertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, At(offsetof(Model::Vertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, At(offsetof(Model::Vertex, uv)));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, At(offsetof(Model::Vertex, color)));
            glEnableVertexAttribArray(4);
            glVertexAttribIPointer(4, 4, GL_UNSIGNED_SHORT, stride, At(offsetof(Model::Vertex, joints)));
            glEnableVertexAttribArray(5);
            glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, At(offsetof(Model::Vertex, weights)));
            glEnableVertexAttribArray(6);
            glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, At(offsetof(Model::Vertex, tangent)));
            glBindVertexArray(0);
            parts.push_back(part);
        }
    }
}

GpuModel::~GpuModel() {
    for (const auto& parts : meshes_)
        for (const Part& part : parts) {
            glDeleteBuffers(1, &part.vertexBuffer);
            glDeleteBuffers(1, &part.indexBuffer);
            glDeleteVertexArrays(1, &part.vertexArray);
        }
}

void GpuModel::DrawMesh(int mesh, const ModelShader& shader, bool blended, DrawTally* tally) const {
    for (const Part& part : meshes_[static_cast<std::size_t>(mesh)]) {
        const Model::Material& material = MaterialOf(part);
        if ((material.alphaMode == Model::AlphaMode::Blend) != blended) continue;
        TakeMaterial(shader, material);
        glBindVertexArray(part.vertexArray);
        glDrawElements(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT, nullptr);
        if (tally) tally->Add(part.indexCount / 3);
    }
}

void GpuModel::DrawCopies(int mesh, const ModelShader& shader, unsigned placements, std::size_t offset, int count,
                          DrawTally* tally) const {
    constexpr GLuint kFirst = ModelShader::kInstanceLocation;
    constexpr auto kStride = static_cast<GLsizei>(sizeof(Matrix4));
    for (const Part& part : meshes_[static_cast<std::size_t>(mesh)]) {
        const Model::Material& material = MaterialOf(part);
        if (material.alphaMode == Model::AlphaMode::Blend) continue;
        TakeMaterial(shader, material);
        glBindVertexArray(part.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, placements);
        // The placements' four columns, one copy's a step; switched off again after, so the
        // part's other draws never read a buffer that may have moved on.
        for (GLuint column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(kFirst + column);
            glVertexAttribPointer(kFirst + column, 4, GL_FLOAT, GL_FALSE, kStride, At(offset + column * 4 * sizeof(float)));
            glVertexAttribDivisor(kFirst + column, 1);
        }
        glDrawElementsInstanced(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT, nullptr, count);
        for (GLuint column = 0; column < 4; ++column) glDisableVertexAttribArray(kFirst + column);
        if (tally) tally->Add(static_cast<std::int64_t>(count) * (part.indexCount / 3));
    }
}

const Model::Material& GpuModel::MaterialOf(const Part& part) const {
    static const Model::Material kPlain;
    return part.material >= 0 ? model_.materials[static_cast<std::size_t>(part.material)] : kPlain;
}

void GpuModel::TakeMaterial(const ModelShader& shader, const Model::Material& material) const {
    shader.SetMaterial(material, {Picture(material.baseColorImage, white_), Picture(material.metallicRoughnessImage, white_),
                                  Picture(material.normalImage, flatNormal_), Picture(material.emissiveImage, white_)});
}

const ModelTexture& GpuModel::Picture(int image, const ModelTexture& standIn) const {
    return image >= 0 ? *textures_[static_cast<std::size_t>(image)] : standIn;
}

}  // namespace ashfront
