#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/kits/ShotMarks.h"
#include "render/ImpactParticles.h"
#include "render/SpriteProjector.h"

namespace ashfront {

class ProceduralArt;
class QuadBatch;

// Draws what bullets and blasts leave in the level, in the depth-tested sprite pass over it: the
// bullet holes as small quads lying on the faces struck, fading at the end of their time; the
// bits each strike throws up, as camera-facing quads; and the debris of blasts. Each kind of
// sprite goes in one run, so the batch draws each with one call. thin (Low quality) halves the
// particles.
class ImpactPainter {
public:
    struct Blast {
        Vector3 at;
        float age;
        std::uint32_t seed;
    };

    void Paint(const ShotMarks& marks, std::span<const Blast> blasts, const SpriteProjector& view, bool thin,
               QuadBatch& quads, const ProceduralArt& art);

private:
    void PaintHoles(const ShotMarks& marks, const SpriteProjector& view, QuadBatch& quads, const ProceduralArt& art) const;
    void PaintParticles(ImpactParticles::Sprite sprite, const SpriteProjector& view, QuadBatch& quads,
                        const ProceduralArt& art) const;

    static constexpr std::size_t kMostBlasts = 8;
    static constexpr std::size_t kMostParticles = (ShotMarks::kMostImpacts + kMostBlasts) * ImpactParticles::kMostPerStrike;
    // This frame's particles, gathered once and drawn a sprite kind at a time.
    std::array<ImpactParticles::Particle, kMostParticles> particles_{};
    std::size_t particleCount_ = 0;
};

}  // namespace ashfront
