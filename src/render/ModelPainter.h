#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/math/Affine.h"
#include "render/GpuModel.h"
#include "render/Matrix4.h"
#include "render/ModelShader.h"
#include "render/SceneShader.h"

namespace ashfront {

class Frustum;
class ModelRenderer;

// Draws the objects that show a model, each in the pose its clips give it this frame, leaving out
// the meshes wholly outside the view (the sun's, for shadows), a figure far from the eye as its
// far mesh (the sun's view always takes the far one). A model goes to the GPU the first time it
// is drawn and stays there.
class ModelPainter {
public:
    explicit ModelPainter(const char* shaderHeader);

    // Into the bound frame with its depth test on: the solid parts of every model, then the
    // see-through ones. A model with levels of detail shows the meshes meant for its distance
    // from the eye.
    void Paint(const std::vector<const ModelRenderer*>& shown, const Matrix4& viewProjection, Vector3 eye,
               const SceneShader::Lighting& lighting, const SceneShader::Shadow* shadow = nullptr);
    // Into the bound shadow map: the solid parts' depth as the sun sees them, each model in its
    // plainest detail. See-through parts cast no shadow.
    void PaintShadows(const std::vector<const ModelRenderer*>& shown, const Matrix4& sunViewProjection);

private:
    // The most a clip takes a skinned body's vertices from where they stand bound, in metres.
    static constexpr float kSkinnedReach = 1.5f;

    // `eye` picks a figure's near or far mesh; null takes the far one.
    void PaintOne(const ModelRenderer& shown, const Frustum& view, bool blended, const Vector3* eye);
    const GpuModel& Uploaded(const Model& model);

    ModelShader shader_;
    std::map<const Model*, std::unique_ptr<GpuModel>> uploaded_;
};

}  // namespace ashfront
