#pragma once

#include "platform/math/Vector3.h"
#include "platform/objects/Behaviour.h"
#include "platform/objects/Ref.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

class FPSMotor;
class FPSWeapons;
class LookController;
class ObjectRuntime;
class PlayerBody;
class PlayerInput;

// Plays the player through the same input as a person would. It turns to the nearest living
// enemy it can see and fires once the sights are on it and the gun is steady (its spread back to
// half again the calmest the bot has seen it in this slot); a target too far for the gun's calm
// cone to fall on its body it walks closer to first; it reloads an empty magazine and takes
// up another gun when one runs dry. An enemy it cannot see it walks towards in a straight line,
// sliding along walls; a box standing across the way it walks round by its nearest corner, and
// when it still makes no headway it side-steps. It keeps the gun's auto fire off: it fires itself.
class AutoplayBot : public Behaviour {
public:
    // Puts a bot on the running game's "Player" unless it has one; false when there is no player.
    static bool TakeOver(ObjectRuntime& objects);

    void Start() override;
    void Update() override;

    static void Reflect(TypeBuilder<AutoplayBot>& type);

private:
    void ChooseTarget(Vector3 eye);
    // Turns the view towards point at the turn speed; answers how many degrees off the sights
    // still are (only sideways, for a level view).
    float Face(Vector3 point, bool levelView, float seconds);
    // Walks on towards a target out of sight.
    void Approach(Vector3 goal, float seconds);
    void PlanDetour(Vector3 feet, Vector3 goal);
    void Rearm();
    // Notes the calmest spread of the gun in hand, and answers whether it has settled back to it.
    bool Steady();
    // Whether the gun's calm cone falls within a body at that distance.
    bool InReach(float distance) const;
    void Idle();

    float turnSpeed_ = 360.0f;        // degrees per second
    float aimTolerance_ = 1.5f;       // degrees off the target at which it fires
    float retargetInterval_ = 0.25f;  // seconds between choosing a target afresh
    float stuckTime_ = 0.6f;          // seconds without headway before side-stepping

    Ref<PlayerInput> input_;
    Ref<FPSWeapons> weapons_;
    Ref<LookController> look_;
    Ref<PlayerBody> body_;
    Ref<FPSMotor> motor_;
    int target_ = -1;  // index in the weapons' target set
    float retargetLeft_ = 0.0f;
    Vector3 lastPlace_;
    float sinceHeadway_ = 0.0f;
    float sideStepLeft_ = 0.0f;
    float sideStepDirection_ = 1.0f;
    bool detouring_ = false;
    Vector3 detour_;
    float detourLeft_ = 0.0f;
    int calmSlot_ = -1;
    float calmest_ = 0.0f;  // the least spread seen of the gun in calmSlot_
};

}  // namespace ashfront
