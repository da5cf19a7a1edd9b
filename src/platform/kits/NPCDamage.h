#pragma once

#include <string>

#include "platform/objects/Behaviour.h"

namespace ashfront {

// A non-player character's hit points and the damage it takes: the damage holder on an enemy's
// object. It remembers, from the last damage that came with them, the hit-box part struck, the
// distance from where the damage came and the killer tag; damage that comes with neither a part
// nor a tag leaves the remembered values as they were. At 0 hit points (exactly 0, never below)
// the character dies: its hit boxes switch off and the level controller hears NPCDie with the
// remembered values, once.
class NPCDamage : public Behaviour {
public:
    virtual float hitPoints() const = 0;
    virtual float maximumHitPoints() const = 0;
    virtual bool dead() const = 0;

    // amount is multiplied by the struck hit box's multiplier (the part named hitBody).
    virtual void ApplyDamage(float amount, const std::string& hitBody, float distance,
                             const std::string& killerTag) = 0;
    // Lethal damage, remembered like any other.
    virtual void Kill(const std::string& hitBody, float distance, const std::string& killerTag) = 0;

    virtual const std::string& lastHitBody() const = 0;
    virtual float lastDistance() const = 0;
    virtual const std::string& lastKillerTag() const = 0;
};

}  // namespace ashfront
