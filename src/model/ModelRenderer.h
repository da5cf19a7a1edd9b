#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/AnimationGraph.h"
#include "model/ClipPlayer.h"
#include "model/HitBoxRig.h"
#include "model/ModelPose.h"
#include "platform/kits/Animator.h"
#include "platform/math/Vector3.h"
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
// kit lays it out. Everything moves on game time. A character's hit boxes (the HitBox objects
// under it) are placed on the model's hit-box empties after every pose, so a shot strikes the pose
// that is drawn.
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
    // How fast the object moves over the ground, metres a second, as its stride clips follow it.
    float groundSpeed() const { return groundSpeed_; }

    static void Reflect(TypeBuilder<ModelRenderer>& type);

private:
    static constexpr float kSpeedSmoothingSeconds = 0.1f;
    static constexpr float kFastestStride = 3.0f;

    void MeasureGroundSpeed(float seconds);

    // What the scene sets.
    std::string file_;
    std::string node_;
    std::string clip_;
    std::vector<AnimationState> states_;
    std::vector<AnimationTrigger> triggers_;
    float crossfade_ = 0.2f;

    std::shared_ptr<const Model> model_;
    int shownNode_ = -1;
    std::optional<ModelPose> pose_;
    std::optional<ClipPlayer> player_;
    std::optional<AnimationGraph> graph_;
    std::optional<HitBoxRig> hitBoxes_;
    Ref<Animator> animator_;
    std::optional<Vector3> lastPlace_;
    float groundSpeed_ = 0.0f;
};

}  // namespace ashfront
