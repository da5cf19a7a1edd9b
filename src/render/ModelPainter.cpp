/*
 * Draws a list of models in a solid, a blended or a shadow pass. PaintOne walks a model's nodes,
 * culls them and draws skinned and blended meshes at once, while unskinned meshes of the other
 * passes queue in copies_ for PaintCopies to draw instanced. That queue is shared, so each pass
 * that fills it also empties it before ending. The solid pass resets the tally, so it has to come
 * before the blended one in a frame.
 */
#include "render/ModelPainter.h"

#include "render/OpenGl.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "model/ModelRenderer.h"
#include "platform/objects/GameObject.h"
#include "render/Frustum.h"

namespace ashfront {

namespace {

// Leaves w out, so the matrix must be affine, not a projection.
Vector3 Transformed(const Matrix4& m, Vector3 p) {
    return {m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3),
            m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3),
            m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z + m.at(2, 3)};
}

// A column's length is how far that axis is stretched: scales 1, 3, 1 give 3. Culling multiplies a
// bounding radius by it, so an unevenly scaled sphere is still enclosed.
float LargestScale(const Matrix4& m) {
    float largest = 0.0f;
    for (int column = 0; column < 3; ++column)
        largest = std::max(largest, Vector3{m.at(0, column), m.at(1, column), m.at(2, column)}.Length());
    return largest;
}

}  // namespace

// Uploads on first use, keyed by the model's address. The GpuModel lives on the heap, so pointers
// to it queued in copies_ stay good when later models are added.
const GpuModel& ModelPainter::Uploaded(const Model& model) {
    std::unique_ptr<GpuModel>& gpu = uploaded_[&model];
    if (!gpu) gpu = std::make_unique<GpuModel>(model);
    return *gpu;
}

void ModelPainter::Paint(const std::vector<const ModelRenderer*>& shown, const Matrix4& viewProjection, Vector3 eye,
                         const SceneShader::Lighting& lighting, const SceneShader::Shadow* shadow, Parts parts) {
    // Done before the empty check, so a frame without models reports nothing drawn.
    if (parts == Parts::Solid) drawn_ = {};
    if (shown.empty()) return;
    shader_.Begin(viewProjection, eye, lighting, shadow);
    const Frustum view(viewProjection);
    if (parts == Parts::Solid) {
        for (const ModelRenderer* each : shown) PaintOne(*each, view, false, &eye, &drawn_);
        PaintCopies(&drawn_);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still depth-tested but write no depth, so one does not hide another
        // drawn after it. The mask must be turned back on, as it would also stop later depth
        // writes and clears.
        glDepthMask(GL_FALSE);
        for (const ModelRenderer* each : shown) PaintOne(*each, view, true, &eye, &drawn_);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    shader_.Unbind();
}

void ModelPainter::PaintShadows(const std::vector<const ModelRenderer*>& shown, const Matrix4& sunViewProjection) {
    if (shown.empty()) return;
    shader_.BeginCasting(sunViewProjection);
    const Frustum sunView(sunViewProjection);
    // The null tally keeps shadow draws out of the counts.
    for (const ModelRenderer* each : shown) PaintOne(*each, sunView, false, nullptr, nullptr);
    PaintCopies(nullptr);
    shader_.Unbind();
}

std::size_t ModelPainter::gpuBytes() const {
    std::size_t bytes = placementBuffer_.bytes();
    for (const auto& [model, gpu] : uploaded_) bytes += gpu->bytes();
    return bytes;
}

void ModelPainter::PaintCopies(DrawTally* tally) {
    if (copies_.empty()) return;
    // Each mesh's copies side by side (a model's meshes together, so its pictures stay bound),
    // nearest first within a mesh: a trench line's sandbags hide the ones behind before those
    // are shaded.
    std::sort(copies_.begin(), copies_.end(), [](const Copy& a, const Copy& b) {
        // std::less orders pointers to unrelated objects consistently, which a plain < does not
        // promise.
        if (a.gpu != b.gpu) return std::less<>()(a.gpu, b.gpu);
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.away != b.away) return a.away < b.away;
        // std::sort is not stable, so the queue position settles equal distances. In the shadow
        // pass every distance is 0 and this alone orders a mesh's copies.
        return a.order < b.order;
    });
    placements_.clear();
    for (const Copy& copy : copies_) placements_.push_back(copy.placement);
    // One upload holds all the placements in sorted order, so each run below needs just its byte
    // offset.
    placementBuffer_.Fill(placements_);
    shader_.UseInstanced();
    for (std::size_t first = 0; first < copies_.size();) {
        // Finds the end of a run with the same model and mesh. Three copies of mesh 0 and one of
        // mesh 1 give runs 0..3 and 3..4, the second starting at 3 * 64 = 192 bytes.
        std::size_t end = first + 1;
        while (end < copies_.size() && copies_[end].gpu == copies_[first].gpu && copies_[end].mesh == copies_[first].mesh) ++end;
        copies_[first].gpu->DrawCopies(copies_[first].mesh, shader_, placementBuffer_.id(), first * sizeof(Matrix4),
                                       static_cast<int>(end - first), tally);
        first = end;
    }
    glBindVertexArray(0);
    // Leaves nothing queued for the next pass to draw again.
    copies_.clear();
}

