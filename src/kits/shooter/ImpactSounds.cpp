#include "kits/shooter/ImpactSounds.h"

#include "platform/objects/GameObject.h"

namespace ashfront {

void ImpactSounds::Play(ImpactSurface surface, Vector3 at) const {
    SoundSource* sound = For(surface).get();
    if (!sound) return;
    sound->gameObject().transform().SetPosition(at);
    sound->Play();
}

const Ref<SoundSource>& ImpactSounds::For(ImpactSurface surface) const {
    switch (surface) {
        case ImpactSurface::Metal: return metal_;
        case ImpactSurface::Concrete:
        case ImpactSurface::Stone: return stone_;
        case ImpactSurface::Wood: return wood_;
        case ImpactSurface::Water: return water_;
        case ImpactSurface::Flesh: return flesh_;
        case ImpactSurface::Sand:
        case ImpactSurface::Earth:
        case ImpactSurface::Fabric: break;
    }
    return soft_;
}

}  // namespace ashfront
