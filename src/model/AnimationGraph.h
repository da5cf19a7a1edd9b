#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/reflection/TypeBuilder.h"
#include "platform/services/Model.h"

namespace ashfront {

class Animator;
class ClipPlayer;

// While the animator's integer `parameter` equals `value`, `clip` plays. A stride made for a
// ground speed (`speed`, metres a second) plays at the rate the object's own speed asks, so its
// feet keep to the ground; at 0 a clip plays at its own rate.
struct AnimationState {
    std::string parameter;
    std::int32_t value = 0;
    std::string clip;
    bool loop = true;
    float speed = 0.0f;

    static void Reflect(TypeBuilder<AnimationState>& type) {
        type.Field("parameter", &AnimationState::parameter)
            .Field("value", &AnimationState::value)
            .Field("clip", &AnimationState::clip)
            .Field("loop", &AnimationState::loop)
            .Field("speed", &AnimationState::speed, [](float metresPerSecond) {
                return metresPerSecond >= 0.0f ? std::string() : std::string("a clip's ground speed is not below 0");
            });
    }
};

// When the animator's `trigger` is set, `clip` plays once; then the states take over again, or,
// held, it stands on its last frame for good (a death: nothing set afterwards gets it up).
struct AnimationTrigger {
    std::string trigger;
    std::string clip;
    bool hold = false;

    static void Reflect(TypeBuilder<AnimationTrigger>& type) {
        type.Field("trigger", &AnimationTrigger::trigger)
            .Field("clip", &AnimationTrigger::clip)
            .Field("hold", &AnimationTrigger::hold);
    }
};

// A model's small state graph: from the animator's parameters and triggers to the clip that
// should play, with the clips resolved by name once.
class AnimationGraph {
public:
    // What should play, and whether it starts afresh.
    struct Choice {
        int clip = -1;
        bool loop = true;
        bool restart = false;
        // The ground speed the clip was made for, 0 for none.
        float speed = 0.0f;
    };

    // Throws std::runtime_error naming a clip the model does not have.
    AnimationGraph(const Model& model, const std::string& restingClip, const std::vector<AnimationState>& states,
                   const std::vector<AnimationTrigger>& triggers);

    // Takes a trigger the graph reacts to, if one is set. Allocates nothing.
    Choice Choose(Animator* animator, const ClipPlayer& player);

private:
    struct State {
        std::string parameter;
        std::int32_t value;
        int clip;
        bool loop;
        float speed;
    };
    struct Trigger {
        std::string trigger;
        int clip;
        bool hold;
    };
    Choice StateChoice(const Animator* animator) const;

    int resting_ = -1;
    std::vector<State> states_;
    std::vector<Trigger> triggers_;
    // The triggered clip under way, and whether it holds its last frame.
    int triggered_ = -1;
    bool holding_ = false;
};

}  // namespace ashfront
