#include "platform/kits/ShotMarks.h"

#include <algorithm>

#include "platform/kits/ImpactTraits.h"

namespace ashfront {

ShotMarks::ShotMarks() : impacts_(kImpactSeconds), holes_(kHoleSeconds), tracers_(kTracerSeconds) {}

void ShotMarks::Struck(Vector3 point, Vector3 normal, Surface surface) {
    // A well-mixed number from the count, so neighbouring strikes do not look alike.
    std::uint32_t seed = ++strikes_ * 2654435761u;
    seed ^= seed >> 15;
    const Strike strike{point, normal, surface, seed};
    lastStrike_ = strike;
    impacts_.Spawn(strike);
    if (TraitsOf(surface).leavesHole) holes_.Spawn(strike);
}

bool ShotMarks::Fired(float fireInterval) {
    // The next round of a held trigger comes one interval after the last; a frame's lateness
    // must not break the burst, a pause must.
    const bool automatic = fireInterval <= kAutomaticInterval;
    burstRounds_ = automatic && sinceShot_ <= fireInterval * 1.6f ? burstRounds_ + 1 : 1;
    sinceShot_ = 0.0f;
    return automatic && burstRounds_ % kTracerEvery == 0;
}

void ShotMarks::AddTracer(Vector3 from, Vector3 to) { tracers_.Spawn({from, to}); }

void ShotMarks::Advance(float seconds) {
    impacts_.Advance(seconds);
    holes_.Advance(seconds);
    tracers_.Advance(seconds);
    sinceShot_ = std::min(sinceShot_ + seconds, 1e6f);
}

void ShotMarks::Clear() {
    impacts_.Clear();
    holes_.Clear();
    tracers_.Clear();
    burstRounds_ = 0;
    sinceShot_ = 1e6f;
}

float ShotMarks::HoleOpacity(float age) {
    return std::clamp((kHoleSeconds - age) / kHoleFadeSeconds, 0.0f, 1.0f);
}

}  // namespace ashfront
