#pragma once

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"
#include "platform/objects/SoundSource.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/services/Surface.h"

namespace ashfront {

// The sounds of bullets striking, one for each family of surface: the ricochet off metal, the
// crack on concrete and stone, the thud into wood, the soft hit in sand, earth and cloth, the
// plop in water and the wet hit in a body. Each is heard from where the bullet struck. A family
// the scene gives no sound for stays silent.
class ImpactSounds : public Component {
public:
    void Play(Surface surface, Vector3 at) const;

    static void Reflect(TypeBuilder<ImpactSounds>& type) {
        type.Field("metal", &ImpactSounds::metal_)
            .Field("stone", &ImpactSounds::stone_)
            .Field("wood", &ImpactSounds::wood_)
            .Field("soft", &ImpactSounds::soft_)
            .Field("water", &ImpactSounds::water_)
            .Field("flesh", &ImpactSounds::flesh_);
    }

private:
    const Ref<SoundSource>& For(Surface surface) const;

    Ref<SoundSource> metal_;
    Ref<SoundSource> stone_;
    Ref<SoundSource> wood_;
    Ref<SoundSource> soft_;
    Ref<SoundSource> water_;
    Ref<SoundSource> flesh_;
};

}  // namespace ashfront
