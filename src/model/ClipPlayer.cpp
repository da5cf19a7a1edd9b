/*
 * Keeps the time of the current clip and of the one fading out, and blends their local poses. Play
 * swaps the clips, Advance moves both times and the fade, and Sample builds the pose from them
 * without moving anything. Sample returns a view of to_, which the next Sample overwrites.
 */
#include "model/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "model/ClipSampler.h"

namespace ashfront {

ClipPlayer::ClipPlayer(const Model& model) : model_(&model), from_(model.nodes.size()), to_(model.nodes.size()) {
    for (const Model::Node& node : model.nodes) rest_.push_back({node.translation, node.rotation, node.scale});
}

float ClipPlayer::Duration(const Playing& playing) const {
    return playing.clip < 0 ? 0.0f : model_->clips[static_cast<std::size_t>(playing.clip)].duration;
}

void ClipPlayer::Play(int clip, bool loop, float fadeSeconds) {
    if (fadeSeconds > 0.0f) {
        // A fade cut short by another starts from the clip that showed most.
        previous_ = fadeLeft_ > 0.0f && fadeLeft_ > fadeLength_ * 0.5f ? previous_ : current_;
        fadeLeft_ = fadeLength_ = fadeSeconds;
    } else {
        fadeLeft_ = 0.0f;
    }
    current_ = {clip, 0.0f, loop, 1.0f};
}

void ClipPlayer::Advance(float seconds) {
    const auto move = [this, seconds](Playing& playing) {
        const float duration = Duration(playing);
        playing.time += seconds * playing.rate;
        if (playing.loop && duration > 0.0f) {
            // fmod keeps the sign: -0.1 in a clip of 1 second stays -0.1, and adding the duration
            // gives 0.9.
            playing.time = std::fmod(playing.time, duration);
            if (playing.time < 0.0f) playing.time += duration;  // played backwards
        } else {
            playing.time = std::clamp(playing.time, 0.0f, duration);
        }
    };
    move(current_);
    if (fadeLeft_ > 0.0f) {
        move(previous_);
        // The fade runs in plain seconds, whatever the clips' rates.
        fadeLeft_ = std::max(0.0f, fadeLeft_ - seconds);
    }
}

bool ClipPlayer::finished() const { return !current_.loop && current_.time >= Duration(current_); }

void ClipPlayer::SampleInto(const Playing& playing, std::vector<NodePose>& out) const {
    // Starting from rest matters because a clip writes only the nodes it moves; the others would
    // keep the previous sample.
    std::copy(rest_.begin(), rest_.end(), out.begin());
    if (playing.clip >= 0) ClipSampler::Sample(model_->clips[static_cast<std::size_t>(playing.clip)], playing.time, out);
}

std::span<NodePose> ClipPlayer::Sample() {
    SampleInto(current_, to_);
    if (fadeLeft_ > 0.0f) {
        SampleInto(previous_, from_);
        const float weight = 1.0f - fadeLeft_ / fadeLength_;
        for (std::size_t i = 0; i < to_.size(); ++i) to_[i] = NodePose::Mix(from_[i], to_[i], weight);
    }
    return to_;
}

void ClipPlayer::Pose(ModelPose& pose) { pose.Solve(Sample()); }

}  // namespace ashfront
