#pragma once

#include <vector>

#include "platform/kits/HitBox.h"
#include "platform/kits/NPCDamage.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Ref.h"

namespace ashfront {

class GameObject;
class ObjectRuntime;

// The characters the player can hurt: every damage holder with the hit boxes under it, gathered
// once when the player starts.
class TargetSet {
public:
    struct Target {
        Ref<NPCDamage> damage;
        // Where to aim at it: its "Chest", else its largest hit box.
        Ref<HitBox> core;
    };
    struct Strike {
        HitBox* box = nullptr;
        NPCDamage* damage = nullptr;
        float distance = 0.0f;
    };

    void Collect(const ObjectRuntime& objects);

    // The nearest strikable hit box of a living character along a unit direction.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, Strike& strike) const;

    const std::vector<Target>& targets() const { return targets_; }
    static bool Alive(const Target& target);
    // The middle of its core hit box, else its feet.
    static Vector3 AimPoint(const Target& target);

private:
    struct Part {
        Ref<HitBox> box;
        Ref<NPCDamage> owner;
    };

    void Gather(GameObject& object, NPCDamage* owner, std::size_t ownerTarget);

    std::vector<Part> parts_;
    std::vector<Target> targets_;
};

}  // namespace ashfront