void ModelPainter::PaintOne(const ModelRenderer& shown, const Frustum& view, bool blended, const Vector3* eye,
                            DrawTally* tally) {
    const Model* model = shown.model();
    if (!model) return;
    const GpuModel& gpu = Uploaded(*model);
    const Transform& transform = shown.gameObject().transform();
    // Without an eye (the sun's view) every figure is as far as can be: the plainest mesh casts.
    const float away = eye ? Vector3::Distance(*eye, transform.position()) : std::numeric_limits<float>::max();
    // A negative result picks no single mesh, leaving the choice to each node's own distance test.
    const int mesh = shown.shownMesh(away);
    const Matrix4 object = Matrix4::Placement(transform.position(), transform.rotation(), transform.localScale());
    const ModelPose& pose = shown.pose();
    // A node of a kit stands on the object's origin, wherever the kit lays it out.
    const int top = shown.shownNode();
    // With the chosen node at x = 4 in the kit, the inverse shifts by -4, so its child at x = 5
    // lands at 1.
    const Affine fromKit = top >= 0 ? pose.node(static_cast<std::size_t>(top)).Inverse() : Affine::Identity();
    const Matrix4 placed = object * Matrix4::From(fromKit);
    for (const int index : model->order) {
        const Model::Node& node = model->nodes[static_cast<std::size_t>(index)];
        if (node.mesh < 0 || (mesh >= 0 && index != mesh) || !node.ShownAt(away)) continue;
        if (top >= 0) {
            // Climbs the parents until the chosen node or past the root; ending anywhere but at
            // the chosen node means this one lies outside its subtree.
            int up = index;
            while (up >= 0 && up != top) up = model->nodes[static_cast<std::size_t>(up)].parent;
            if (up != top) continue;
        }
        const GpuModel::Bounds& bounds = gpu.bounds(node.mesh);
        // A skinned mesh follows its joints alone, not the node it hangs on: its bounds as bound
        // to them, widened by the most a clip moves a body from there (a fall, a lunge).
        if (node.skin >= 0) {
            if (!view.Sees(Transformed(placed, bounds.center), (bounds.radius + kSkinnedReach) * LargestScale(placed))) continue;
            shader_.UseSkinned(placed, pose.joints(static_cast<std::size_t>(node.skin)));
        } else {
            const Matrix4 part = placed * Matrix4::From(pose.node(static_cast<std::size_t>(index)));
            if (!view.Sees(Transformed(part, bounds.center), bounds.radius * LargestScale(part))) continue;
            if (!blended) {
                // The squared distance orders copies as well as the true one and saves a root.
                const Vector3 away = eye ? Transformed(part, bounds.center) - *eye : Vector3::Zero();
                // The size before the push serves as the copy's position in the queue.
                copies_.push_back({&gpu, node.mesh, away.Dot(away), static_cast<int>(copies_.size()), part});
                continue;
            }
            shader_.UseStatic(part);
        }
        gpu.DrawMesh(node.mesh, shader_, blended, tally);
    }
}

}  // namespace ashfront
