#include "render/ImpactPainter.h"

#include <algorithm>
#include <cmath>

#include "render/ProceduralArt.h"
#include "render/QuadBatch.h"

namespace ashfront {

namespace {

// How a bullet hole looks in each surface: the hole itself, and the lighter ring broken off
// round it (bright bare steel, pale concrete dust, fresh wood).
struct HoleLook {
    float holeMetres;
    Color hole;
    float rimMetres;
    Color rim;
};

HoleLook HoleOf(Surface surface) {
    switch (surface) {
        case Surface::Metal: return {0.022f, {0.06f, 0.06f, 0.07f, 1.0f}, 0.045f, {0.78f, 0.76f, 0.72f, 0.7f}};
        case Surface::Wood: return {0.026f, {0.1f, 0.06f, 0.03f, 1.0f}, 0.06f, {0.88f, 0.74f, 0.52f, 0.75f}};
        case Surface::Stone: return {0.03f, {0.1f, 0.1f, 0.1f, 1.0f}, 0.08f, {0.72f, 0.7f, 0.67f, 0.6f}};
        default: return {0.03f, {0.11f, 0.1f, 0.09f, 1.0f}, 0.08f, {0.82f, 0.8f, 0.76f, 0.6f}};
    }
}

// Within this many metres a strike's bits are their own size; beyond, they grow by one size every
// kEnlargedPerMetre metres, up to kMostEnlarged times.
constexpr float kTrueSizeWithin = 4.0f;
constexpr float kEnlargedPerMetre = 8.0f;
constexpr float kMostEnlarged = 2.5f;

Vector3 Turned(Vector3 first, Vector3 second, float angle) {
    return first * std::cos(angle) + second * std::sin(angle);
}

// The corners of a square lying on a face, and the rectangle round them on screen.
bool OnFace(const SpriteProjector& view, Vector3 centre, Vector3 first, Vector3 second, float half,
            std::array<Vector2, 4>& corners, QuadBatch::Rect& bounds) {
    const Vector3 points[4] = {centre - first * half + second * half, centre + first * half + second * half,
                               centre - first * half - second * half, centre + first * half - second * half};
    Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (int i = 0; i < 4; ++i) {
        const std::optional<Vector2> at = view.OnScreen(points[i]);
        if (!at) return false;
        corners[static_cast<std::size_t>(i)] = *at;
        low = {std::min(low.x, at->x), std::min(low.y, at->y)};
        high = {std::max(high.x, at->x), std::max(high.y, at->y)};
    }
    bounds = {low.x, low.y, high.x - low.x, high.y - low.y};
    return true;
}

}  // namespace

void ImpactPainter::Paint(const ShotMarks& marks, std::span<const Blast> blasts, const SpriteProjector& view, bool thin,
                          QuadBatch& quads, const ProceduralArt& art) {
    PaintHoles(marks, view, quads, art);
    particleCount_ = 0;
    ImpactParticles::Particles emitted;
    const auto take = [&](std::size_t count) {
        count = std::min(count, particles_.size() - particleCount_);
        std::copy_n(emitted.begin(), count, particles_.begin() + static_cast<std::ptrdiff_t>(particleCount_));
        particleCount_ += count;
    };
    for (const auto& impact : marks.impacts().entries())
        if (impact.live) take(ImpactParticles::Emit(impact.value, impact.age, thin, emitted));
    for (const Blast& blast : blasts.first(std::min(blasts.size(), kMostBlasts)))
        if (blast.age < ImpactParticles::kDebrisSeconds)
            take(ImpactParticles::EmitDebris(blast.at, blast.seed, blast.age, thin, emitted));
    for (const auto sprite : {ImpactParticles::Sprite::Puff, ImpactParticles::Sprite::Chip, ImpactParticles::Sprite::Streak,
                              ImpactParticles::Sprite::Glow})
        PaintParticles(sprite, view, quads, art);
}

void ImpactPainter::PaintHoles(const ShotMarks& marks, const SpriteProjector& view, QuadBatch& quads,
                               const ProceduralArt& art) const {
    // The rims first, then the holes over them: two runs of one picture each.
    for (const bool rims : {true, false}) {
        for (const auto& entry : marks.holes().entries()) {
            if (!entry.live) continue;
            const ShotMarks::Strike& hole = entry.value;
            const HoleLook look = HoleOf(hole.surface);
            Vector3 first = hole.normal.Cross(std::abs(hole.normal.y) < 0.9f ? Vector3::Up() : Vector3{1, 0, 0}).Normalized();
            Vector3 second = hole.normal.Cross(first);
            // Each hole turned its own way, so a row of them does not repeat.
            const float angle = static_cast<float>(hole.seed % 628u) / 100.0f;
            const Vector3 turnedFirst = Turned(first, second, angle);
            const Vector3 turnedSecond = hole.normal.Cross(turnedFirst);
            // Lifted off the face, and its depth taken nearer still, so the face never covers it.
            const Vector3 centre = hole.point + hole.normal * 0.004f;
            const std::optional<SpriteProjector::Sprite> sprite = view.At(centre, 0.04f);
            if (!sprite) continue;
            std::array<Vector2, 4> corners;
            QuadBatch::Rect bounds;
            const float half = rims ? look.rimMetres : look.holeMetres;
            if (!OnFace(view, centre, turnedFirst, turnedSecond, half, corners, bounds)) continue;
            // One too small to see is not drawn at all.
            if (bounds.w < 0.7f && bounds.h < 0.7f) continue;
            Color color = rims ? look.rim : look.hole;
            color.a *= ShotMarks::HoleOpacity(entry.age);
            quads.SetDepth(sprite->depth);
            quads.AddTurned(&art.hole(), bounds, corners, color, QuadBatch::Uv{});
        }
    }
}

void ImpactPainter::PaintParticles(ImpactParticles::Sprite sprite, const SpriteProjector& view, QuadBatch& quads,
                                   const ProceduralArt& art) const {
    using Sprite = ImpactParticles::Sprite;
    for (std::size_t i = 0; i < particleCount_; ++i) {
        const ImpactParticles::Particle& particle = particles_[i];
        if (particle.sprite != sprite || particle.color.a <= 0.01f) continue;
        const std::optional<SpriteProjector::Sprite> at = view.At(particle.at, particle.metres);
        if (!at) continue;
        quads.SetDepth(at->depth);
        // Far strikes are drawn larger than life, as a player needs to see where a shot went;
        // never thinner than a pixel, so far sparks still show.
        const float away = (particle.at - view.eye()).Length();
        const float enlarged = std::clamp(1.0f + (away - kTrueSizeWithin) / kEnlargedPerMetre, 1.0f, kMostEnlarged);
        const float radius = std::max(particle.metres * enlarged * at->pixelsPerMetre, 0.75f);
        const QuadBatch::Rect square{at->at.x - radius, at->at.y - radius, radius * 2.0f, radius * 2.0f};
        switch (sprite) {
            case Sprite::Puff: quads.Add(&art.smoke(), square, particle.color); break;
            case Sprite::Chip: quads.Add(&art.shard(), square, particle.color); break;
            case Sprite::Glow: quads.AddGlow(&art.glow(), square, particle.color); break;
            case Sprite::Streak: {
                const std::optional<Vector2> tail = view.OnScreen(particle.tail);
                if (!tail) continue;
                Vector2 along{at->at.x - tail->x, at->at.y - tail->y};
                const float length = std::sqrt(along.x * along.x + along.y * along.y);
                along = length > 1e-3f ? Vector2{along.x / length, along.y / length} : Vector2{1, 0};
                const Vector2 side{-along.y * radius, along.x * radius};
                // Past either end by its width, so the glow's soft ends round it off.
                const Vector2 head{at->at.x + along.x * radius, at->at.y + along.y * radius};
                const Vector2 back{tail->x - along.x * radius, tail->y - along.y * radius};
                const std::array<Vector2, 4> corners{Vector2{back.x - side.x, back.y - side.y}, Vector2{head.x - side.x, head.y - side.y},
                                                     Vector2{back.x + side.x, back.y + side.y}, Vector2{head.x + side.x, head.y + side.y}};
                const QuadBatch::Rect bounds{std::min(back.x, head.x) - radius, std::min(back.y, head.y) - radius,
                                             std::abs(head.x - back.x) + radius * 2.0f, std::abs(head.y - back.y) + radius * 2.0f};
                if (particle.additive)
                    quads.AddGlowTurned(&art.glow(), bounds, corners, particle.color);
                else
                    quads.AddTurned(&art.disc(), bounds, corners, particle.color, QuadBatch::Uv{});
                break;
            }
        }
    }
}

}  // namespace ashfront
