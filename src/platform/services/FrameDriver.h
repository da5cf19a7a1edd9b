#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/objects/Procedure.h"

namespace ashfront {

class Behaviour;

// The frame loop as the game sees it: frame times, timed procedures and repeating calls.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;

    // Seconds of game time of this frame: unscaled time multiplied by the time scale.
    virtual float deltaTime() const = 0;
    virtual float unscaledDeltaTime() const = 0;
    virtual std::int64_t frameCount() const = 0;

    // The first step runs at once; the procedure then moves on once per frame after its wait
    // is over. It ends when its owner is destroyed or its owner's object is deactivated. An
    // unnamed procedure can only be stopped with all of its owner's.
    virtual void StartProcedure(Behaviour& owner, std::string_view name, Procedure procedure) = 0;
    virtual void StopProcedure(Behaviour& owner, std::string_view name) = 0;
    virtual void StopAllProcedures(Behaviour& owner) = 0;

    virtual void InvokeRepeating(Behaviour& owner, std::string_view name, std::function<void()> action,
                                 float delay, float period) = 0;
    virtual void CancelInvoke(Behaviour& owner, std::string_view name) = 0;
};

}  // namespace ashfront
