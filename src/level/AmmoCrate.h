#pragma once

#include "platform/kits/WeaponsHolder.h"
#include "platform/objects/Behaviour.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Ref.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

// A crate of ammunition on the level: the first time the player comes within `reach` of it, the
// two guns they carry get their spare rounds back up to `magazines` full magazines each (never
// fewer than they had), and the crate is spent.
class AmmoCrate : public Behaviour {
public:
    float reach = 1.6f;  // metres on the ground from the crate's centre to the player's
    int magazines = 3;

    void Start() override;
    void Update() override;

    bool spent() const { return spent_; }
    // Whether a player standing there would be within its reach.
    bool Reaches(Vector3 feet) const;

    static void Reflect(TypeBuilder<AmmoCrate>& type);

private:
    void Refill(WeaponsHolder& weapons) const;

    Ref<GameObject> player_;
    bool spent_ = false;
};

}  // namespace ashfront
