#pragma once

#include <vector>

#include "level/AmmoCrate.h"
#include "platform/kits/LookController.h"
#include "platform/objects/Behaviour.h"
#include "platform/objects/GameObject.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/ui/RectTransform.h"

namespace ashfront {

// The HUD's "Out of ammo": shown while both guns the player carries are empty, magazine and
// spare, with a pointer turned towards the nearest crate of ammunition not yet spent on the level
// being played (ahead is up; the pointer is hidden when no crate is left).
class AmmoWarning : public Behaviour {
public:
    Ref<GameObject> warning;        // the line of text, shown only while out of ammunition
    Ref<RectTransform> pointer;     // an arrow pointing up at rest, under the warning

    void Start() override;
    void Update() override;

    static void Reflect(TypeBuilder<AmmoWarning>& type);

private:
    bool OutOfAmmunition() const;
    const AmmoCrate* NearestCrate(Vector3 feet) const;

    // Found once at the start: the crates of every level, the player and their view.
    std::vector<Ref<AmmoCrate>> crates_;
    Ref<GameObject> player_;
    Ref<LookController> look_;
};

}  // namespace ashfront
