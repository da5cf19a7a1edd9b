#pragma once

#include <array>
#include <optional>

#include "platform/kits/ShotMarks.h"
#include "platform/math/Vector3.h"
#include "render/SpriteProjector.h"

namespace ashfront {

class ProceduralArt;
class QuadBatch;

// What the gun in hand gives off besides its flash: the tracers of automatic fire running from
// its muzzle to where they struck, the spent cases flung from its ejection port, tumbling as they
// fall, and the smoke that curls off the barrel after a long burst. Places are in the level's
// space, where the level's projection shows them over the drawn gun.
class GunEffectsPainter {
public:
    struct Gun {
        Vector3 muzzle;
        Vector3 port;   // where cases leave it
        Vector3 right;  // the camera's, the way cases are flung
        Vector3 up;
    };

    // Time passes for the cases; a round fired from the gun (if one is shown) throws one.
    void Advance(float seconds, bool fired, const std::optional<Gun>& gun);
    // Forgets the cases in the air, as a level ends.
    void Clear();
    void Paint(const ShotMarks& marks, const std::optional<Gun>& gun, const SpriteProjector& view, bool thin,
               QuadBatch& quads, const ProceduralArt& art) const;

private:
    void PaintTracers(const ShotMarks& marks, const std::optional<Gun>& gun, const SpriteProjector& view, QuadBatch& quads,
                      const ProceduralArt& art) const;
    void PaintCases(const SpriteProjector& view, QuadBatch& quads, const ProceduralArt& art) const;
    void PaintBarrelSmoke(const ShotMarks& marks, const Gun& gun, const SpriteProjector& view, bool thin, QuadBatch& quads,
                          const ProceduralArt& art) const;

    struct Case {
        Vector3 from;
        Vector3 velocity;
        float age = 1e6f;
    };
    static constexpr float kCaseSeconds = 0.7f;
    std::array<Case, 8> cases_{};
    std::size_t nextCase_ = 0;
    std::uint32_t thrown_ = 0;
};

}  // namespace ashfront
