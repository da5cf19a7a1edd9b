/*
 * Picks the clip a character should show from its animator's integers and triggers, in a fixed
 * order: a final state, a held clip, a fresh trigger, a triggered clip still running, then the
 * plain states. The constructor turns clip names into indices, so Choose compares numbers
 * afterwards. Choose remembers the triggered clip between calls and asks the player whether it has
 * ended, so a choice marked restart must be played before Choose is called again.
 */
#include "model/AnimationGraph.h"

#include <stdexcept>

#include "model/ClipPlayer.h"
#include "platform/kits/Animator.h"

namespace ashfront {

namespace {

// An empty name gives -1, the rest pose, while an unknown one throws with the clips the model does
// have.
int ClipNamed(const Model& model, const std::string& name) {
    if (name.empty()) return -1;
    const int clip = model.FindClip(name);
    if (clip < 0) {
        std::string known;
        for (const Model::Clip& each : model.clips) known += (known.empty() ? "" : ", ") + each.name;
        throw std::runtime_error(model.file + " has no clip \"" + name + "\" (it has " + (known.empty() ? "none" : known) + ")");
    }
    return clip;
}

}  // namespace

AnimationGraph::AnimationGraph(const Model& model, const std::string& restingClip, const std::vector<AnimationState>& states,
                               const std::vector<AnimationTrigger>& triggers)
    : resting_(ClipNamed(model, restingClip)) {
    for (const AnimationState& state : states)
        states_.push_back({state.parameter, state.value, ClipNamed(model, state.clip), state.loop, state.metresPerSecond,
                           state.aims, state.final});
    for (const AnimationTrigger& trigger : triggers)
        triggers_.push_back({trigger.trigger, ClipNamed(model, trigger.clip), trigger.hold, trigger.aims});
}

const AnimationGraph::State* AnimationGraph::StateNow(const Animator* animator) const {
    if (animator)
        for (const State& state : states_)
            if (animator->GetInteger(state.parameter) == state.value) return &state;
    return nullptr;
}

AnimationGraph::Choice AnimationGraph::StateChoice(const Animator* animator) const {
    if (const State* state = StateNow(animator)) return {state->clip, state->loop, false, state->metresPerSecond, state->aims};
    return {resting_, true, false};
}

AnimationGraph::Choice AnimationGraph::Choose(Animator* animator, const ClipPlayer& player) {
    // Tested before the held clip, so a final state replaces even that; clearing triggered_ keeps
    // the old clip from returning should the state ever end.
    if (const State* state = StateNow(animator); state && state->final) {
        // The end of the story: a trigger that comes now is spent without showing.
        for (const Trigger& trigger : triggers_) animator->ConsumeTrigger(trigger.trigger);
        triggered_ = -1;
        return StateChoice(animator);
    }
    // A held clip is final too (the melee enemy's fall): nothing set afterwards gets it up.
    if (triggered_ >= 0 && holding_) {
        if (animator)
            for (const Trigger& trigger : triggers_) animator->ConsumeTrigger(trigger.trigger);
        return {triggered_, false, false, 0.0f, triggeredAims_};
    }
    if (animator) {
        for (const Trigger& trigger : triggers_) {
            // The first set trigger in list order wins and returns at once, leaving later ones set
            // for the next call, where they cut this clip short.
            if (animator->ConsumeTrigger(trigger.trigger)) {
                triggered_ = trigger.clip;
                holding_ = trigger.hold;
                triggeredAims_ = trigger.aims;
                return {trigger.clip, false, true, 0.0f, trigger.aims};
            }
        }
    }
    if (triggered_ >= 0) {
        if (!player.finished()) return {triggered_, false, false, 0.0f, triggeredAims_};
        triggered_ = -1;
    }
    return StateChoice(animator);
}

}  // namespace ashfront
