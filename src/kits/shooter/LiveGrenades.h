#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/math/Vector3.h"

namespace ashfront {

class LevelGeometry;
class PlayerBody;
class TargetSet;

// Grenades in flight: they fall, bounce off boxes and the ground, and go off when their fuse has
// burnt down. The blast hurts every character and the thrower in its radius that no box shelters,
// by the centre damage falling off in a straight line to nothing at the edge. Each update keeps
// where its blasts went off, for the view to shake by: the shake reaches five times as far as the
// damage, and walls do not stop it.
class LiveGrenades {
public:
    static constexpr std::size_t kCapacity = 8;
    static constexpr float kGravity = 9.81f;

    struct Launch {
        Vector3 from;
        Vector3 velocity;
        Vector3 thrownFrom;  // the thrower's sights: the distance a kill is credited with
        float fuse = 2.5f;
        float damage = 100.0f;
        float radius = 5.0f;
    };
    // What a grenade flies through and may hurt.
    struct Surroundings {
        const LevelGeometry& geometry;
        const TargetSet& targets;
        PlayerBody* thrower;
        const std::string& killerTag;
    };

    // False when every slot is in the air already.
    bool Throw(const Launch& launch);
    void Update(float seconds, const Surroundings& world);

    // The shake, in degrees of swing, that a blast of that radius gives a view at that distance:
    // kMostShake at its centre, falling in a straight line to nothing at kShakeReach radii.
    static constexpr float kMostShake = 3.0f;
    static constexpr float kShakeReach = 5.0f;
    static float BlastShake(float distance, float radius);

    std::size_t liveCount() const;
    // The blasts of the last update: where each went off and its radius.
    struct Blast {
        Vector3 at;
        float radius = 0.0f;
    };
    std::size_t blastCount() const { return blastCount_; }
    const Blast& blast(std::size_t index) const { return blasts_[index]; }
    // Where the grenade in a slot (below kCapacity) is, if it holds one.
    std::optional<Vector3> InFlight(std::size_t slot) const;

private:
    struct Grenade {
        Launch launch;
        Vector3 position;
        Vector3 velocity;
        float fuseLeft = 0.0f;
        bool live = false;
    };

    static void Fly(Grenade& grenade, float seconds, const LevelGeometry& geometry);
    static void Explode(const Grenade& grenade, const Surroundings& world);

    std::array<Grenade, kCapacity> grenades_{};
    std::array<Blast, kCapacity> blasts_{};
    std::size_t blastCount_ = 0;
};

}  // namespace ashfront
