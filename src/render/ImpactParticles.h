#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/kits/ShotMarks.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace ashfront {

// The bits a strike throws up, worked out from the strike and its age alone: no state is kept
// between frames, so the same strike always looks the same at the same age. Each surface has its
// look: hot sparks with a ricochet off metal, dust and chips off concrete and stone, a puff and
// grains off sand and earth, splinters off wood, a splash off water, the hit puff off a body.
class ImpactParticles {
public:
    enum class Sprite { Puff, Chip, Streak, Glow };
    struct Particle {
        Sprite sprite = Sprite::Puff;
        Vector3 at;
        // A streak runs from its tail to `at`.
        Vector3 tail;
        float metres = 0.0f;  // its radius (a streak's half width)
        Color color;
        bool additive = false;
    };
    static constexpr std::size_t kMostPerStrike = 24;
    using Particles = std::array<Particle, kMostPerStrike>;

    // The particles of a strike at that age (seconds); thin: half as many, for Low quality.
    // Returns how many of `out` were filled.
    static std::size_t Emit(const ShotMarks::Strike& strike, float age, bool thin, Particles& out);
    // What a grenade's blast at `at` (on the ground) throws: clods and stones flung up and out
    // that fall back and lie a moment, and the dirt they drag up. seed tells blasts apart.
    static constexpr float kDebrisSeconds = 1.8f;
    static std::size_t EmitDebris(Vector3 at, std::uint32_t seed, float age, bool thin, Particles& out);
};

}  // namespace ashfront
