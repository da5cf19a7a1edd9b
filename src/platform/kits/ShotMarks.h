#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/kits/AgedPool.h"
#include "platform/math/Vector3.h"
#include "platform/services/Surface.h"

namespace ashfront {

// What the player's shots left in the level for the eye: where each struck and on what, the
// bullet holes, the tracers of automatic fire and how long the last burst ran. The weapons
// record into it and age it on game time; the renderer draws from it. Everything is held in
// fixed pools, so a steady fight allocates nothing.
class ShotMarks {
public:
    struct Strike {
        Vector3 point;
        Vector3 normal;  // of unit length, out of the face struck
        Surface surface = Surface::Concrete;
        // Tells strikes apart, so each throws its bits its own way.
        std::uint32_t seed = 0;
    };
    struct Tracer {
        Vector3 from;
        Vector3 to;
    };

    static constexpr std::size_t kMostImpacts = 16;
    static constexpr std::size_t kMostHoles = 64;
    static constexpr std::size_t kMostTracers = 8;
    // Long enough for dust and splinters to settle.
    static constexpr float kImpactSeconds = 1.2f;
    // A hole stays whole, then fades away over its last seconds.
    static constexpr float kHoleSeconds = 20.0f;
    static constexpr float kHoleFadeSeconds = 5.0f;
    static constexpr float kTracerSeconds = 0.1f;
    // Guns that fire at least this fast are automatic; one round in three of their bursts glows.
    static constexpr float kAutomaticInterval = 0.15f;
    static constexpr int kTracerEvery = 3;
    // A burst of this many rounds leaves the barrel smoking.
    static constexpr int kSmokingBurst = 10;

    ShotMarks();

    // A bullet struck there: an impact, and a bullet hole where the surface keeps one.
    void Struck(Vector3 point, Vector3 normal, Surface surface);
    // A round left a gun with that fire interval. True when it is a tracer.
    bool Fired(float fireInterval);
    void AddTracer(Vector3 from, Vector3 to);
    void Advance(float seconds);
    void Clear();

    // How much of a hole of that age still shows, 1 whole down to 0.
    static float HoleOpacity(float age);

    const AgedPool<Strike, kMostImpacts>& impacts() const { return impacts_; }
    const AgedPool<Strike, kMostHoles>& holes() const { return holes_; }
    const AgedPool<Tracer, kMostTracers>& tracers() const { return tracers_; }
    // Rounds in the burst under way or the last one, and seconds of game time since its last.
    int burstRounds() const { return burstRounds_; }
    // Strikes so far, and the latest: what a shot struck, for its sound.
    std::uint32_t strikeCount() const { return strikes_; }
    const Strike& lastStrike() const { return lastStrike_; }
    float sinceShot() const { return sinceShot_; }

private:
    AgedPool<Strike, kMostImpacts> impacts_;
    AgedPool<Strike, kMostHoles> holes_;
    AgedPool<Tracer, kMostTracers> tracers_;
    std::uint32_t strikes_ = 0;
    Strike lastStrike_;
    int burstRounds_ = 0;
    float sinceShot_ = 1e6f;
};

}  // namespace ashfront
