#pragma once

#include <vector>

#include "platform/kits/LookController.h"
#include "platform/kits/NPCDamage.h"
#include "platform/objects/Behaviour.h"
#include "platform/objects/GameObject.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/ui/RectTransform.h"

namespace ashfront {

// The HUD's radar: once only a few enemies of the level are left alive, a small disk shows where
// they are around the player, ahead at the top, so the last of them cannot hide for good. An
// enemy beyond the radar's range sits on its rim, in the direction to walk.
class EnemyRadar : public Behaviour {
public:
    Ref<GameObject> radarPanel;                 // the disk, shown only while few are left
    std::vector<Ref<RectTransform>> enemyDots;  // one per enemy it can show, children of the disk
    int fewLeft = 3;
    float range = 45.0f;   // metres from the centre to the rim
    float radius = 64.0f;  // canvas units from the centre to the rim

    void Start() override;
    void Update() override;

    static void Reflect(TypeBuilder<EnemyRadar>& type);

private:
    void Show(bool shown);

    // Found once at the start: the level's enemies by their damage, and the player's view.
    std::vector<Ref<NPCDamage>> enemies_;
    Ref<GameObject> player_;
    Ref<LookController> look_;
};

}  // namespace ashfront
