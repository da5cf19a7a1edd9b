/*
 * Keeps the game's frame clock and runs its procedures and repeating calls by it. BeginFrame must
 * come first in a frame, since the waits and countdowns are measured with the delta time and frame
 * number it sets. Stopping, cancelling or failing only marks an entry, and the Run methods erase
 * marked entries after their loops, so game code may start or stop work while a loop is under way.
 * Exceptions from game code are logged and do not leave the loop.
 */
#include "host/FrameLoop.h"

#include <algorithm>

#include "platform/objects/Behaviour.h"
#include "platform/objects/GameObject.h"
#include "platform/reflection/FieldCodec.h"
#include "platform/services/AppShell.h"

namespace ashfront {

namespace {

// Waits end when the game time they asked for has passed, give or take float dust, so that a
// two-second wait at 60 frames a second ends on frame 120 and not 121.
constexpr double kTimeTolerance = 1e-5;

std::string Describe(const Ref<Behaviour>& owner, const std::string& name, std::string_view what) {
    std::string text = what.empty() ? std::string("procedure") : std::string(what);
    if (!name.empty()) text += " \"" + name + "\"";
    if (const Behaviour* behaviour = owner.get())
        text += " of " + DemangledTypeName(typeid(*behaviour)) + " on \"" + behaviour->gameObject().name() + "\"";
    return text;
}

}  // namespace

template <class Call>
bool FrameLoop::Guarded(const Ref<Behaviour>& owner, const std::string& name, std::string_view what, Call&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& fault) {
        shell_.Error(Describe(owner, name, what) + " failed: " + fault.what());
    } catch (...) {
        shell_.Error(Describe(owner, name, what) + " failed with an unknown fault");
    }
    return false;
}

void FrameLoop::BeginFrame(float unscaledSeconds) {
    ++frameCount_;
    unscaledDeltaTime_ = unscaledSeconds;
    deltaTime_ = unscaledSeconds * shell_.timeScale();
}

// An inactive object counts as gone: its procedures end for good and do not resume when it is
// activated again.
bool FrameLoop::OwnerGone(const Ref<Behaviour>& owner) {
    const Behaviour* behaviour = owner.get();
    return !behaviour || behaviour->lifecycle().destroyed || behaviour->gameObject().destroyPending() ||
           !behaviour->gameObject().activeInHierarchy();
}

void FrameLoop::StartProcedure(Behaviour& owner, std::string_view name, Procedure procedure) {
    if (!procedure.valid()) return;
    if (OwnerGone(Ref<Behaviour>(owner))) {
        shell_.Warn(Describe(Ref<Behaviour>(owner), std::string(name), "procedure") +
                    " was not started: its object is inactive or destroyed");
        return;
    }
    auto run = std::make_unique<Run>();
    run->owner = Ref<Behaviour>(owner);
    run->name = std::string(name);
    run->procedure = std::move(procedure);
    run->startedFrame = frameCount_;
    // The reference stays good even if the first step starts further procedures and the vector
    // grows, because each Run has its own heap allocation.
    Run& started = *run;
    procedures_.push_back(std::move(run));
    Step(started);  // the first step runs at once
}

void FrameLoop::Step(Run& run) {
    if (!Guarded(run.owner, run.name, "procedure", [&] { run.procedure.Resume(); })) run.finished = true;
    // Every wait counts from zero, so overshoot is not carried over: a 0.05 s wait at 0.02 s a
    // frame ends at 0.06, and the next one does not start with 0.01.
    run.waited = 0.0;
    if (run.procedure.done()) run.finished = true;
}

bool FrameLoop::WaitIsOver(Run& run) const {
    const ProcedureWait& wait = run.procedure.wait();
    switch (wait.kind) {
        case ProcedureWait::Kind::NextFrame:
            return true;
        case ProcedureWait::Kind::GameSeconds:
            // Game time stands still at time scale 0, and so does the wait.
            if (deltaTime_ <= 0.0f) return false;
            run.waited += deltaTime_;
            return run.waited + kTimeTolerance >= wait.seconds;
        case ProcedureWait::Kind::Condition:
            // A wait without a condition counts as met.
            return !wait.condition || wait.condition();
    }
    return true;
}

