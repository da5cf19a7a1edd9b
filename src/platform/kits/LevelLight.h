#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

// A level's own light, on the level's object: where the sun stands and its colour, the sky's and
// the ground's share of the ambient, the haze it fades into and the sky above the haze, and the
// colour and reach of the open ground (the flat ground under the play area, short of the sea or
// the scenery that lies beyond). Dawn on a beach and noon in a market differ only here; the level
// shown is whichever has its object active.
class LevelLight : public Component {
public:
    Vector3 towardsSun{0.3f, 0.8f, -0.5f};
    Color sun{1.0f, 0.92f, 0.8f, 1.0f};
    Color sky{0.55f, 0.6f, 0.68f, 1.0f};
    Color ground{0.3f, 0.26f, 0.22f, 1.0f};
    Color fog{0.62f, 0.6f, 0.58f, 1.0f};
    float fogDensity = 0.018f;
    Color zenith{0.33f, 0.4f, 0.5f, 1.0f};
    Color floor{0.42f, 0.4f, 0.37f, 1.0f};
    Vector3 floorCentre{0.0f, 0.0f, 0.0f};
    Vector3 floorSize{600.0f, 0.1f, 600.0f};
    bool pavedFloor = true;  // slabs with joints; otherwise sand or earth
    // A fire that lights the level round it (the flare stack's flame), in the world: black for
    // none; the colour may pass 1.
    Vector3 glowAt;
    Color glow{0.0f, 0.0f, 0.0f, 1.0f};
    float glowReach = 1.0f;

    static void Reflect(TypeBuilder<LevelLight>& type) {
        type.Field("towardsSun", &LevelLight::towardsSun)
            .Field("sun", &LevelLight::sun)
            .Field("sky", &LevelLight::sky)
            .Field("ground", &LevelLight::ground)
            .Field("fog", &LevelLight::fog)
            .Field("fogDensity", &LevelLight::fogDensity)
            .Field("zenith", &LevelLight::zenith)
            .Field("floor", &LevelLight::floor)
            .Field("floorCentre", &LevelLight::floorCentre)
            .Field("floorSize", &LevelLight::floorSize)
            .Field("pavedFloor", &LevelLight::pavedFloor)
            .Field("glowAt", &LevelLight::glowAt)
            .Field("glow", &LevelLight::glow)
            .Field("glowReach", &LevelLight::glowReach);
    }
};

}  // namespace ashfront
