#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "platform/math/Affine.h"
#include "render/GpuModel.h"
#include "render/Matrix4.h"
#include "render/ModelShader.h"
#include "render/PlacementBuffer.h"
#include "render/SceneShader.h"

namespace ashfront {

class Frustum;
class ModelRenderer;

// Draws the objects that show a model, each in the pose its clips give it this frame, leaving out
// the meshes wholly outside the view (the sun's, for shadows), a figure far from the eye as its
// far mesh (the sun's view always takes the far one). The solid parts of meshes that stand still
// go in one instanced draw per mesh, however many props show it (a trench line's sandbags, a
// yard's crates), in the camera's pass and the sun's. A model goes to the GPU the first time it
// is drawn and stays there.
class ModelPainter {
public:
    // Draws with `shader`, which it shares with the gun in hand: on a software rasteriser each
    // program kept costs the better part of a megabyte.
    explicit ModelPainter(const ModelShader& shader) : shader_(shader) {}

    // Which of a model's parts a pass draws: the solid ones, or the see-through ones after
    // everything solid of the level (they leave the depth buffer as it is).
    enum class Parts { Solid, SeeThrough };
    // Into the bound frame with its depth test on: the parts of every model that `parts` says.
    // A model with levels of detail shows the meshes meant for its distance from the eye.
    void Paint(const std::vector<const ModelRenderer*>& shown, const Matrix4& viewProjection, Vector3 eye,
               const SceneShader::Lighting& lighting, const SceneShader::Shadow* shadow, Parts parts);
    // Into the bound shadow map: the solid parts' depth as the sun sees them, each model in its
    // plainest detail. See-through parts cast no shadow.
    void PaintShadows(const std::vector<const ModelRenderer*>& shown, const Matrix4& sunViewProjection);
    // What the last solid and see-through Paint drew (the shadows' pass not counted).
    const DrawTally& drawn() const { return drawn_; }
    // What the models drawn so far, and the placements of their copies, take of the GPU's memory.
    std::size_t gpuBytes() const;

private:
    // The most a clip takes a skinned body's vertices from where they stand bound, in metres.
    static constexpr float kSkinnedReach = 1.5f;

    // `eye` picks a figure's near or far mesh; null takes the far one. tally, when given, counts
    // what is drawn.
    // The solid pass keeps a still mesh's placement among copies_ for PaintCopies, and draws a
    // skinned one at once.
    void PaintOne(const ModelRenderer& shown, const Frustum& view, bool blended, const Vector3* eye, DrawTally* tally);
    // The copies kept since the last call, one draw for each mesh's, and none kept after.
    void PaintCopies(DrawTally* tally);
    const GpuModel& Uploaded(const Model& model);

    // One still mesh where a prop shows it: how far it stands from the eye (squared; 0 in the
    // sun's view) and in which order the props came.
    struct Copy {
        const GpuModel* gpu;
        int mesh;
        float away;
        int order;
        Matrix4 placement;
    };

    const ModelShader& shader_;
    std::map<const Model*, std::unique_ptr<GpuModel>> uploaded_;
    DrawTally drawn_;
    // Kept from frame to frame so that a steady frame allocates nothing.
    std::vector<Copy> copies_;
    std::vector<Matrix4> placements_;
    PlacementBuffer placementBuffer_;
};

}  // namespace ashfront
