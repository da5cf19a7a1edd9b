#pragma once

#include "level/HitAnalyser.h"
#include "platform/objects/Behaviour.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

// Closes its hit pop-up; meant for the last frame of the pop-up's animation.
class HitControler : public Behaviour {
public:
    Ref<HitAnalyser> hitAna;

    void DeactiveObj() { hitAna->DeactiveObj(); }

    static void Reflect(TypeBuilder<HitControler>& type) {
        type.Field("hitAna", &HitControler::hitAna).Method("DeactiveObj", &HitControler::DeactiveObj);
    }
};

}  // namespace ashfront
