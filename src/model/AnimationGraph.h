#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/reflection/TypeBuilder.h"
#include "platform/services/Model.h"

namespace ashfront {

class Animator;
class ClipPlayer;

// While the animator's integer `parameter` equals `value`, `clip` plays (the first state that
// holds wins). A clip of a stride (`metresPerSecond` more than 0) plays at the rate that keeps its
// feet on the ground at the speed the character moves; one that `aims` turns the upper body to
// what it aims at. A `final` state (a death) ends the triggers: none plays over it any more.
struct AnimationState {
    std::string parameter;
    std::int32_t value = 0;
    std::string clip;
    bool loop = true;
    float metresPerSecond = 0.0f;
    bool aims = false;
    bool final = false;

    static void Reflect(TypeBuilder<AnimationState>& type) {
        type.Field("parameter", &AnimationState::parameter)
            .Field("value", &AnimationState::value)
            .Field("clip", &AnimationState::clip)
            .Field("loop", &AnimationState::loop)
            .Field("metresPerSecond", &AnimationState::metresPerSecond,
                   [](float speed) { return speed >= 0.0f ? std::string() : std::string("a stride's speed is 0 or more"); })
            .Field("aims", &AnimationState::aims)
            .Field("final", &AnimationState::final);
    }
};

// When the animator's `trigger` is set, `clip` plays once; then the states take over again, or,
// held, it stands on its last frame for good (a death: nothing set afterwards gets it up).
struct AnimationTrigger {
    std::string trigger;
    std::string clip;
    bool hold = false;
    bool aims = false;

    static void Reflect(TypeBuilder<AnimationTrigger>& type) {
        type.Field("trigger", &AnimationTrigger::trigger)
            .Field("clip", &AnimationTrigger::clip)
            .Field("hold", &AnimationTrigger::hold)
            .Field("aims", &AnimationTrigger::aims);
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
        float metresPerSecond = 0.0f;  // 0: at its own rate
        bool aims = false;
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
        float metresPerSecond;
        bool aims;
        bool final;
    };
    struct Trigger {
        std::string trigger;
        int clip;
        bool hold;
        bool aims;
    };
    // The state that holds, or null for the resting clip.
    const State* StateNow(const Animator* animator) const;
    Choice StateChoice(const Animator* animator) const;

    int resting_ = -1;
    std::vector<State> states_;
    std::vector<Trigger> triggers_;
    // The triggered clip under way, and whether it holds its last frame.
    int triggered_ = -1;
    bool holding_ = false;
    bool triggeredAims_ = false;
};

}  // namespace ashfront
