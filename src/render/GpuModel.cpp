#include "render/GpuModel.h"

#include "render/OpenGl.h"

#include <cstddef>

#include "render/ModelShader.h"

namespace ashfront {

namespace {

constexpr std::uint8_t kWhite[4] = {255, 255, 255, 255};

void* At(std::size_t offset) { return reinterpret_cast<void*>(offset); }

}  // namespace

GpuModel::GpuModel(const Model& model) : model_(model), white_(1, 1, kWhite) {
    for (const Model::Image& image : model.images)
        textures_.push_back(std::make_unique<ModelTexture>(image.width, image.height, image.rgba.data()));
    for (const Model::Mesh& mesh : model.meshes) {
        std::vector<Part>& parts = meshes_.emplace_back();
        for (const Model::Primitive& primitive : mesh.primitives) {
            Part part;
            part.material = primitive.material;
            part.indexCount = static_cast<int>(primitive.indices.size());
            glGenVertexArrays(1, &part.vertexArray);
            glBindVertexArray(part.vertexArray);
            glGenBuffers(1, &part.vertexBuffer);
            glBindBuffer(GL_ARRAY_BUFFER, part.vertexBuffer);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(primitive.vertices.size() * sizeof(Model::Vertex)),
                         primitive.vertices.data(), GL_STATIC_DRAW);
            glGenBuffers(1, &part.indexBuffer);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, part.indexBuffer);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(primitive.indices.size() * sizeof(std::uint32_t)),
                         primitive.indices.data(), GL_STATIC_DRAW);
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
    static const Model::Material kPlain;
    for (const Part& part : meshes_[static_cast<std::size_t>(mesh)]) {
        const Model::Material& material = part.material >= 0 ? model_.materials[static_cast<std::size_t>(part.material)] : kPlain;
        if ((material.alphaMode == Model::AlphaMode::Blend) != blended) continue;
        const int image = material.baseColorImage;
        (image >= 0 ? *textures_[static_cast<std::size_t>(image)] : white_).Bind();
        shader.SetMaterial(material.baseColor, material.alphaMode == Model::AlphaMode::Mask ? material.alphaCutoff : 0.0f);
        glBindVertexArray(part.vertexArray);
        glDrawElements(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT, nullptr);
        if (tally) tally->Add(part.indexCount / 3);
    }
}

}  // namespace ashfront
