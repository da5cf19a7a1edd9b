#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/ArmsRig.h"
#include "platform/kits/WeaponsHolder.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/services/Model.h"
#include "render/GpuModel.h"
#include "render/Matrix4.h"
#include "render/ModelShader.h"

namespace ashfront {

class Host;

// The player's arms in the first-person view (a model file such as arms.glb), playing the clip
// the hands call for and closing on the gun in hand's grips, drawn skinned in the camera's own
// right-handed axes, mirrored back across x as the gun is. A file that cannot be read is said
// once and the gun is drawn bare, held still.
class HeldArms {
public:
    // Moves the arms on to what the hands do now. False when there are no arms to show.
    bool Move(Host& host, std::string_view file, const WeaponsHolder::HandClip& clip);
    // How the clip takes the gun from where it is held, in the camera's axes; none without arms.
    const Matrix4& motion() const { return motion_; }
    // How the clip takes the gun's magazine from its seat, after motion(); none without arms.
    const Matrix4& magazineMotion() const { return magazineMotion_; }
    // The gun's turn in the camera's axes as motion() leaves it.
    const Quaternion& motionTurn() const { return motionTurn_; }
    // After Move: closes the hands on the grips, given in the camera's axes with the gun turned
    // `gunTurn` there (motion() included); `aspect` is the view's width over its height.
    void Reach(const Quaternion& gunTurn, std::optional<Vector3> rightGrip, std::optional<Vector3> leftGrip,
               float aspect);
    // With `shader` begun.
    void Draw(const ModelShader& shader, bool blended) const;

    // The clip the arms show, for the tests.
    std::string_view clipName() const { return arms_ ? arms_->rig.clipName() : std::string_view(); }
    // What the arms take of the GPU's memory, once drawn.
    std::size_t gpuBytes() const { return arms_ ? arms_->gpu->bytes() : 0; }

private:
    struct Arms {
        std::shared_ptr<const Model> model;
        ArmsRig rig;
        std::unique_ptr<GpuModel> gpu;
    };
    // Null when the arms cannot be shown.
    const Arms* Find(Host& host, std::string_view file);

    std::unique_ptr<Arms> arms_;
    std::string file_;  // what arms_ was read from, or tried
    bool shown_ = false;  // by the last Move
    Matrix4 motion_;
    Matrix4 magazineMotion_;
    Quaternion motionTurn_;
};

}  // namespace ashfront
