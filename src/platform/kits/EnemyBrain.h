#pragma once

#include "platform/objects/Behaviour.h"

namespace ashfront {

// An enemy's conduct: what it is doing, and whether it may act at all. With the AI off it stands
// still and holds its fire; it still takes damage and dies.
class EnemyBrain : public Behaviour {
public:
    enum class State { Idle, Chase, Attack, Dead };

    virtual State state() const = 0;
    virtual bool aiEnabled() const = 0;
    virtual void SetAiEnabled(bool enabled) = 0;
};

}  // namespace ashfront
