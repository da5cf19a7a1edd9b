#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/ModelPose.h"
#include "platform/math/Vector3.h"
#include "platform/services/Model.h"
#include "render/GpuModel.h"
#include "render/Matrix4.h"
#include "render/ModelShader.h"

namespace ashfront {

class Host;

// The player's forearms in the first-person view (a model file such as arms.glb): each gloved hand closed
// on a grip socket of the gun in hand, its forearm turned from there towards its elbow below and
// behind the gun, so the arms follow the gun's sway, kick and reload wherever its grips are. A
// file that cannot be read is said once and the gun is drawn bare.
class HeldArms {
public:
    // With `shader` begun: the arms of a gun whose frame `gunFrame` places (the camera's own,
    // right-handed axes), its grips given in that frame; a grip it lacks goes without its hand.
    void Draw(Host& host, std::string_view file, const ModelShader& shader, const Matrix4& gunFrame,
              std::optional<Vector3> rightGrip, std::optional<Vector3> leftGrip, bool blended);
    // What the arms take of the GPU's memory, once drawn.
    std::size_t gpuBytes() const { return arms_ ? arms_->gpu->bytes() : 0; }

private:
    struct Arms {
        std::shared_ptr<const Model> model;
        std::optional<ModelPose> pose;
        std::unique_ptr<GpuModel> gpu;
        int right = -1;
        int left = -1;
    };
    // Null when the arms cannot be shown.
    const Arms* Find(Host& host, std::string_view file);
    void DrawArm(const ModelShader& shader, const Matrix4& gunFrame, int node, Vector3 grip, Vector3 towardsElbow,
                 bool blended) const;

    std::unique_ptr<Arms> arms_;
    std::string file_;  // what arms_ was read from, or tried
};

}  // namespace ashfront
