#include "model/ModelRenderer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/objects/GameObject.h"
#include "platform/services/FrameDriver.h"
#include "platform/services/Host.h"
#include "platform/services/ModelLibrary.h"

namespace ashfront {

void ModelRenderer::Awake() {
    std::shared_ptr<const Model> model = host().models().Get(file_);
    if (!node_.empty()) {
        shownNode_ = model->FindNode(node_);
        if (shownNode_ < 0) throw std::runtime_error(model->file + " has no node \"" + node_ + "\"");
    }
    graph_.emplace(*model, clip_, states_, triggers_);
    pose_.emplace(*model);
    player_.emplace(*model);
    hitBoxes_.emplace(*model, gameObject());
    animator_ = gameObject().GetComponent<Animator>();
    model_ = std::move(model);
    const AnimationGraph::Choice first = graph_->Choose(animator_.get(), *player_);
    player_->Play(first.clip, first.loop, 0.0f);
    player_->Pose(*pose_);
    hitBoxes_->Place(*pose_);
}

void ModelRenderer::MeasureGroundSpeed(float seconds) {
    const Vector3 place = gameObject().transform().position();
    if (lastPlace_ && seconds > 0.0f) {
        const Vector3 moved{place.x - lastPlace_->x, 0.0f, place.z - lastPlace_->z};
        // Smoothed over a tenth of a second, so a frame that comes late or early does not jolt
        // the stride.
        groundSpeed_ += (moved.Length() / seconds - groundSpeed_) * std::min(1.0f, seconds / kSpeedSmoothingSeconds);
    }
    lastPlace_ = place;
}

void ModelRenderer::Update() {
    if (!model_) return;
    const float seconds = host().frames().deltaTime();
    MeasureGroundSpeed(seconds);
    const AnimationGraph::Choice choice = graph_->Choose(animator_.get(), *player_);
    if (choice.restart || choice.clip != player_->clip()) player_->Play(choice.clip, choice.loop, crossfade_);
    // A stride keeps pace with the ground the object covers; an object put somewhere else at
    // once does not send it spinning.
    const float rate = choice.speed > 0.0f ? std::min(groundSpeed_ / choice.speed, kFastestStride) : 1.0f;
    player_->Advance(seconds, rate);
    player_->Pose(*pose_);
    hitBoxes_->Place(*pose_);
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
            return seconds >= 0.0f && seconds <= 1.0f ? std::string() : std::string("a crossfade lasts 0 to 1 seconds");
        });
}

}  // namespace ashfront
