#include "render/ModelPainter.h"

#include "render/OpenGl.h"

#include "model/ModelRenderer.h"
#include "platform/objects/GameObject.h"

namespace ashfront {

namespace {

Matrix4 ToMatrix(const Affine& a) {
    Matrix4 m;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) m.at(row, column) = a.at(row, column);
    return m;
}

}  // namespace

ModelPainter::ModelPainter(const char* shaderHeader) : shader_(shaderHeader) {}

const GpuModel& ModelPainter::Uploaded(const Model& model) {
    std::unique_ptr<GpuModel>& gpu = uploaded_[&model];
    if (!gpu) gpu = std::make_unique<GpuModel>(model);
    return *gpu;
}

void ModelPainter::Paint(const std::vector<const ModelRenderer*>& shown, const Matrix4& viewProjection, Vector3 eye,
                         const SceneShader::Lighting& lighting, const SceneShader::Shadow* shadow) {
    drawn_ = {};
    if (shown.empty()) return;
    shader_.Begin(viewProjection, eye, lighting, shadow);
    glActiveTexture(GL_TEXTURE0);
    for (const ModelRenderer* each : shown) PaintOne(*each, false, &drawn_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const ModelRenderer* each : shown) PaintOne(*each, true, &drawn_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void ModelPainter::PaintShadows(const std::vector<const ModelRenderer*>& shown, const Matrix4& sunViewProjection) {
    if (shown.empty()) return;
    shader_.BeginCasting(sunViewProjection);
    glActiveTexture(GL_TEXTURE0);
    for (const ModelRenderer* each : shown) PaintOne(*each, false, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void ModelPainter::PaintOne(const ModelRenderer& shown, bool blended, DrawTally* tally) {
    const Model* model = shown.model();
    if (!model) return;
    const GpuModel& gpu = Uploaded(*model);
    const Transform& transform = shown.gameObject().transform();
    const Matrix4 object = Matrix4::Placement(transform.position(), transform.rotation(), transform.localScale());
    const ModelPose& pose = shown.pose();
    // A node of a kit stands on the object's origin, wherever the kit lays it out.
    const int top = shown.shownNode();
    const Affine fromKit = top >= 0 ? pose.node(static_cast<std::size_t>(top)).Inverse() : Affine::Identity();
    const Matrix4 placed = object * ToMatrix(fromKit);
    for (const int index : model->order) {
        const Model::Node& node = model->nodes[static_cast<std::size_t>(index)];
        if (node.mesh < 0) continue;
        if (top >= 0) {
            int up = index;
            while (up >= 0 && up != top) up = model->nodes[static_cast<std::size_t>(up)].parent;
            if (up != top) continue;
        }
        // A skinned mesh follows its joints alone, not the node it hangs on.
        if (node.skin >= 0)
            shader_.UseSkinned(placed, pose.joints(static_cast<std::size_t>(node.skin)));
        else
            shader_.UseStatic(placed * ToMatrix(pose.node(static_cast<std::size_t>(index))));
        gpu.DrawMesh(node.mesh, shader_, blended, tally);
    }
}

}  // namespace ashfront
