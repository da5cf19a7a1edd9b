/*
 * Works out where the bits thrown up by a bullet strike or a blast are at a given age, and how
 * large and opaque they are. Each surface has a table of bursts, and Throw walks the table and
 * fills the caller's array. Nothing is remembered between frames: a bit's speed, direction and
 * life are hashed again from the strike's seed and the bit's number, and its place comes straight
 * from its age. The motion therefore does not depend on the frame rate.
 */
#include "render/ImpactParticles.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace ashfront {

namespace {

constexpr float kGravity = 9.8f;
constexpr float kDegrees = 3.14159265f / 180.0f;

// One group of like bits thrown from the point struck.
struct Burst {
    ImpactParticles::Sprite sprite;
    int count;
    float speedLeast, speedMost;  // metres a second
    float spreadDegrees;          // of the cone about the face's normal
    // A negative share makes a burst rise, as kMetalSmoke does.
    float gravity;                // share of the real pull
    float drag;                   // how fast air slows them, per second; 0 none
    float life;                   // seconds
    float sizeFirst, sizeLast;    // radius in metres
    Color color;
    bool additive = false;
    // For streaks: how many seconds of travel the streak trails.
    float trail = 0.0f;
};

using Sprite = ImpactParticles::Sprite;

constexpr Burst kSparkFlash{Sprite::Glow, 1, 0, 0, 0, 0, 0, 0.06f, 0.22f, 0.1f, {1.0f, 0.85f, 0.5f, 1.0f}, true};
constexpr Burst kSparks{Sprite::Streak, 12, 5.0f, 11.0f, 70.0f, 1.0f, 0.0f, 0.32f, 0.012f, 0.008f,
                        {1.0f, 0.78f, 0.32f, 1.0f}, true, 0.03f};
// Without gravity or drag it flies straight: 45 m/s for at most 0.08 seconds is 3.6 m, trailing a
// streak of up to about 1.6 m.
constexpr Burst kRicochet{Sprite::Streak, 1, 45.0f, 45.0f, 40.0f, 0.0f, 0.0f, 0.08f, 0.01f, 0.01f,
                          {1.0f, 0.95f, 0.8f, 1.0f}, true, 0.035f};
constexpr Burst kMetalSmoke{Sprite::Puff, 1, 0.4f, 0.4f, 10.0f, -0.03f, 2.0f, 0.7f, 0.06f, 0.28f,
                            {0.42f, 0.42f, 0.42f, 0.45f}};

constexpr Burst kConcreteDust{Sprite::Puff, 4, 0.7f, 1.8f, 35.0f, 0.02f, 3.0f, 1.1f, 0.08f, 0.42f,
                              {0.74f, 0.7f, 0.64f, 1.0f}};
constexpr Burst kConcreteChips{Sprite::Chip, 7, 3.0f, 6.5f, 55.0f, 1.0f, 0.0f, 0.6f, 0.028f, 0.022f,
                               {0.42f, 0.4f, 0.37f, 1.0f}};
constexpr Burst kStoneDust{Sprite::Puff, 4, 0.7f, 1.8f, 35.0f, 0.02f, 3.0f, 1.1f, 0.08f, 0.42f,
                           {0.62f, 0.6f, 0.57f, 1.0f}};
constexpr Burst kStoneChips{Sprite::Chip, 7, 3.0f, 6.5f, 55.0f, 1.0f, 0.0f, 0.6f, 0.028f, 0.022f,
                            {0.34f, 0.33f, 0.32f, 1.0f}};

constexpr Burst kSandPuff{Sprite::Puff, 5, 1.4f, 3.4f, 20.0f, 0.15f, 2.5f, 1.1f, 0.08f, 0.45f,
                          {0.84f, 0.72f, 0.5f, 1.0f}};
constexpr Burst kSandGrains{Sprite::Chip, 8, 2.0f, 4.5f, 30.0f, 1.0f, 0.0f, 0.7f, 0.02f, 0.016f,
                            {0.7f, 0.6f, 0.42f, 1.0f}};
constexpr Burst kEarthPuff{Sprite::Puff, 5, 1.3f, 3.0f, 22.0f, 0.15f, 2.5f, 1.0f, 0.08f, 0.42f,
                           {0.46f, 0.36f, 0.26f, 1.0f}};
constexpr Burst kEarthClods{Sprite::Chip, 7, 2.0f, 4.0f, 30.0f, 1.0f, 0.0f, 0.7f, 0.028f, 0.022f,
                            {0.3f, 0.23f, 0.16f, 1.0f}};
constexpr Burst kFabricPuff{Sprite::Puff, 2, 0.6f, 1.2f, 35.0f, 0.05f, 3.0f, 0.8f, 0.08f, 0.35f,
                            {0.62f, 0.6f, 0.52f, 0.8f}};

constexpr Burst kSplinters{Sprite::Streak, 8, 3.0f, 6.5f, 60.0f, 1.0f, 0.0f, 0.75f, 0.014f, 0.012f,
                           {0.66f, 0.48f, 0.27f, 1.0f}, false, 0.04f};
constexpr Burst kWoodDust{Sprite::Puff, 1, 0.5f, 0.5f, 10.0f, 0.02f, 2.5f, 0.7f, 0.08f, 0.32f,
                          {0.74f, 0.63f, 0.47f, 0.7f}};

constexpr Burst kDroplets{Sprite::Streak, 12, 3.0f, 5.5f, 25.0f, 1.0f, 0.0f, 0.8f, 0.02f, 0.016f,
                          {0.85f, 0.92f, 0.96f, 1.0f}, false, 0.04f};
constexpr Burst kSplashColumn{Sprite::Puff, 3, 1.8f, 3.2f, 8.0f, 0.3f, 2.0f, 0.7f, 0.08f, 0.36f,
                              {0.92f, 0.96f, 1.0f, 1.0f}};

constexpr Burst kHitPuff{Sprite::Puff, 4, 0.8f, 1.8f, 45.0f, 0.05f, 4.0f, 0.45f, 0.06f, 0.3f,
                         {0.6f, 0.06f, 0.05f, 1.0f}};
constexpr Burst kHitDrops{Sprite::Chip, 6, 2.0f, 3.8f, 50.0f, 1.0f, 0.0f, 0.45f, 0.024f, 0.018f,
                          {0.42f, 0.02f, 0.02f, 1.0f}};

// The order within a table matters: bits are numbered through it from front to back, so moving a
// burst changes the random values it gets, and the last bursts are the first to be lost when the
// array is full.
constexpr Burst kMetal[] = {kSparkFlash, kSparks, kRicochet, kMetalSmoke};
constexpr Burst kConcrete[] = {kConcreteDust, kConcreteChips};
constexpr Burst kStone[] = {kStoneDust, kStoneChips};
constexpr Burst kSand[] = {kSandPuff, kSandGrains};
constexpr Burst kEarth[] = {kEarthPuff, kEarthClods};
constexpr Burst kFabric[] = {kFabricPuff};
constexpr Burst kWood[] = {kSplinters, kWoodDust};
constexpr Burst kWater[] = {kDroplets, kSplashColumn};
constexpr Burst kFlesh[] = {kHitPuff, kHitDrops};

// Clods and stones last up to kDebrisSeconds, the age at which ImpactPainter stops asking for
// debris; a longer life here would be cut short there.
constexpr Burst kClods{Sprite::Chip, 16, 5.0f, 11.0f, 60.0f, 1.0f, 0.0f, ImpactParticles::kDebrisSeconds, 0.07f, 0.06f,
                       {0.2f, 0.17f, 0.14f, 1.0f}};
constexpr Burst kStones{Sprite::Chip, 6, 7.0f, 13.0f, 45.0f, 1.0f, 0.0f, ImpactParticles::kDebrisSeconds, 0.045f, 0.04f,
                        {0.45f, 0.43f, 0.4f, 1.0f}};
constexpr Burst kDirt{Sprite::Streak, 8, 6.0f, 12.0f, 35.0f, 1.0f, 0.0f, 0.9f, 0.05f, 0.03f,
                      {0.28f, 0.24f, 0.2f, 0.9f}, false, 0.06f};
constexpr Burst kDebris[] = {kClods, kStones, kDirt};

std::span<const Burst> LookOf(Surface surface) {
    switch (surface) {
        case Surface::Metal: return kMetal;
        case Surface::Concrete: return kConcrete;
        case Surface::Stone: return kStone;
        case Surface::Sand: return kSand;
        case Surface::Earth: return kEarth;
        case Surface::Fabric: return kFabric;
        case Surface::Wood: return kWood;
        case Surface::Water: return kWater;
        case Surface::Flesh: return kFlesh;
    }
    return kConcrete;
}

// 0..1, the same for the same strike, bit and use.
float Unit(std::uint32_t seed, int bit, int use) {
    // The multiplications spread bit and use over the whole word before mixing, so neighbouring
    // bits and the four uses (life, tilt, turn, speed) get unlike values. The low 24 bits fit a
    // float exactly, so the result stays below 1.
    std::uint32_t h = seed ^ (static_cast<std::uint32_t>(bit) * 0x9E3779B9u) ^ (static_cast<std::uint32_t>(use) * 0x85EBCA6Bu);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

// Two directions across the face, square to its normal and to each other.
void Across(Vector3 normal, Vector3& first, Vector3& second) {
    // A normal close to vertical is nearly parallel to Up, and their cross product would be too
    // short to normalise well, so the x axis is used there.
    const Vector3 helper = std::abs(normal.y) < 0.9f ? Vector3::Up() : Vector3{1, 0, 0};
    first = normal.Cross(helper).Normalized();
    second = normal.Cross(first);
}

// Where a bit thrown with that velocity is after t seconds, under drag and its share of gravity.
Vector3 Flown(Vector3 from, Vector3 velocity, const Burst& burst, float t) {
    // Drag makes the speed decay exponentially, and this is the integral of that decay. At drag 3
    // and 0.5 seconds it is (1 - e^-1.5) / 3, about 0.26, so 1.8 m/s has carried 0.47 m instead of
    // 0.9. Zero drag would divide by zero, so it takes plain t.
    const float carried = burst.drag > 0.0f ? (1.0f - std::exp(-burst.drag * t)) / burst.drag : t;
    Vector3 at = from + velocity * carried;
    at.y -= 0.5f * kGravity * burst.gravity * t * t;
    return at;
}

// The bits of those bursts thrown from the strike; ground: where they come to rest, if anywhere.
std::size_t Throw(std::span<const Burst> bursts, const ShotMarks::Strike& strike, float age, bool thin,
                  const float* ground, ImpactParticles::Particles& out) {
    using Particle = ImpactParticles::Particle;
    Vector3 first, second;
    Across(strike.normal, first, second);
    std::size_t filled = 0;
    int bit = 0;
    for (const Burst& burst : bursts) {
        // Rounded up, so a single bit survives thinning and seven become four.
        const int count = thin ? (burst.count + 1) / 2 : burst.count;
        for (int i = 0; i < count && filled < out.size(); ++i, ++bit) {
            // Each bit keeps a little of its own time, so a burst does not vanish at one instant.
            const float life = burst.life * (0.75f + 0.25f * Unit(strike.seed, bit, 0));
            // The loop still advances bit here, so the survivors keep their numbers, and with them
            // their flight, when others die.
            if (age >= life) continue;
            const float lived = age / life;
            // The square root spreads bits over the width of the cone instead of crowding them
            // round the normal: a value of 0.25 in a 70 degree cone tilts by 35 degrees, not 17.5.
            const float tilt = burst.spreadDegrees * kDegrees * std::sqrt(Unit(strike.seed, bit, 1));
            const float turn = 6.2831853f * Unit(strike.seed, bit, 2);
            const Vector3 direction = strike.normal * std::cos(tilt) +
                                      (first * std::cos(turn) + second * std::sin(turn)) * std::sin(tilt);
            const float speed = burst.speedLeast + (burst.speedMost - burst.speedLeast) * Unit(strike.seed, bit, 3);
            // Off the face a little, so nothing starts inside it.
            const Vector3 from = strike.point + strike.normal * 0.02f;
            Particle& particle = out[filled++];
            particle.sprite = burst.sprite;
            particle.additive = burst.additive;
            particle.at = Flown(from, direction * speed, burst, age);
            // The tail is the same flight, trail seconds earlier and held at the start, so a
            // streak grows out of the point struck. With a trail of 0 both ends coincide.
            particle.tail = Flown(from, direction * speed, burst, std::max(0.0f, age - burst.trail));
            if (ground) {
                // Landed, it lies where it fell.
                particle.at.y = std::max(particle.at.y, *ground + particle.metres * 0.5f);
                particle.tail.y = std::max(particle.tail.y, *ground + particle.metres * 0.5f);
            }
            // Growth is quick at first: concrete dust at a quarter of its life already has a
            // radius of 0.08 + 0.34 * 0.5 = 0.25 m.
            particle.metres = burst.sizeFirst + (burst.sizeLast - burst.sizeFirst) * std::sqrt(lived);
            particle.color = burst.color;
            // Puffs thicken at once and thin away; hard bits hold until late, hot ones cool.
            const float fade = burst.sprite == Sprite::Puff ? std::min(1.0f, age / 0.05f) * std::pow(1.0f - lived, 1.4f)
                               : burst.additive           ? 1.0f - lived * lived
                                                          : std::min(1.0f, (1.0f - lived) / 0.3f);
            // The fade scales the burst's own opacity. At half its life an additive bit keeps 0.75
            // of it; a hard bit keeps all of it until 0.7 of its life and has half left at 0.85.
            particle.color.a *= fade;
        }
    }
    // Entries past this count keep whatever they held before, so the caller must read no further.
    return filled;
}

}  // namespace

std::size_t ImpactParticles::Emit(const ShotMarks::Strike& strike, float age, bool thin, Particles& out) {
    return Throw(LookOf(strike.surface), strike, age, thin, nullptr, out);
}

std::size_t ImpactParticles::EmitDebris(Vector3 at, std::uint32_t seed, float age, bool thin, Particles& out) {
    // Debris is thrown in cones about straight up. Throw does not read the surface, since kDebris
    // is passed to it directly.
    const ShotMarks::Strike blast{at, Vector3::Up(), Surface::Earth, seed};
    const float ground = at.y;
    return Throw(kDebris, blast, age, thin, &ground, out);
}

}  // namespace ashfront
