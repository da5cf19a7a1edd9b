#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/objects/Ref.h"
#include "platform/services/FrameDriver.h"

namespace ashfront {

class AppShell;

// Frame times, timed procedures and repeating calls.
class FrameLoop final : public FrameDriver {
public:
    explicit FrameLoop(AppShell& shell) : shell_(shell) {}

    // Starts a frame of `unscaledSeconds` real time at the shell's current time scale.
    void BeginFrame(float unscaledSeconds);
    // Moves every procedure whose wait is over one step on, then runs the repeating calls due.
    void RunProcedures();
    void RunRepeatingCalls();
    // Drops every procedure and repeating call (a shut-down).
    void Clear();

    std::size_t procedureCount() const { return procedures_.size(); }

    float deltaTime() const override { return deltaTime_; }
    float unscaledDeltaTime() const override { return unscaledDeltaTime_; }
    std::int64_t frameCount() const override { return frameCount_; }
    void StartProcedure(Behaviour& owner, std::string_view name, Procedure procedure) override;
    void StopProcedure(Behaviour& owner, std::string_view name) override;
    void StopAllProcedures(Behaviour& owner) override;
    void InvokeRepeating(Behaviour& owner, std::string_view name, std::function<void()> action, float delay,
                         float period) override;
    void CancelInvoke(Behaviour& owner, std::string_view name) override;

private:
    struct Run {
        Ref<Behaviour> owner;
        std::string name;
        Procedure procedure;
        std::int64_t startedFrame = 0;
        double waited = 0.0;
        bool finished = false;
    };
    struct Repeating {
        Ref<Behaviour> owner;
        std::string name;
        std::function<void()> action;
        double untilNext = 0.0;
        double period = 0.0;
        std::int64_t createdFrame = 0;
        bool cancelled = false;
    };

    static bool OwnerGone(const Ref<Behaviour>& owner);
    bool WaitIsOver(Run& run) const;
    void Step(Run& run);
    // Runs one piece of game code; a fault of any kind ends it with an error line, whose text is
    // only put together when there is one to write.
    template <class Call>
    bool Guarded(const Ref<Behaviour>& owner, const std::string& name, std::string_view what, Call&& call);

    AppShell& shell_;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    std::int64_t frameCount_ = 0;
    std::vector<std::unique_ptr<Run>> procedures_;
    std::vector<std::unique_ptr<Repeating>> repeating_;
};

}  // namespace ashfront
