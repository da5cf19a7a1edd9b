#pragma once

#include <string_view>

#include "platform/kits/EnemyBrain.h"
#include "platform/kits/NPCDamage.h"
#include "platform/objects/GameObject.h"
#include "platform/services/ObjectRuntime.h"

namespace ashfront {

// The tactical enemy kit, reached by role. An enemy is an object with an NPCDamage and an
// EnemyBrain, and children with HitBoxes named after the parts.
class EnemyKit {
public:
    // The head's hit box.
    static constexpr std::string_view kHeadPart = "NeckHead";

    static NPCDamage* Damage(const GameObject& enemy) { return enemy.GetComponent<NPCDamage>(); }
    static EnemyBrain* Brain(const GameObject& enemy) { return enemy.GetComponent<EnemyBrain>(); }

    // Every enemy of the running game, active or not, roots in order and depth first.
    template <class Visit>
    static void ForEachEnemy(const ObjectRuntime& objects, Visit&& visit) {
        for (GameObject* root : objects.Roots()) VisitTree(*root, visit);
    }

    // Switches the AI of every enemy there is now on or off (automation's "ai on|off").
    static void SetAiEnabled(const ObjectRuntime& objects, bool enabled) {
        ForEachEnemy(objects, [enabled](GameObject& enemy) {
            if (EnemyBrain* brain = Brain(enemy)) brain->SetAiEnabled(enabled);
        });
    }

private:
    template <class Visit>
    static void VisitTree(GameObject& object, Visit& visit) {
        if (Damage(object)) visit(object);
        for (std::size_t i = 0; i < object.childCount(); ++i) VisitTree(object.child(i), visit);
    }
};

}  // namespace ashfront
