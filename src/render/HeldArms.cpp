#include "render/HeldArms.h"

#include <stdexcept>
#include <string>

#include "platform/math/Quaternion.h"
#include "platform/services/AppShell.h"
#include "platform/services/Host.h"
#include "platform/services/ModelLibrary.h"

namespace ashfront {

namespace {

// From each grip to its elbow, in the gun's frame: the right forearm runs back and down to the
// shoulder under the eye, the left one back, down and across from under the handguard.
constexpr Vector3 kRightElbow{0.06f, -0.18f, 0.28f};
constexpr Vector3 kLeftElbow{-0.08f, -0.3f, 0.16f};

// The arms are read into the game's left-handed axes and drawn in the camera's right-handed
// ones, mirrored back across x as the gun is.
const Vector3 kIntoGunFrame{-1.0f, 1.0f, 1.0f};

}  // namespace

const HeldArms::Arms* HeldArms::Find(Host& host, std::string_view file) {
    if (file == file_) return arms_.get();
    file_ = file;
    arms_.reset();
    try {
        auto loaded = std::make_unique<Arms>();
        loaded->model = host.models().Get(file_);
        const Model& model = *loaded->model;
        loaded->right = model.FindNode("arm_right");
        loaded->left = model.FindNode("arm_left");
        if (loaded->right < 0 || loaded->left < 0) throw std::runtime_error(model.file + " lacks arm_right or arm_left");
        loaded->pose.emplace(model);
        loaded->pose->Solve(loaded->pose->rest());
        loaded->gpu = std::make_unique<GpuModel>(model);
        arms_ = std::move(loaded);
    } catch (const std::exception& fault) {
        host.shell().Error(std::string("the gun in hand is drawn without arms: ") + fault.what());
    }
    return arms_.get();
}

void HeldArms::Draw(Host& host, std::string_view file, const ModelShader& shader, const Matrix4& gunFrame,
                    std::optional<Vector3> rightGrip, std::optional<Vector3> leftGrip, bool blended) {
    if (file.empty()) return;
    const Arms* arms = Find(host, file);
    if (!arms) return;
    if (rightGrip) DrawArm(shader, gunFrame, arms->right, *rightGrip, kRightElbow, blended);
    if (leftGrip) DrawArm(shader, gunFrame, arms->left, *leftGrip, kLeftElbow, blended);
}

void HeldArms::DrawArm(const ModelShader& shader, const Matrix4& gunFrame, int node, Vector3 grip, Vector3 towardsElbow,
                       bool blended) const {
    const Model::Node& arm = arms_->model->nodes[static_cast<std::size_t>(node)];
    // The forearm runs along the arm's +z: turned onto the line from the grip to the elbow.
    const Quaternion turn = Quaternion::LookRotation(towardsElbow.Normalized(), Vector3::Up());
    const Matrix4 placed = gunFrame * Matrix4::Placement(grip, turn, Vector3::One()) * Matrix4::Scaling(kIntoGunFrame);
    shader.UseStatic(placed * Matrix4::From(arms_->pose->node(static_cast<std::size_t>(node))));
    arms_->gpu->DrawMesh(arm.mesh, shader, blended);
}

}  // namespace ashfront
