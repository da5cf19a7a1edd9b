#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "platform/reflection/EnumNames.h"
#include "platform/services/Model.h"

namespace ashfront {

// What a bullet strikes, as the effects, the bullet holes and the impact sounds tell it apart.
// The props carry theirs in their model; the ground and the level's plain boxes take the level's.
enum class ImpactSurface { Metal, Concrete, Stone, Sand, Earth, Wood, Water, Fabric, Flesh };

// What a strike throws up: sparks with a ricochet, dust with chips, a soft puff, splinters, a
// splash, or the hit puff on a character.
enum class ImpactEffect { Sparks, Dust, Puff, Splinters, Splash, HitPuff };

struct ImpactTraits {
    ImpactEffect effect;
    // Whether the strike leaves a bullet hole: not in water, loose ground or a body.
    bool leavesHole;
};

constexpr ImpactTraits TraitsOf(ImpactSurface surface) {
    switch (surface) {
        case ImpactSurface::Metal: return {ImpactEffect::Sparks, true};
        case ImpactSurface::Concrete:
        case ImpactSurface::Stone: return {ImpactEffect::Dust, true};
        case ImpactSurface::Sand:
        case ImpactSurface::Earth:
        case ImpactSurface::Fabric: return {ImpactEffect::Puff, false};
        case ImpactSurface::Wood: return {ImpactEffect::Splinters, true};
        case ImpactSurface::Water: return {ImpactEffect::Splash, false};
        case ImpactSurface::Flesh: return {ImpactEffect::HitPuff, false};
    }
    return {ImpactEffect::Dust, true};
}

// A model's surface as a strike reads it; a model that names none takes `unnamed`.
constexpr ImpactSurface ImpactSurfaceOf(Model::Surface surface, ImpactSurface unnamed) {
    switch (surface) {
        case Model::Surface::Wood: return ImpactSurface::Wood;
        case Model::Surface::Metal: return ImpactSurface::Metal;
        case Model::Surface::Fabric: return ImpactSurface::Fabric;
        case Model::Surface::Concrete: return ImpactSurface::Concrete;
        case Model::Surface::Flesh: return ImpactSurface::Flesh;
        case Model::Surface::Sand: return ImpactSurface::Sand;
        case Model::Surface::Water: return ImpactSurface::Water;
        case Model::Surface::Earth: return ImpactSurface::Earth;
        case Model::Surface::None: break;
    }
    return unnamed;
}

// The names the scenes give them.
template <>
struct EnumNames<ImpactSurface> {
    static constexpr std::array names{std::pair{ImpactSurface::Metal, std::string_view("metal")},
                                      std::pair{ImpactSurface::Concrete, std::string_view("concrete")},
                                      std::pair{ImpactSurface::Stone, std::string_view("stone")},
                                      std::pair{ImpactSurface::Sand, std::string_view("sand")},
                                      std::pair{ImpactSurface::Earth, std::string_view("earth")},
                                      std::pair{ImpactSurface::Wood, std::string_view("wood")},
                                      std::pair{ImpactSurface::Water, std::string_view("water")},
                                      std::pair{ImpactSurface::Fabric, std::string_view("fabric")},
                                      std::pair{ImpactSurface::Flesh, std::string_view("flesh")}};
};

}  // namespace ashfront
