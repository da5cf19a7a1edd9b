/*
 * Keeps one arms model loaded, poses it for the hands' current clip and draws it in the camera's
 * axes. Each frame Move comes first: it loads the file if its name changed and records how the
 * clip shifts the gun and magazine. Reach then closes the posed hands on the grips, and Draw shows
 * the result; both do nothing unless the last Move found arms.
 */
#include "render/HeldArms.h"

#include <stdexcept>
#include <string>

#include "platform/services/AppShell.h"
#include "platform/services/Host.h"
#include "platform/services/ModelLibrary.h"

namespace ashfront {

namespace {

// The arms are read into the game's left-handed axes and drawn in the camera's right-handed
// ones, mirrored back across x as the gun is; a point or a turn crosses the same way.
const Vector3 kIntoCameraAxes{-1.0f, 1.0f, 1.0f};

Vector3 Mirrored(Vector3 v) { return {-v.x, v.y, v.z}; }
// A mirror across x keeps turns about x and reverses those about y and z. Mirroring twice restores
// the original, so the same functions serve both directions.
Quaternion Mirrored(const Quaternion& q) { return {q.x, -q.y, -q.z, q.w}; }

}  // namespace

const HeldArms::Arms* HeldArms::Find(Host& host, std::string_view file) {
    if (file == file_) return arms_.get();
    // The name is kept before loading, so a file that failed is not tried or reported again until
    // another name has been asked for.
    file_ = file;
    arms_.reset();
    try {
        std::shared_ptr<const Model> model = host.models().Get(file_);
        ArmsRig rig(*model);
        auto gpu = std::make_unique<GpuModel>(*model);
        arms_ = std::make_unique<Arms>(Arms{std::move(model), std::move(rig), std::move(gpu)});
    } catch (const std::exception& fault) {
        host.shell().Error(std::string("the gun in hand is drawn without arms: ") + fault.what());
    }
    return arms_.get();
}

bool HeldArms::Move(Host& host, std::string_view file, const WeaponsHolder::HandClip& clip) {
    motion_ = Matrix4::Identity();
    magazineMotion_ = Matrix4::Identity();
    motionTurn_ = Quaternion::Identity();
    // With an empty name arms_ may still hold an earlier file, so shown_, not arms_, decides
    // whether to draw.
    shown_ = !file.empty() && Find(host, file);
    if (!shown_) return false;
    ArmsRig& rig = arms_->rig;
    rig.Follow(clip.name, clip.seconds, clip.length);
    motionTurn_ = Mirrored(rig.gunMotion().turn);
    motion_ = Matrix4::Placement(Mirrored(rig.gunMotion().move), motionTurn_, Vector3::One());
    const ArmsRig::Motion& magazine = rig.magazineMotion();
    magazineMotion_ = Matrix4::Placement(Mirrored(magazine.move), Mirrored(magazine.turn), Vector3::One());
    return true;
}

void HeldArms::Reach(const Quaternion& gunTurn, std::optional<Vector3> rightGrip, std::optional<Vector3> leftGrip,
                     float aspect) {
    if (!shown_) return;
    const auto mirrored = [](std::optional<Vector3> grip) { return grip ? std::optional(Mirrored(*grip)) : std::nullopt; };
    arms_->rig.Reach(Mirrored(gunTurn), mirrored(rightGrip), mirrored(leftGrip), aspect);
}

void HeldArms::Draw(const ModelShader& shader, bool blended) const {
    if (!shown_) return;
    const ArmsRig& rig = arms_->rig;
    shader.UseSkinned(Matrix4::Scaling(kIntoCameraAxes), rig.pose().joints(static_cast<std::size_t>(rig.skin())));
    arms_->gpu->DrawMesh(rig.mesh(), shader, blended);
}

}  // namespace ashfront
