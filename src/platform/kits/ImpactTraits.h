#pragma once

#include "platform/services/Surface.h"

namespace ashfront {

// What a strike throws up: sparks with a ricochet, dust with chips, a soft puff, splinters, a
// splash, or the hit puff on a character.
enum class ImpactEffect { Sparks, Dust, Puff, Splinters, Splash, HitPuff };

struct ImpactTraits {
    ImpactEffect effect;
    // Whether the strike leaves a bullet hole: not in water, loose ground or a body.
    bool leavesHole;
};

// What a bullet striking each surface throws up and leaves.
constexpr ImpactTraits TraitsOf(Surface surface) {
    switch (surface) {
        case Surface::Metal: return {ImpactEffect::Sparks, true};
        case Surface::Concrete:
        case Surface::Stone: return {ImpactEffect::Dust, true};
        case Surface::Sand:
        case Surface::Earth:
        case Surface::Fabric: return {ImpactEffect::Puff, false};
        case Surface::Wood: return {ImpactEffect::Splinters, true};
        case Surface::Water: return {ImpactEffect::Splash, false};
        case Surface::Flesh: return {ImpactEffect::HitPuff, false};
    }
    return {ImpactEffect::Dust, true};
}

}  // namespace ashfront
