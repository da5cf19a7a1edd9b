#pragma once

#include <vector>

#include "platform/kits/LookController.h"
#include "platform/kits/WeaponsHolder.h"
#include "platform/objects/Behaviour.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/ui/RectTransform.h"

namespace ashfront {

// Opens the crosshair with the spread of the gun in hand: each tick, drawn at the top of its own
// square and turned a quarter at a time about the crosshair's centre, moves out along its turn by
// where the edge of the spread cone falls on the screen. The ticks move by whole canvas units and
// are never scaled, so they stay sharp however wide they stand.
class CrosshairSpread : public Behaviour {
public:
    std::vector<Ref<RectTransform>> ticks;
    float viewHalfHeight = 360.0f;  // canvas units from the screen's centre to its top

    void Start() override;
    void Update() override;

    // Canvas units from the crosshair's centre to the spread cone's edge, for a vertical field of
    // view of fieldOfView degrees, rounded to whole units.
    static float Gap(float spreadDegrees, float fieldOfView, float viewHalfHeight);

    static void Reflect(TypeBuilder<CrosshairSpread>& type);

private:
    Ref<WeaponsHolder> weapons_;
    Ref<LookController> look_;
};

}  // namespace ashfront
