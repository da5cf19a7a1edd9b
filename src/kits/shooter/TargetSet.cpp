/*
 * Flattens the object tree into a list of characters and a list of their hit boxes, which bullets
 * and blasts then search. Collect rebuilds both from nothing, so objects added later are not found
 * until it runs again.
 */
#include "kits/shooter/TargetSet.h"

#include "platform/objects/GameObject.h"
#include "platform/services/ObjectRuntime.h"

namespace ashfront {

namespace {

float Volume(const HitBox& box) { return box.size.x * box.size.y * box.size.z; }

}  // namespace

void TargetSet::Collect(const ObjectRuntime& objects) {
    parts_.clear();
    targets_.clear();
    for (GameObject* root : objects.Roots()) Gather(*root, nullptr, 0);
}

// Goes depth first, handing the nearest NPCDamage down the branch; a nested one takes over for its
// own subtree, and boxes with no owner above them are left out.
void TargetSet::Gather(GameObject& object, NPCDamage* owner, std::size_t ownerTarget) {
    if (auto* damage = object.GetComponent<NPCDamage>()) {
        owner = damage;
        // An index and not a pointer, because targets_ may move its elements as it grows.
        ownerTarget = targets_.size();
        targets_.push_back({Ref<NPCDamage>(damage), nullptr});
    }
    if (owner) {
        for (const auto& component : object.components()) {
            auto* box = dynamic_cast<HitBox*>(component.get());
            if (!box) continue;
            parts_.push_back({Ref<HitBox>(box), Ref<NPCDamage>(owner)});
            Ref<HitBox>& core = targets_[ownerTarget].core;
            const HitBox* best = core.get();
            const bool bestIsChest = best && best->part() == "Chest";
            // The first chest wins and stays; until one turns up, the largest box so far holds the
            // place.
            if (!best || (!bestIsChest && (box->part() == "Chest" || Volume(*box) > Volume(*best))))
                core = Ref<HitBox>(box);
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) Gather(object.child(i), owner, ownerTarget);
}

bool TargetSet::Raycast(Vector3 origin, Vector3 direction, float maxDistance, Strike& strike) const {
    bool found = false;
    for (const Part& part : parts_) {
        HitBox* box = part.box.get();
        NPCDamage* owner = part.owner.get();
        if (!box || !owner || owner->dead() || !box->strikable()) continue;
        float distance = 0.0f;
        if (box->Raycast(origin, direction, maxDistance, distance)) {
            // Shortening the ray to each hit leaves the nearest: after a strike at 9, a box at 12
            // is out of reach.
            maxDistance = distance;
            strike = {box, owner, distance};
            found = true;
        }
    }
    return found;
}

bool TargetSet::Alive(const Target& target) {
    const NPCDamage* damage = target.damage.get();
    return damage && !damage->dead() && damage->gameObject().activeInHierarchy();
}

Vector3 TargetSet::AimPoint(const Target& target) {
    if (const HitBox* core = target.core.get()) return core->WorldCenter();
    // Reads damage unchecked, so the target must have passed Alive first.
    return target.damage->gameObject().transform().position();
}

}  // namespace ashfront
