#pragma once

#include "platform/objects/Behaviour.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

// Swings a menu prop back and forth about its vertical axis. The swing counter moves a fixed
// step per frame while the turn eases by the frame time, so a frozen game keeps counting but
// nothing turns.
class MoveUp : public Behaviour {
public:
    void Start() override;
    void Update() override;

    float swingCounter() const { return temp; }

    static void Reflect(TypeBuilder<MoveUp>&) {}

private:
    void TurnToward();

    float smooth = 0.3f;
    float tiltAngle = -110.0f;
    bool top = false;
    bool bottom = false;
    float temp = 0.0f;
};

}  // namespace ashfront