void FrameLoop::RunProcedures() {
    // Procedures started during the loop land beyond this count; they have already had their first
    // step. Access is by index because the vector may reallocate meanwhile.
    const std::size_t count = procedures_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Run& run = *procedures_[i];
        if (run.finished) continue;
        if (OwnerGone(run.owner)) {
            run.finished = true;
            continue;
        }
        // Without this, a procedure started by an update would take its second step in the same
        // frame, even when it waits for the next one.
        if (run.startedFrame == frameCount_) continue;  // its wait began this very frame
        bool over = false;
        // A condition that throws leaves `over` false, so the procedure ends without another step.
        if (!Guarded(run.owner, run.name, "wait of procedure", [&] { over = WaitIsOver(run); })) run.finished = true;
        if (over) Step(run);
    }
    std::erase_if(procedures_, [](const auto& run) { return run->finished; });
}

// Marks every procedure of this owner and name. One that stops itself still runs on to its next
// wait, since its Run must outlive the step in progress.
void FrameLoop::StopProcedure(Behaviour& owner, std::string_view name) {
    for (auto& run : procedures_)
        if (run->owner.get() == &owner && run->name == name) run->finished = true;
}

void FrameLoop::StopAllProcedures(Behaviour& owner) {
    for (auto& run : procedures_)
        if (run->owner.get() == &owner) run->finished = true;
}

void FrameLoop::InvokeRepeating(Behaviour& owner, std::string_view name, std::function<void()> action, float delay,
                                float period) {
    auto call = std::make_unique<Repeating>();
    call->owner = Ref<Behaviour>(owner);
    call->name = std::string(name);
    call->action = std::move(action);
    // The delay applies to the first call only; later ones are spaced by the period.
    call->untilNext = delay;
    call->period = period;
    call->createdFrame = frameCount_;
    if (period <= 0.0f) {
        shell_.Warn(Describe(call->owner, call->name, "repeating call") + " has no positive period; it runs once");
    }
    repeating_.push_back(std::move(call));
}

void FrameLoop::CancelInvoke(Behaviour& owner, std::string_view name) {
    for (auto& call : repeating_)
        if (call->owner.get() == &owner && call->name == name) call->cancelled = true;
}

void FrameLoop::RunRepeatingCalls() {
    const std::size_t count = repeating_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Repeating& call = *repeating_[i];
        const Behaviour* owner = call.owner.get();
        // Unlike a procedure, a repeating call goes on while its object is inactive; only
        // destruction or cancelling ends it.
        if (call.cancelled || !owner || owner->lifecycle().destroyed || owner->gameObject().destroyPending()) {
            call.cancelled = true;
            continue;
        }
        // Game time of this frame that passed before the call was set up does not count.
        if (call.createdFrame != frameCount_) call.untilNext -= deltaTime_;
        if (call.untilNext > kTimeTolerance) continue;
        // The result is ignored, so a call that throws is logged and stays on schedule.
        Guarded(call.owner, call.name, "repeating call", [&] { call.action(); });
        // Adding the period, not resetting to it, keeps the rhythm: at -0.01 with a period of 0.5
        // the next call is 0.49 away. A call runs at most once a frame, so after a long frame the
        // missed ones follow in the next frames.
        if (call.period <= 0.0) call.cancelled = true;
        else call.untilNext += call.period;
    }
    std::erase_if(repeating_, [](const auto& call) { return call->cancelled; });
}

// Destroys the entries at once, so it must not be called from a procedure or repeating call, whose
// loop still refers to them.
void FrameLoop::Clear() {
    procedures_.clear();
    repeating_.clear();
}

}  // namespace ashfront
