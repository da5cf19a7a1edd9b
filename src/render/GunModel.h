#pragma once

#include <array>
#include <cstddef>

#include "platform/Color.h"
#include "platform/Vector3.h"

namespace ashfront {

class Weapon;

// The weapon in the player's hand, built from boxes by its figures: a longer reach gives a longer
// barrel, a big magazine a drum, a tight zoom a telescopic sight, and a long gun a stock. In the
// gun's own frame: x right, y up, -z ahead, metres.
class GunModel {
public:
    struct Part {
        Vector3 centre;
        Vector3 size;
        Color color;
    };
    static constexpr std::size_t kMostParts = 8;

    void Build(const Weapon& weapon, bool grenade);

    std::size_t partCount() const { return count_; }
    const Part& part(std::size_t index) const { return parts_[index]; }
    // Where the flash of a shot appears.
    Vector3 muzzle() const { return muzzle_; }

private:
    void Add(Vector3 centre, Vector3 size, Color color);

    std::array<Part, kMostParts> parts_{};
    std::size_t count_ = 0;
    Vector3 muzzle_;
};

}  // namespace ashfront
