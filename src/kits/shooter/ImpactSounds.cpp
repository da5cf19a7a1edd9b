/*
 * Picks one sound source by surface family, moves its object to the strike and plays it there.
 */
#include "kits/shooter/ImpactSounds.h"

#include "platform/objects/GameObject.h"

namespace ashfront {

void ImpactSounds::Play(Surface surface, Vector3 at) const {
    SoundSource* sound = For(surface).get();
    if (!sound) return;
    // The move has to come first: a KitSound reads its object's position when it plays, to pan by.
    sound->gameObject().transform().SetPosition(at);
    sound->Play();
}

const Ref<SoundSource>& ImpactSounds::For(Surface surface) const {
    switch (surface) {
        case Surface::Metal: return metal_;
        case Surface::Concrete:
        case Surface::Stone: return stone_;
        case Surface::Wood: return wood_;
        case Surface::Water: return water_;
        case Surface::Flesh: return flesh_;
        case Surface::Sand:
        case Surface::Earth:
        case Surface::Fabric: break;
    }
    return soft_;
}

}  // namespace ashfront
