/*
 * Each frame picks a clip, fits its rate and the legs to the object's movement, and turns the
 * sampled pose into node places, joint matrices and hit boxes. Awake resolves the scene's names to
 * indices, throws when a required one is missing, and shows a first pose. Update then keeps a
 * fixed order: speed, choice of clip, stride and leg turn, advance, show. A set model_ means that
 * Awake got through its look-ups.
 */
#include "model/ModelRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/objects/GameObject.h"
#include "platform/services/FrameDriver.h"
#include "platform/services/Host.h"
#include "platform/services/ModelLibrary.h"

namespace ashfront {

namespace {

// How quickly the measured speed over the ground follows the object: a short smoothing, so a
// frame's jolt (a step out of a wall) does not show in the legs.
constexpr float kSpeedSmoothing = 0.15f;
// A stride never plays faster than this, however the object is thrown about.
constexpr float kMostStrideRate = 2.5f;
// The legs turn towards the way the body moves up to this far; beyond kBackwards off its front
// they walk backwards, and they turn at most kLegTurnSpeed degrees a second.
constexpr float kMostLegTurn = 60.0f;
constexpr float kBackwards = 100.0f;
constexpr float kLegTurnSpeed = 360.0f;
constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

// Gives -1 both for an unknown name and for a node that carries no mesh.
int ModelRenderer::MeshNamed(const Model& model, const std::string& name) const {
    const int node = model.FindNode(name);
    return node >= 0 && model.nodes[static_cast<std::size_t>(node)].mesh >= 0 ? node : -1;
}

void ModelRenderer::Awake() {
    std::shared_ptr<const Model> model = host().models().Get(file_);
    if (!node_.empty()) {
        shownNode_ = model->FindNode(node_);
        if (shownNode_ < 0) throw std::runtime_error(model->file + " has no node \"" + node_ + "\"");
    }
    if (!look_.empty()) {
        nearMesh_ = MeshNamed(*model, look_);
        if (nearMesh_ < 0) throw std::runtime_error(model->file + " has no mesh \"" + look_ + "\"");
        // The far mesh is optional: left at -1, shownMesh gives the near one at every distance.
        farMesh_ = MeshNamed(*model, look_ + "_far");
    }
    if (!flashClip_.empty()) {
        flashClipIndex_ = model->FindClip(flashClip_);
        if (flashClipIndex_ < 0) throw std::runtime_error(model->file + " has no clip \"" + flashClip_ + "\" to flash on");
        // Stops at the first muzzle socket in node order.
        for (std::size_t i = 0; i < model->nodes.size() && muzzleNode_ < 0; ++i)
            if (model->nodes[i].socket == "muzzle") muzzleNode_ = static_cast<int>(i);
        if (muzzleNode_ < 0) throw std::runtime_error(model->file + " has no muzzle socket to flash at");
    }
    if (!hipsJoint_.empty()) {
        hips_ = model->FindNode(hipsJoint_);
        if (hips_ < 0) throw std::runtime_error(model->file + " has no joint \"" + hipsJoint_ + "\" to turn the legs with");
    }
    graph_.emplace(*model, clip_, states_, triggers_);
    aim_.emplace(*model, aimJoints_);
    pose_.emplace(*model);
    player_.emplace(*model);
    hitBoxes_.emplace(*model, gameObject());
    animator_ = gameObject().GetComponent<Animator>();
    // Set only after everything that can fail above, because Update and muzzle() take a non-null
    // model_ to mean that the parts built from it exist.
    model_ = std::move(model);
    // Without this the first Update would measure a jump from the origin as speed.
    lastPlace_ = gameObject().transform().position();
    const AnimationGraph::Choice first = graph_->Choose(animator_.get(), *player_);
    player_->Play(first.clip, first.loop, 0.0f);
    Show(first, 0.0f);
}

void ModelRenderer::Update() {
    if (!model_) return;
    const float seconds = host().frames().deltaTime();
    MeasureSpeed(seconds);
    const AnimationGraph::Choice choice = graph_->Choose(animator_.get(), *player_);
    if (choice.restart || choice.clip != player_->clip()) {
        player_->Play(choice.clip, choice.loop, crossfade_);
        // The second test matters when no flash clip is set: a choice of -1 would otherwise equal
        // the unset index.
        if (choice.clip == flashClipIndex_ && flashClipIndex_ >= 0) flashLeft_ = kFlashSeconds;
    } else {
        // Not reached on the frame that lights the flash, so that frame shows it at full
        // brightness.
        flashLeft_ = std::max(0.0f, flashLeft_ - seconds);
    }
    // Stands between Play and Advance so that the rate is set for the clip just chosen, before
    // this frame's step.
    FollowTheGround(choice, seconds);
    player_->Advance(seconds);
    Show(choice, seconds);
}

void ModelRenderer::MeasureSpeed(float seconds) {
    const Vector3 place = gameObject().transform().position();
    // A frame of no length would divide by zero; the smoothed velocity then stays as it was.
    if (seconds > 0.0f) {
        const Vector3 velocity = Vector3{place.x - lastPlace_.x, 0.0f, place.z - lastPlace_.z} / seconds;
        // Closes a share of the gap to the new velocity: a 0.03 s frame takes a fifth of it, and
        // one of 0.15 s or longer takes it whole.
        groundVelocity_ += (velocity - groundVelocity_) * std::min(1.0f, seconds / kSpeedSmoothing);
    }
    lastPlace_ = place;
}

void ModelRenderer::FollowTheGround(const AnimationGraph::Choice& choice, float seconds) {
    float wantedTurn = 0.0f;
    if (choice.metresPerSecond > 0.0f) {
        // The feet keep pace with the ground: at half the clip's speed, half its rate.
        float rate = std::min(groundSpeed() / choice.metresPerSecond, kMostStrideRate);
        // Brought into the object's own axes, so the angle below is 0 straight ahead (+z) and 90
        // towards +x. Too short a vector has no usable direction and leaves the turn at 0.
        const Vector3 way = gameObject().transform().rotation().Inverse() * groundVelocity_;
        if (way.Length() > 1e-3f) {
            float off = std::atan2(way.x, way.z) * kDegreesPerRadian;
            if (std::fabs(off) > kBackwards) {
                // Points the legs opposite to the movement and plays the stride in reverse: at 135
                // degrees off the front, the legs turn to -45. At 110 the result is -70, which the
                // clamp holds to -60.
                off += off > 0.0f ? -180.0f : 180.0f;
                rate = -rate;
            }
            wantedTurn = std::clamp(off, -kMostLegTurn, kMostLegTurn);
        }
        player_->SetRate(rate);
    }
    if (hips_ < 0) return;
    const float most = kLegTurnSpeed * seconds;
    // A 0.02 s frame moves the legs by 7.2 degrees at most. A clip without a ground speed wants 0,
    // so the legs swing back to the front at the same pace.
    legTurn_ += std::clamp(wantedTurn - legTurn_, -most, most);
}

void ModelRenderer::Show(const AnimationGraph::Choice& choice, float seconds) {
    const GameObject* target = aimAt_.get();
    // The turn to the target eases in and out over a crossfade, as the clips do.
    const float wanted = choice.aims && target && !aim_->empty() ? 1.0f : 0.0f;
    // With a 0.2 s crossfade, a 0.02 s frame moves the weight by 0.1, so a full turn takes ten
    // frames. A crossfade of 0 switches at once and avoids the division.
    const float step = crossfade_ > 0.0f ? seconds / crossfade_ : 1.0f;
    aimWeight_ = wanted > aimWeight_ ? std::min(wanted, aimWeight_ + step) : std::max(wanted, aimWeight_ - step);
    const std::span<NodePose> local = player_->Sample();
    // The legs are turned before the aim is applied, and the aim is given the same leg turn along
    // with the target in the object's own space.
    if (hips_ >= 0 && legTurn_ != 0.0f) AimOffset::TurnInModelAxes(*model_, local, hips_, Quaternion::AngleAxis(legTurn_, Vector3::Up()));
    if (aimWeight_ > 0.0f && target)
        aim_->Apply(local, gameObject().transform().InverseTransformPoint(target->transform().position()), aimWeight_, legTurn_);
    pose_->Solve(local);
    // Needs the pose solved just above; placed earlier, the boxes would trail the drawn model by a
    // frame.
    hitBoxes_->Place(*pose_);
}

Vector3 ModelRenderer::muzzle() const {
    // Falls back to the object's own position when there is no model or no muzzle socket was
    // looked up.
    if (!model_ || muzzleNode_ < 0) return gameObject().transform().position();
    return gameObject().transform().TransformPoint(pose_->node(static_cast<std::size_t>(muzzleNode_)).translation());
}

std::string ModelRenderer::clipName() const {
    if (!model_ || player_->clip() < 0) return "";
    return model_->clips[static_cast<std::size_t>(player_->clip())].name;
}

void ModelRenderer::Reflect(TypeBuilder<ModelRenderer>& type) {
    type.Field("model", &ModelRenderer::file_)
        .Field("node", &ModelRenderer::node_)
        .Field("clip", &ModelRenderer::clip_)
        .Field("states", &ModelRenderer::states_)
        .Field("triggers", &ModelRenderer::triggers_)
        .Field("crossfade", &ModelRenderer::crossfade_, [](float seconds) {
            // An empty string accepts the value. Zero is allowed, which is why Show guards its
            // division.
            return seconds >= 0.0f && seconds <= 1.0f ? std::string() : std::string("a crossfade lasts 0 to 1 seconds");
        })
        .Field("look", &ModelRenderer::look_)
        .Field("farMetres", &ModelRenderer::farMetres_,
               [](float metres) { return metres > 0.0f ? std::string() : std::string("the far mesh starts beyond 0 m"); })
        .Field("aimAt", &ModelRenderer::aimAt_)
        .Field("aimJoints", &ModelRenderer::aimJoints_)
        .Field("flashClip", &ModelRenderer::flashClip_)
        .Field("hipsJoint", &ModelRenderer::hipsJoint_);
}

}  // namespace ashfront
