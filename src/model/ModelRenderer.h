#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/AimOffset.h"
#include "model/AnimationGraph.h"
#include "model/ClipPlayer.h"
#include "model/HitBoxRig.h"
#include "model/ModelPose.h"
#include "platform/kits/Animator.h"
#include "platform/math/Vector3.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Behaviour.h"
#include "platform/objects/Ref.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/services/Model.h"

namespace ashfront {

// Shows a model file of assets/models on its object, and plays its clips as the object's
// Animator calls for them through a small state graph: `states` from the animator's integers,
// `triggers` from its triggers, `clip` when none of them holds; a stride plays at the rate the
// object's speed over the ground asks. With `node` it shows only that
// node of a kit of props and what hangs under it, standing on the object's origin wherever the
// kit lays it out. With `look` it shows only the mesh node of that name, or the one named
// LOOK_far beyond `farMetres` of the eye (a character file holds every look on one skeleton).
// A stride's clip plays at the rate the object's speed over the ground calls for, its
// `hipsJoint` turned to the way the object moves (up to 60 degrees; a move more than 100 degrees
// off its front plays the stride backwards), so the feet go the way the ground does; an aiming
// clip turns the `aimJoints` towards `aimAt`; the start of `flashClip` lights the muzzle socket
// for a moment. Everything moves on game time. A character's hit boxes (the HitBox objects under
// it) are placed on the model's hit-box empties after every pose, so a shot strikes the pose that
// is drawn.
class ModelRenderer : public Behaviour {
public:
    void Awake() override;
    void Update() override;

    // Null until the model is read, and when it could not be.
    const Model* model() const { return model_.get(); }
    // The node shown with what hangs under it, or -1 for the whole model.
    int shownNode() const { return shownNode_; }
    const ModelPose& pose() const { return *pose_; }
    const std::string& file() const { return file_; }
    // The clip playing now ("" for none) and how far into it.
    std::string clipName() const;
    float clipTime() const { return player_ ? player_->time() : 0.0f; }
    float clipRate() const { return player_ ? player_->rate() : 1.0f; }
    // The mesh node to draw at that distance from the eye, or -1 to draw every mesh.
    int shownMesh(float metresFromEye) const { return metresFromEye > farMetres_ && farMesh_ >= 0 ? farMesh_ : nearMesh_; }
    // How fast the object has been moving over the ground lately, in metres a second.
    float groundSpeed() const { return groundVelocity_.Length(); }
    // Degrees the legs are turned from the object's front towards the way it moves (+ right).
    float legTurn() const { return legTurn_; }
    // How much of the upper body's turn to the target shows now, 0..1.
    float aimWeight() const { return aimWeight_; }
    // While a shot's flash shows: where the muzzle socket is in the world, and how bright it is
    // (1 at the shot, fading to 0).
    Vector3 muzzle() const;
    float flash() const { return flashLeft_ / kFlashSeconds; }

    static void Reflect(TypeBuilder<ModelRenderer>& type);

    static constexpr float kFlashSeconds = 0.06f;

private:
    int MeshNamed(const Model& model, const std::string& name) const;
    void MeasureSpeed(float seconds);
    // The stride's rate and the legs' turn for the way the object moves now.
    void FollowTheGround(const AnimationGraph::Choice& choice, float seconds);
    void Show(const AnimationGraph::Choice& choice, float seconds);

    // What the scene sets.
    std::string file_;
    std::string node_;
    std::string clip_;
    std::vector<AnimationState> states_;
    std::vector<AnimationTrigger> triggers_;
    float crossfade_ = 0.2f;
    std::string look_;
    float farMetres_ = 25.0f;
    Ref<GameObject> aimAt_;
    std::vector<std::string> aimJoints_;
    std::string flashClip_;
    std::string hipsJoint_;

    std::shared_ptr<const Model> model_;
    int shownNode_ = -1;
    std::optional<ModelPose> pose_;
    std::optional<ClipPlayer> player_;
    std::optional<AnimationGraph> graph_;
    std::optional<HitBoxRig> hitBoxes_;
    Ref<Animator> animator_;
    std::optional<AimOffset> aim_;
    int nearMesh_ = -1;
    int farMesh_ = -1;
    int flashClipIndex_ = -1;
    int muzzleNode_ = -1;
    float flashLeft_ = 0.0f;
    float aimWeight_ = 0.0f;
    Vector3 groundVelocity_;
    int hips_ = -1;
    float legTurn_ = 0.0f;
    Vector3 lastPlace_;
};

}  // namespace ashfront
